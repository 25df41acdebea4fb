/*
 * Drives the debug panel through its buttons' onClick handlers and reads the result from the
 * zone's gift slots, then opens two sample bubbles that differ only in their argument. Frames are
 * run after opening, clicking and closing, so that work left for later frames is done before the
 * next check or the end of the test.
 */
#include "features/zone/debug/world_grid_debug_panel.h"

#include "entity/ui/cso_ui.h"
#include "space/document/element_components.h"
#include "space/tips/test_bubble_tips01.h"
#include "space/tips/ui_tips.h"
#include "support/zone/gift_room_test.h"

namespace diorama {
namespace {

using WorldGridDebugPanelTest = test::GiftRoomTest;

TEST_F(WorldGridDebugPanelTest, ItsButtonsPreviewAGiftAndBoxThePreview) {
    OpenZone("10001");
    const auto panel = MyApp::UI()->Open<WorldGridDebugPanel>({Zone()});
    RunFrames(2);
    const auto view = panel->View<WorldGridDebugPanelView>();
    ASSERT_TRUE(view);

    view->viewRef->Button->onClick();
    // Held apart from the slot, which the second button empties, so the same object can still be
    // looked for among the boxes.
    const Ref<CObject> preview = Slots()->GiftPreviewObj;
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->GetComp<AssetIdComponent>()->AssetId(),
              WorldGridDebugPanel::kPreviewAssetId);
    RunFrames(2);

    // The preview goes into a box where there is room, else away; either way the slot is free.
    view->viewRef->Button2->onClick();
    // The slot is already empty when the click returns, before another frame runs.
    EXPECT_FALSE(Slots()->GiftPreviewObj);
    RunFrames(2);
    const bool boxed = std::ranges::any_of(Slots()->GiftBoxList,
                                           [&](const auto& slot) { return slot.box == preview; });
    EXPECT_TRUE(boxed || preview->Destroyed());

    // With nothing to box, the button does nothing.
    view->viewRef->Button2->onClick();
    MyApp::UI()->Close<WorldGridDebugPanel>();
    RunFrames(2);
}

TEST_F(WorldGridDebugPanelTest, TheSampleBubbleKeepsItsZoneAndItsWidgets) {
    OpenZone("10001");
    const auto& tips = Zone()->GetContext<UITips2dContext>()->Tips2d();
    const auto bubble = tips->Open<TestBubbleTips01>(TipsLayer::Normal, 0, {Zone()});
    // Given a string instead of the zone object, this bubble opens but has no ZoneCso.
    const auto other = tips->Open<TestBubbleTips01>(TipsLayer::Normal, 0, {std::string("10001")});
    RunFrames(2);
    EXPECT_EQ(bubble->ZoneCso(), Zone());
    EXPECT_EQ(bubble->WaveRoot->GetNode()->Name(), "Content");
    EXPECT_EQ(bubble->TailRoot->GetNode()->Name(), "Tail");
    EXPECT_FALSE(other->ZoneCso());
    tips->Close(bubble);
    tips->Close(other);
    RunFrames(2);
}

}  // namespace
}  // namespace diorama
