/*
 * Acts on elements of an open zone and checks the operation that follows, for taps by what the
 * phone's journal recorded: a poke message or a pushed page. Blocks are tested by triggering the
 * click directly and reading the selection and the outline instead. Where the outcome depends on
 * what the document holds, the expected page is chosen from that content.
 */
#include "catalog/pavra_schema.pb.h"
#include "features/zone/touch/gesture_ability.h"
#include "space/document/kind_markers.h"
#include "space/elements/block_components.h"
#include "space/elements/container_components.h"
#include "space/elements/wall_ornament_builder.h"
#include "space/gestures/space_selection_ability.h"
#include "support/zone/zone_app_test.h"
#include "support/zone/zone_tools_test.h"

namespace diorama {
namespace {

using test::ZoneToolsTest;

TEST_F(ZoneToolsTest, ADoubleTapOnAFriendPokesOnceAndOnMyselfNot) {
    OpenZone("10002", 1);
    const auto friendAvatar = Avatar("10002_10002");
    const auto me = Avatar("10002_10001");
    ASSERT_TRUE(friendAvatar && me);
    DoubleTap(ScreenOf(me));
    DoubleTap(ScreenOf(friendAvatar));
    // Both double taps have been made before the journal is read, so the single poke, with 10002
    // as its target, shows that the tap on my own avatar sent none.
    RunFrames(5);
    const auto pokes = phone.journal.Find({{"call", "UnityImService/unitySendMessage"},
                                           {"params", {{"messageType", "QX:ActiveAction"}}}});
    ASSERT_EQ(pokes.size(), 1u);
    const auto& content = pokes[0]["params"]["messageContent"];
    EXPECT_EQ(content["operatedId"], "10002");
    EXPECT_EQ(content["receiverId"], "10002");
}

TEST_F(ZoneToolsTest, APhotoWallOpensItsFeedOrThePublishPage) {
    OpenZone("10001", 1);
    const auto wall = Element("photos");
    ASSERT_TRUE(wall);
    RunSeconds(1);
    Tap(ScreenOf(wall));
    RunSeconds(1);
    // The expected page follows from what the wall holds: with posts it opens the feed for the
    // owner's id and feed type 2, without posts the publish page, where just the route is checked.
    const bool hasPosts = wall->GetComp<FeedContentInfoComponent>() &&
                          wall->GetComp<FeedContentInfoComponent>()->GetContainerInfoCount() > 0;
    const auto pushed = phone.journal.Find(
        {{"params", {{"routePath", hasPosts ? "feed_page" : "space_content_publish_page"}}}});
    ASSERT_EQ(pushed.size(), 1u);
    if (hasPosts) {
        EXPECT_EQ(pushed[0]["params"]["params"],
                  (host::Json{{"user_id", "10001"}, {"feed_type", 2}}));
    }
}

TEST_F(ZoneToolsTest, AnOrnamentOpensItsPageInTheVisitPage) {
    OpenZone("10001", 1);
    const auto ornaments = Zone()->GetCollection<WallOrnamentTypeComponent>()->ObjectList();
    ASSERT_FALSE(ornaments.empty());
    const Ref<CObject> ornament = ornaments[0];
    const bool music =
        ornament->GetComp<WallOrnamentTypeComponent>()->Value() == ::Asset::WallOrnamentType_Music;
    Tap(ScreenOf(ornament));
    RunSeconds(1);
    const auto pushed = phone.journal.Find(
        {{"params",
          {{"routePath", music ? "music_list_page" : "space_boast_board_history_page"}}}});
    EXPECT_EQ(pushed.size(), 1u);
}

TEST_F(ZoneToolsTest, ABlockIsSelectedAndOutlinedOnlyWhileDecorating) {
    OpenZone("10001", 0);
    const auto blocks = Room()->GetCollection<SpaceCSOBlockComponent>()->ObjectList();
    ASSERT_GE(blocks.size(), 2u);
    const auto gestures = Gestures();
    const auto selection = Zone()->GetAbility<SpaceSelectionAbility>();
    // Outside decorating this call must leave no block selected, which makes it the control for
    // the same call below.
    gestures->TriggerOperationClick(CSOType::Block, blocks[0]);
    EXPECT_FALSE(selection->SelectBlockCObject());

    Decorate();
    gestures->TriggerOperationClick(CSOType::Block, blocks[0]);
    gestures->TriggerOperationClick(CSOType::Block, blocks[1]);
    EXPECT_EQ(selection->SelectCSObject(), blocks[1]);
    EXPECT_EQ(selection->SelectBlockCObject(), blocks[1]);
    // Selecting the second block has to clear the first one's outline, or two blocks would look
    // selected at once.
    EXPECT_EQ(blocks[0]->GetComp<BlockOutlineComponent>()->BlockColorType(),
              EmBlockColorType::None);
    EXPECT_EQ(blocks[1]->GetComp<BlockOutlineComponent>()->BlockColorType(),
              EmBlockColorType::enGreen);
}

}  // namespace
}  // namespace diorama
