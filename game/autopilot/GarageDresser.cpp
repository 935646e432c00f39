/*
 * Fits the character out by working through the store's dressing steps, one gesture or short wait
 * per call of Step. For each dressing step it goes from Choose through Settle and Pull to
 * WaitStep, and a change in the store's own step number is what shows that the item was taken. The
 * store is looked up afresh on each call, while the chosen item is held in a Ref that is checked
 * before use. An error is final until Reset.
 */
#include "game/autopilot/GarageDresser.h"

#include <fmt/format.h>

#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/driver/Driver.h"
#include "game/behaviours/ui/DraggableSuitBehaviour.h"
#include "game/behaviours/ui/store/StoreBehaviour.h"
#include "game/behaviours/ui/store/StoreSlotBehaviour.h"
#include "game/configs/EnumNames.h"

namespace kestrel {
namespace {

StoreBehaviour* ActiveStore() { return FindObjectOfType<StoreBehaviour>(); }

// The cut-off fraction is made up by the extra frame: at 0.02 s a frame, 0.05 s is 2.5 frames, cut
// to 2 and raised to 3. The result is at least 1 even for a very long frame.
int FramesFor(const Driver& driver, double seconds) { return static_cast<int>(seconds / driver.frameSeconds()) + 1; }

}  // namespace

// Assigning a new object also clears the error and the step count, and covers any field added
// later.
void GarageDresser::Reset() { *this = GarageDresser(); }

// Steps count up to and including kDressingSteps, so only a number above it means finished.
bool GarageDresser::Done() {
    const StoreBehaviour* store = ActiveStore();
    return store == nullptr || store->CurrentDressingStep() > StoreBehaviour::kDressingSteps;
}

bool GarageDresser::Step(Driver& driver) {
    // After a failure each call just lets a frame pass, so a caller that keeps stepping does not
    // freeze the game.
    if (!_error.empty()) {
        driver.AdvanceFrames(1);
        return false;
    }
    StoreBehaviour* store = ActiveStore();
    if (store == nullptr || Done()) {
        driver.AdvanceFrames(1);
        return true;
    }
    // A new step number starts the choice over from whatever phase was reached, and gives the new
    // step its full time.
    if (store->CurrentDressingStep() != _step) {
        _step = store->CurrentDressingStep();
        _stepFrames = 0;
        _phase = Phase::Choose;
    }
    // This counts calls of Step, not frames: a page slide or a pull may run many frames but adds
    // only one here.
    if (++_stepFrames > FramesFor(driver, kStepTimeoutSeconds)) {
        _error = fmt::format("the garage did not take an item in step {} ({})", _step,
                             EnumName(store->CurrentDepartment()));
        driver.AdvanceFrames(1);
        return false;
    }

    switch (_phase) {
        case Phase::Choose: {
            if (store->AnySuitIsInDragging()) break;
            int page = 1;
            DraggableSuitBehaviour* suit = store->FirstWearableSuit(page);
            if (suit == nullptr) {
                _error = fmt::format("step {} ({}) has no item that can be put on", _step,
                                     EnumName(store->CurrentDepartment()));
                break;
            }
            if (page != store->CurrentPage()) {
                // Page with the arrows, as a player does, and let the page slide in.
                const char* arrow = page > store->CurrentPage() ? "Lobby/RightArrowButton" : "Lobby/LeftArrowButton";
                // One arrow is tapped per call and the item is then looked up again, so a table
                // several pages away is reached over several calls.
                if (!driver.Tap(driver.Find(arrow))) {
                    _error = fmt::format("the arrow to page {} of step {} cannot be tapped", page, _step);
                    return false;
                }
                _waitFrames = FramesFor(driver, StoreBehaviour::kPageMoveSeconds + 0.05);
                _phase = Phase::Choose;
                driver.AdvanceFrames(_waitFrames);
                return true;
            }
            _item = suit;
            _waitFrames = FramesFor(driver, 0.05);
            _phase = Phase::Settle;
            break;
        }
        case Phase::Settle:
            // The item can be destroyed between calls, in which case another is chosen. Otherwise
            // the pull waits for both the short delay and the item's own consent to be dragged.
            if (_item.IsNull()) {
                _phase = Phase::Choose;
            } else if (--_waitFrames <= 0 && _item->availableToDrag()) {
                _phase = Phase::Pull;
            }
            break;
        case Phase::Pull: {
            DraggableSuitBehaviour* suit = _item.Get();
            if (suit == nullptr) {
                _phase = Phase::Choose;
                break;
            }
            // Press on the model rather than its base, so that a row in front does not take the finger.
            GameObject* touch = suit->container ? suit->container->gameObject() : suit->gameObject();
            if (!driver.Drag(touch, Vec2(0.0f, kPullReferencePixels), kPullSeconds)) {
                _error = fmt::format("{} cannot be touched (off screen or no camera)", suit->Id());
                return false;
            }
            _phase = Phase::WaitStep;
            return true;
        }
        // The 3 s run from the start of the dressing step, not from the pull, so once they are
        // over a failed pull is retried at once until the step's time limit ends it. Success is
        // not noticed here but at the top of Step.
        case Phase::WaitStep:
            // The step changes when the item is on; otherwise it went back: choose again.
            if (!store->AnySuitIsInDragging() && _stepFrames > FramesFor(driver, 3.0)) _phase = Phase::Choose;
            break;
    }
    driver.AdvanceFrames(1);
    return _error.empty();
}

}  // namespace kestrel
