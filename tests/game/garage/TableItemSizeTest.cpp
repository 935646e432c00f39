// The items of the dressing steps stand on the garage table at about one height: a pair of
// arms, thin beside a chest, is not left a small mark in its place.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/FindObjects.h"
#include "engine/render/MeshRenderer.h"
#include "game/behaviours/ui/DraggableSuitBehaviour.h"
#include "game/behaviours/ui/store/StoreBehaviour.h"
#include "game/behaviours/ui/store/StoreSlotBehaviour.h"
#include "game/flow/FlowTestSupport.h"

namespace kestrel::flowtest {
namespace {

class TableItemSizeTest : public BootedGame {
protected:
    // The height of the tallest item of the step on the table, in metres.
    static float TallestItem(const StoreBehaviour& store) {
        float tallest = 0.0f;
        for (const Ref<StoreSlotBehaviour>& slot : store.CurrentSlots()) {
            if (DraggableSuitBehaviour* suit = slot->Suit()) {
                bool any = false;
                Bounds all;
                for (const MeshRenderer* r : suit->container->gameObject()->GetComponentsInChildren<MeshRenderer>()) {
                    const Bounds b = r->bounds();
                    all = any ? Bounds::FromMinMax(glm::min(all.min(), b.min()), glm::max(all.max(), b.max())) : b;
                    any = true;
                }
                tallest = std::max(tallest, all.size().y);
            }
        }
        return tallest;
    }
};

TEST_F(TableItemSizeTest, ArmsStandAsTallAsChests) {
    Launch(1);
    auto* store = FindObjectOfType<StoreBehaviour>();
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(store->CurrentDressingStep(), 1);
    const float chests = TallestItem(*store);
    Bus().RaiseDressingStepFinished();
    engine->TickFrames(120);
    ASSERT_EQ(store->CurrentDressingStep(), 2);
    const float arms = TallestItem(*store);
    ASSERT_GT(chests, 0.0f);
    EXPECT_GE(arms, 0.85f * chests) << "arms " << arms << " m, chests " << chests << " m";
    EXPECT_LE(arms, 1.5f * chests);
}

}  // namespace
}  // namespace kestrel::flowtest
