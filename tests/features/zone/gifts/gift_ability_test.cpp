#include "features/zone/gifts/gift_ability.h"

#include "entity/entity.h"
#include "features/zone/components.h"
#include "features/zone/decoration/edit_components.h"
#include "features/zone/gifts/furniture_gift_view.h"
#include "features/zone/gifts/gift_view.h"
#include "features/zone/states/check_state_ability.h"
#include "features/zone/states/edit_state.h"
#include "features/zone/states/preview_state.h"
#include "features/zone/visit/visit_page.h"
#include "space/document/element_components.h"
#include "space/document/placement_components.h"
#include "space/elements/gift_components.h"
#include "space/elements/zone_gift_components.h"
#include "support/zone/gift_room_test.h"

namespace diorama {
namespace {

constexpr char kUnviewList[] = "api/proxy/assets/gift/get_unview_diy_list";
constexpr char kSetGiftView[] = "api/proxy/assets/gift/set_gift_view";
constexpr char kPush[] = "PageRouterService/push";

using test::GiftRoomTest;

/// GiftRoomTest, with the cell where a gift stands beside the room.
class GiftAbilityTest : public GiftRoomTest {
protected:
    static Vector3Int CellOf(const std::string& giftId) {
        return GiftObject(giftId)->GetComp<WorldPlacementComponent>()->Pos();
    }
};

TEST_F(GiftAbilityTest, EightUnopenedGiftsFillTheSevenBoxesFromThePagesEnd) {
    OpenZone("10001");
    EXPECT_EQ(Count({{"call", kUnviewList}}), 1u);
    EXPECT_EQ(
        Count({{"call", kUnviewList}, {"params", {{"target_userid", "10001"}, {"last_id", 0}}}}),
        1u);
    const std::vector<std::string> slots = {"g8", "g7", "g6", "g5", "g4", "g3", "g2"};
    for (int slot = 0; slot < 7; ++slot) {
        EXPECT_EQ(GiftIn(slot), slots[slot]) << slot;
        EXPECT_EQ(CellOf(slots[slot]), Slots()->GiftBoxList[slot].cell) << slot;
        EXPECT_EQ(Status(slots[slot])->CurrentStatus(), GiftStatus::Package);
    }
    // The sample room is two blocks each way: the boxes stand along its front edges at 32, not
    // among its furniture at 16.
    EXPECT_EQ(CellOf("g8"), Vector3Int(32, 1, 17));
    EXPECT_EQ(CellOf("g2"), Vector3Int(31, 1, 32));
    EXPECT_EQ(GiftObject("g8")->GetComp<SizeComponent>()->size(), Vector3Int(2));
    EXPECT_EQ(Slots()->AvatarPos, Vector3Int(32, 1, 0));
    EXPECT_EQ(Slots()->GiftPreviewPos, Vector3Int(32, 1, 32));
    EXPECT_EQ(GiftObject("g8")->GetComp<OwnerUidComponent>()->UserId(), "10003");
    ASSERT_EQ(Slots()->UnreadGift.size(), 1u);
    EXPECT_TRUE(Slots()->UnreadGift.contains("g1"));
    EXPECT_FALSE(GiftObject("g1"));
    EXPECT_EQ(Slots()->LastRequstId, -1);

    // The seven boxes and the wrapped cake are unopened; the opened chair is placed.
    const auto exposure = phone.journal.Find({{"params", {{"event", "exposePage"}}}});
    ASSERT_EQ(exposure.size(), 1u);
    EXPECT_EQ(exposure[0]["params"]["params"]["remark"]["unopened"], 8);
    EXPECT_EQ(exposure[0]["params"]["params"]["remark"]["placed"], 1);
    RunSeconds(1);
    EXPECT_EQ(Count({{"call", kUnviewList}}), 1u);
}

TEST_F(GiftAbilityTest, EmptyPagesWithACursorAreAskedForAtMostTenTimes) {
    phone.Override(kUnviewList, {.result = {{"last_id", 5}, {"list", host::Json::array()}}});
    Open("SpaceScene", {{"userId", "10001"}, {"cameraFovType", 1}});
    ASSERT_TRUE(RunUntilRecord({{"params", {{"event", "exposePage"}}}}));
    RunSeconds(1);
    EXPECT_EQ(Count({{"call", kUnviewList}}), 10u);
    EXPECT_EQ(Count({{"call", kUnviewList}, {"params", {{"last_id", 5}}}}), 9u);
    EXPECT_TRUE(Slots()->UnreadGift.empty());
}

TEST_F(GiftAbilityTest, AFailedListPlacesNothingAndReportsNothing) {
    phone.Override(kUnviewList, {.code = 500, .msg = "服务器开小差"}, 1);
    Open("SpaceScene", {{"userId", "10001"}, {"cameraFovType", 1}});
    ASSERT_TRUE(UntilShown());
    RunSeconds(1);
    EXPECT_EQ(Count({{"call", kUnviewList}}), 1u);
    EXPECT_EQ(Count({{"params", {{"event", "exposePage"}}}}), 0u);
    EXPECT_FALSE(Slots()->GiftBoxList[0].box);
}

TEST_F(GiftAbilityTest, OpeningABoxFliesItToTheOwnerRefillsTheSlotAndOpensItsPage) {
    OpenZone("10001");
    const auto page = Zone()->GetAbility<PersonalZonePreviewUIAbility>();
    const auto g8 = GiftObject("g8");
    Gifts()->OpenGift(g8);
    EXPECT_TRUE(RunUntilRecord({{"call", kSetGiftView}, {"params", {{"gift_id", "g8"}}}}));
    EXPECT_TRUE(Status("g8")->ShowConfirm);
    RunFrames();
    EXPECT_FALSE(page->IsCanClick);

    // The box unwraps in half a second, and only then is the opening tracked.
    RunSeconds(0.4);
    EXPECT_EQ(Count({{"params", {{"event", "clickWidget"}, {"params", {{"product_id", "g8"}}}}}}),
              0u);
    EXPECT_TRUE(RunUntilRecord({{"params",
                                 {{"event", "clickWidget"},
                                  {"params",
                                   {{"page", "PageMyLounge"},
                                    {"card", "unpackGift_card"},
                                    {"product_id", "g8"},
                                    {"remark", 1}}}}}}));

    // A tenth of a second on, the waiting gift takes the free slot, and once it is wrapped it
    // slides to the end of the row, while the two boxes behind it step back.
    RunSeconds(0.15);
    EXPECT_EQ(GiftIn(0), "g1");
    EXPECT_EQ(Status("g1")->ToStatus(), GiftStatus::Package);
    RunSeconds(0.6);
    EXPECT_EQ(GiftIn(0), "g7");
    EXPECT_EQ(GiftIn(1), "g6");
    EXPECT_EQ(GiftIn(2), "g1");
    EXPECT_EQ(CellOf("g1"), Vector3Int(32, 1, 25));
    EXPECT_EQ(CellOf("g7"), Vector3Int(32, 1, 17));
    EXPECT_TRUE(Slots()->UnreadGift.empty());
    EXPECT_EQ(GiftObject("g1")->GetComp<OwnerUidComponent>()->UserId(), "10002");
    EXPECT_FALSE(page->IsCanClick);
    EXPECT_FALSE(g8->Destroying());

    // The flight ends with the gift gone, and the page is pushed.
    EXPECT_TRUE(RunUntilRecord({{"call", kPush},
                                {"params",
                                 {{"routePath", "space_gift_detail_page"},
                                  {"params",
                                   {{"previousPage", "PageMyLounge"},
                                    {"giftId", "g8"},
                                    {"showPut", true},
                                    {"showBack", false},
                                    {"from", 1},
                                    {"showThank", true},
                                    {"userId", "10001"}}}}}}));
    EXPECT_TRUE(g8->Destroyed());
    EXPECT_TRUE(page->IsCanClick);
    // The last page has come: the refill asks for no more.
    EXPECT_EQ(Count({{"call", kUnviewList}}), 1u);

    const auto check = Zone()->GetAbility<PersonalZoneCheckStateAbility>();
    check->TryToOpenGiftDetailPage("g7", false, true);
    RunFrames(3);
    EXPECT_EQ(Count({{"call", kPush}}), 1u);
    phone.pages.Close();
    ASSERT_TRUE(RunUntil([&] { return !check->isOpenGiftDetail; }));
    check->TryToOpenGiftDetailPage("g21", false, false);
    // The cake stands in the room: there is nothing to put down.
    EXPECT_TRUE(RunUntilRecord(
        {{"call", kPush},
         {"params", {{"params", {{"giftId", "g21"}, {"showPut", false}, {"from", 2}}}}}}));
}

TEST_F(GiftAbilityTest, RoomGiftsAreWrappedOrOpenedAsTheyWereSaved) {
    OpenZone("10001");
    // The opened chair shows at once, without a box and without its page.
    const auto chair = GiftObject("g22");
    EXPECT_EQ(Status("g22")->CurrentStatus(), GiftStatus::Opening);
    const auto chairView = chair->GetView<PersonalZoneFurnitureGiftView>();
    ASSERT_TRUE(chairView);
    EXPECT_TRUE(!chairView->Root || chairView->Root->LocalScale() == Vector3(0));
    EXPECT_EQ(
        Count({{"params",
                {{"event", "clickWidget"}, {"params", {{"product_id", "g22"}, {"remark", 0}}}}}}),
        1u);
    EXPECT_EQ(Count({{"call", kPush}}), 0u);

    // The cake is wrapped where it stands, in a box of its least side.
    const auto cakeView = GiftObject("g21")->GetView<PersonalZoneFurnitureGiftView>();
    ASSERT_TRUE(cakeView && cakeView->Root);
    EXPECT_EQ(Status("g21")->CurrentStatus(), GiftStatus::Package);
    EXPECT_FLOAT_EQ(cakeView->Root->LocalScale().x, 3 * 0.125f);
    EXPECT_FALSE(cakeView->Root->Find(PersonalZoneFurnitureGiftView::kEffectPath)->ActiveSelf());

    // Opening it in place sends "remark" 0 and flies nothing.
    Gifts()->OpenGift("g21");
    EXPECT_TRUE(RunUntilRecord(
        {{"params",
          {{"event", "clickWidget"}, {"params", {{"product_id", "g21"}, {"remark", 0}}}}}}));
    EXPECT_TRUE(RunUntilRecord(
        {{"call", kPush}, {"params", {{"params", {{"giftId", "g21"}, {"showPut", false}}}}}}));
    EXPECT_FALSE(GiftObject("g21")->Destroying());
    EXPECT_TRUE(cakeView->Root->Find(PersonalZoneFurnitureGiftView::kEffectPath)->ActiveSelf());
}

TEST_F(GiftAbilityTest, PuttingAGiftDownDecoratesWithoutTheWrappedOnesUntilTheyAreRecovered) {
    OpenZone("10001");
    phone.SendEvent("kSpaceGiftDetailPutDown", {{"giftId", "g7"}});
    ASSERT_TRUE(RunUntil([] { return Zone()->IsInState<PersonalZoneEditState>(); }));
    EXPECT_TRUE(
        RunUntilRecord({{"params", {{"top_card_id", "g7"}, {"top_card_type", "user_gift"}}}}));
    // Every wrapped gift is gone, the boxes and the cake; the opened chair stays.
    RunFrames(2);
    EXPECT_FALSE(GiftObject("g21"));
    EXPECT_FALSE(GiftObject("g7"));
    EXPECT_TRUE(GiftObject("g22"));
    EXPECT_FALSE(Slots()->HasEmptyBox() && Slots()->GiftBoxList[0].box);

    // A load meanwhile fetches one page and places nothing.
    Gifts()->LoadGifts(true);
    EXPECT_TRUE(RunUntilRecord({{"call", kUnviewList}, {"params", {{"last_id", 0}}}}));
    RunSeconds(0.5);
    EXPECT_FALSE(GiftObject("g8"));
    EXPECT_EQ(Count({{"call", kUnviewList}}), 2u);

    // The backup gives back what was wrapped in the room, once.
    const auto backup = Zone()->GetComp<PersonalZoneBackupDataComponent>()->Value();
    Gifts()->RecoverDIYGift(backup->sf_space);
    Gifts()->RecoverDIYGift(backup->sf_space);
    ASSERT_TRUE(GiftObject("g21"));
    EXPECT_TRUE(RunUntil([] { return Status("g21")->CurrentStatus() == GiftStatus::Package; }));
    EXPECT_FALSE(GiftObject("g22")->Destroying());
}

// The gift queued beside the full boxes is taken off the queue by a first page's load; when that
// list fails while the owner decorates, it waits on, and is not boxed into the room being edited.
TEST_F(GiftAbilityTest, AListThatFailsWhileDecoratingLeavesTheWaitingGiftWaiting) {
    OpenZone("10001");
    ASSERT_TRUE(Slots()->UnreadGift.contains("g1"));
    phone.SendEvent("kSpaceGiftDetailPutDown", {{"giftId", "g7"}});
    ASSERT_TRUE(RunUntil([] { return Zone()->IsInState<PersonalZoneEditState>(); }));
    RunFrames(2);

    phone.Override(kUnviewList, {.code = 500, .msg = "服务器开小差"}, 1);
    Gifts()->LoadGifts(true);
    EXPECT_TRUE(RunUntilRecord({{"call", kUnviewList}, {"params", {{"last_id", 0}}}}));
    RunSeconds(0.5);
    EXPECT_THAT(Logged(),
                testing::Contains(testing::Field(&LogEntry::text,
                                                 "the unopened gifts could not be loaded: 500 "
                                                 "服务器开小差")));
    EXPECT_FALSE(GiftObject("g1"));
    EXPECT_TRUE(Slots()->UnreadGift.contains("g1"));
}

TEST_F(GiftAbilityTest, InAFriendsZoneTheBoxesStayShut) {
    OpenZone("10002");
    EXPECT_EQ(Count({{"call", kUnviewList}, {"params", {{"target_userid", "10002"}}}}), 1u);
    EXPECT_EQ(GiftIn(0), "g10");
    EXPECT_EQ(GiftIn(1), "g9");
    GiftObject("g10")->GetOrAddComp<PersonalZoneFurnitureGiftClickOpenComponent>()->SetClick(true);
    RunSeconds(1);
    EXPECT_EQ(Count({{"call", kSetGiftView}}), 0u);
    EXPECT_EQ(Status("g10")->CurrentStatus(), GiftStatus::Package);

    // A gift given while the room is shown comes into the next box.
    phone.services.FindCommand("give_gift")
        ->operator()({{"from", "10003"}, {"to", "10002"}, {"asset_id", "130200100000000017"}});
    EXPECT_TRUE(RunUntilRecord(
        {{"call", kUnviewList}, {"params", {{"target_userid", "10002"}, {"last_id", 0}}}}));
    ASSERT_TRUE(RunUntil([] { return !GiftIn(2).empty(); }));
    EXPECT_EQ(GiftIn(0), "g10");
}

TEST_F(GiftAbilityTest, AGiftGivenWithEveryBoxTakenIsWrappedWhereItStandsAndFlies) {
    OpenZone("10001");
    const auto ui = Zone()->GetComp<PersonalZoneGiftUIDataComponent>();
    Gifts()->GiftPreview("130200100000000017", true, false);
    const Ref<CObject> preview = Slots()->GiftPreviewObj;
    ASSERT_TRUE(preview);
    // Asked again for the same asset, the preview stays.
    Gifts()->GiftPreview("130200100000000017", true, false);
    EXPECT_EQ(Slots()->GiftPreviewObj, preview);
    RunFrames(2);
    EXPECT_EQ(preview->GetComp<PersonalZoneFurnitureGiftStatusDataComponent>()->CurrentStatus(),
              GiftStatus::Preview);

    Gifts()->GiftSend();
    EXPECT_FALSE(Slots()->GiftPreviewObj);
    EXPECT_EQ(preview->GetComp<PersonalZoneFurnitureGiftStatusDataComponent>()->ToStatus(),
              GiftStatus::Package);
    ASSERT_TRUE(RunUntil([&] { return preview->Destroyed(); }, 150));
    EXPECT_TRUE(RunUntil([&] { return ui->IsSended; }, 10));
    for (const auto& slot : Slots()->GiftBoxList) EXPECT_NE(slot.box, preview);
}

TEST_F(GiftAbilityTest, ARefillWithNothingWaitingOnlyFetchesTheNextPage) {
    OpenZone("10001");
    Slots()->UnreadGift.clear();
    Slots()->LastRequstId = 3;
    Slots()->GiftBoxList[6].box->Destroy();
    Zone()->GetView<PersonalZoneGiftView>()->SupplyGift();
    EXPECT_TRUE(RunUntilRecord({{"call", kUnviewList}, {"params", {{"last_id", 3}}}}));
    EXPECT_FALSE(Slots()->GiftPreviewObj);
}

}  // namespace
}  // namespace diorama
