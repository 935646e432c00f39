/*
 * Drives the UI under test with made-up pointer input and records what comes back. The pointer
 * helpers queue one event in EventSystem and then tick the engine for one frame, so a test can
 * check the effect as soon as the helper returns. Recorders made by the fixture append to its
 * single log, which gives the order of events across objects as well as within one.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"

namespace kestrel::test {

// Logs every pointer event it receives as "name:Event".
class PointerRecorder : public Behaviour,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler {
public:
    // Only the pointer is kept, so the vector has to outlive the last event sent to this recorder.
    explicit PointerRecorder(std::vector<std::string>* log) : log_(log) {}
    void OnPointerDown(PointerEventData&) override { Add("Down"); }
    void OnPointerUp(PointerEventData&) override { Add("Up"); }
    void OnPointerClick(PointerEventData&) override { Add("Click"); }
    void OnBeginDrag(PointerEventData&) override { Add("BeginDrag"); }
    void OnDrag(PointerEventData& d) override {
        Add("Drag");
        // A copy, so a test can read the data after the handler has returned. The next drag event
        // overwrites it.
        lastDrag = d;
    }
    void OnEndDrag(PointerEventData& d) override {
        Add("EndDrag");
        lastEnd = d;
    }
    PointerEventData lastDrag;
    PointerEventData lastEnd;

private:
    void Add(const char* what) { log_->push_back(name() + ":" + what); }
    std::vector<std::string>* log_;
};

// An engine with one overlay canvas; pointer helpers queue events and run one frame each.
class UITest : public ::testing::Test {
protected:
    void SetUp() override { canvas = UI::CreateCanvas("Canvas"); }

    void Frame() { engine.Tick(1.0f / 60.0f); }
    void Send(PointerPhase phase, Vec2 pos, int id = 0) {
        EventSystem::QueuePointer({phase, id, pos});
        Frame();
    }
    void Down(Vec2 pos, int id = 0) { Send(PointerPhase::Down, pos, id); }
    void Move(Vec2 pos, int id = 0) { Send(PointerPhase::Move, pos, id); }
    void Up(Vec2 pos, int id = 0) { Send(PointerPhase::Up, pos, id); }
    // Takes two frames, as the press and the release are each queued and processed in a frame of
    // their own.
    void Tap(Vec2 pos, int id = 0) {
        Down(pos, id);
        Up(pos, id);
    }
    // The centre of an element in screen pixels.
    static Vec2 CenterOf(const Component* c) {
        return c->gameObject()->GetComponent<RectTransform>()->screenRect().center();
    }
    PointerRecorder* Recorder(GameObject* go) { return go->AddComponent<PointerRecorder>(&log); }

    Engine engine{1};
    Canvas* canvas = nullptr;
    std::vector<std::string> log;
};

// Compares each field within an absolute eps. EXPECT rather than ASSERT lets one call report every
// field that is off.
inline void ExpectRect(const UIRect& r, float x, float y, float w, float h, float eps = 1e-3f) {
    EXPECT_NEAR(r.x, x, eps);
    EXPECT_NEAR(r.y, y, eps);
    EXPECT_NEAR(r.width, w, eps);
    EXPECT_NEAR(r.height, h, eps);
}

}  // namespace kestrel::test
