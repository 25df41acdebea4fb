/*
 * Checks what giving a gift from the shop sends and what it leaves behind. For a customised gift
 * the request is built from three sources, the shop card, the object previewed at the moment and
 * the editor's result, and the sender refuses before any call when one of them is lacking. After a
 * successful send the preview itself becomes the wrapped gift, the panel closes and the gift's
 * page opens. The last fixture enters the zone straight in the shop and checks when the page
 * beneath closes.
 */
#include "features/zone/gifts/gift_ui_ability.h"

#include "features/zone/gifts/diy_edit_ability.h"
#include "features/zone/gifts/diy_prop_handler.h"

#include "features/zone/states/preview_state.h"
#include "space/document/placement_components.h"
#include "support/zone/gift_shop_test.h"

namespace diorama {
namespace {

constexpr char kGiveGift[] = "api/proxy/assets/gift/give_gift";
// The asset that is previewed for the photo frame card; the request repeats it as the gift's
// asset_id when the frame stands in the room.
constexpr char kFrameId[] = "130200100000000022";

// A complete editor result. Tests blank single fields of it, so that exactly one thing is lacking.
// An OfficialConfId other than 0 stands for an official picture, and 0 for the user's own.
PropDiyResultModel Uploaded() {
    return {.OfficialConfId = 1,
            .GiveWords = "把这一刻送给你",
            .MergedThumbPath = "upload/merged.png",
            .OriginalThumbPath = "upload/original.png"};
}

/// The DIY tab of the shop in the friend's room.
class GiftUIAbilityTest : public test::GiftShopTest {
protected:
    GiftUIAbilityTest() {
        OpenShop();
        ShowDiyTab();
    }

    /// Previews the photo frame in the room, or beside it.
    static void Preview(bool isOut) {
        // Clears first, so that a frame previewed inside the room is not still there when the next
        // preview goes beside it.
        Gifts()->ClearPreview();
        Gifts()->GiftPreview(kFrameId, isOut, false);
    }
};

TEST_F(GiftUIAbilityTest, ADiyGiftCarriesItsWholeRecordInsideTheRoomAndOnlyItsExtrasOutside) {
    const auto card = Card("手作相框");
    ASSERT_TRUE(card);
    Preview(false);
    // Makes sure of the branch under test: a preview in the room has a placement, one beside it
    // has none.
    ASSERT_TRUE(Slots()->GiftPreviewObj->HasComp<SpacePlacementComponent>());
    const auto inside = Sender()->GiftRequestBody(*card, "typed words", Uploaded());
    ASSERT_TRUE(inside);
    EXPECT_EQ((*inside)["sku_data"],
              (host::Json{{"sku_id", "7302000001"}, {"snapshot_id", "8302000001"}}));
    const host::Json& gift = (*inside)["gift_data"];
    // The flag goes out as the number 0 or 1, not as a boolean.
    EXPECT_EQ(gift["is_out"], 0);
    EXPECT_EQ(gift["gift_extra"]["asset_id"], kFrameId);
    EXPECT_TRUE(gift["gift_extra"].contains("position"));
    // The editor's words and pictures replace the panel's.
    EXPECT_EQ(gift["give_words"], "把这一刻送给你");
    EXPECT_EQ(gift["use_office_conf_id"], 1);
    EXPECT_EQ(gift["merge_thumb_path"], "upload/merged.png");
    EXPECT_EQ(gift["orig_thumb_path"], "upload/original.png");

    Preview(true);
    ASSERT_FALSE(Slots()->GiftPreviewObj->HasComp<SpacePlacementComponent>());
    // Beside the room there is no placement to describe, yet gift_extra still has to be sent as an
    // object.
    const auto outside = Sender()->GiftRequestBody(*card, "", Uploaded());
    ASSERT_TRUE(outside);
    EXPECT_EQ((*outside)["gift_data"]["is_out"], 1);
    const host::Json& extra = (*outside)["gift_data"]["gift_extra"];
    EXPECT_TRUE(extra.is_object());
    // Passes when asset_id is absent as well as when it is there without holding a string.
    EXPECT_FALSE(extra.contains("asset_id") && extra["asset_id"].is_string());
}

TEST_F(GiftUIAbilityTest, ADiyGiftThatCannotBeDescribedIsRefusedAndNothingIsPaid) {
    const auto card = Card("手作相框");
    ASSERT_TRUE(card);
    // One refusal: whether the frame is previewed first, and what the editor handed over, where
    // nullopt means that it gave no result.
    struct Case {
        const char* name;
        bool preview;
        std::optional<PropDiyResultModel> result;
    };
    PropDiyResultModel noMerged = Uploaded();
    noMerged.MergedThumbPath.clear();
    PropDiyResultModel ownWithoutOriginal = Uploaded();
    ownWithoutOriginal.OfficialConfId = 0;
    ownWithoutOriginal.OriginalThumbPath.clear();
    const Case cases[] = {
        {"no editor result", true, std::nullopt},
        {"no preview", false, Uploaded()},
        {"the finished prop was not uploaded", true, noMerged},
        {"the own picture was not uploaded", true, ownWithoutOriginal},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The preview of the row before must go, or the "no preview" row would find one and be
        // sent.
        Gifts()->ClearPreview();
        if (test.preview) Preview(false);
        std::optional<bool> heard;
        Sender()->PostGiftToServer(card, "", test.result, [&](bool ok) { heard = ok; });
        // Read right after the call with no frame run, so a refusal has to answer before the call
        // returns. A callback that was never heard leaves nullopt and fails too.
        EXPECT_EQ(heard, false);
        EXPECT_TRUE(RunUntilRecord({{"toast", "*"}}));
    }
    RunFrames(3);
    // Frames are run before counting, so that a call made late by one of the refused sends would
    // be seen.
    EXPECT_EQ(Count({{"call", kGiveGift}}), 0u);

    // An official picture needs no picture of the user's own.
    PropDiyResultModel official = Uploaded();
    // The id stays 1, so the empty path is accepted; the same empty path with id 0 was refused
    // above.
    official.OriginalThumbPath.clear();
    Preview(false);
    std::optional<bool> heard;
    Sender()->PostGiftToServer(card, "", official, [&](bool ok) { heard = ok; });
    // Unlike a refusal, a success is known only after the server has answered, so this one has to
    // be waited for.
    ASSERT_TRUE(RunUntil([&] { return heard.has_value(); }));
    EXPECT_TRUE(*heard);
    EXPECT_EQ(Count({{"call", kGiveGift}}), 1u);
}

TEST_F(GiftUIAbilityTest, ASentDiyGiftIsWrappedWhereItWasPreviewedAndEndsTheGiftState) {
    // The editor comes back with the frame dressed and previewed in the room.
    Panel()->OnClickItem(CardNode("手作相框"));
    const auto editor = Zone()->GetAbility<PersonalZoneDiyEditAbility>();
    // The steps depend on each other: the handler must exist before a picture can be picked, and
    // the picked picture must have become a texture before editing is finished.
    ASSERT_TRUE(RunUntil([&] { return editor->PropHandler() != nullptr; }));
    ASSERT_TRUE(RunUntilRecord({{"message", "giftDiyShow"}}));
    phone.services.FindCommand("pick_diy_image")->operator()({{"confId", 1}});
    ASSERT_TRUE(RunUntil([&] { return editor->PropHandler()->HasTexture(); }));
    editor->PropEditDone();
    ASSERT_TRUE(RunUntil([&] { return !editor->IsEditing; }));
    // The send below is given only the words, so the card must still be selected when the editor
    // closes.
    ASSERT_EQ(Panel()->CurrentSelectItemInfo(), Card("手作相框"));
    // Held weakly, so that the test itself doesn't keep the preview alive while the panel closes.
    const Weak<CObject> preview = Slots()->GiftPreviewObj;
    ASSERT_TRUE(preview.Lock());
    Panel()->OnClickSend("");
    ASSERT_TRUE(RunUntilRecord(
        {{"call", kGiveGift},
         {"params",
          {{"gift_data",
            {{"give_words", "把这一刻送给你"}, {"use_office_conf_id", 1}, {"is_out", 0}}}}}}));
    ASSERT_TRUE(RunUntil([] { return Panel() == nullptr; }));
    const auto gift = preview.Lock();
    ASSERT_TRUE(gift && !gift->Destroyed()) << "the sheet's close must not clear a sent preview";
    // The previewed object is not replaced by a new one; it takes on the id of the gift that was
    // given.
    EXPECT_EQ(gift->GetComp<GiftIdComponent>()->GiftID(), "g11");
    EXPECT_EQ(editor->GetDiyResult().OriginalThumbPath, "") << "forgotten once it is sent";
    ASSERT_TRUE(RunUntil([] { return Zone()->IsInState<PersonalZonePreviewState>(); }, 300));
    // The gift now stands wrapped in the same object that showed it unwrapped as a preview.
    EXPECT_EQ(gift->GetComp<PersonalZoneFurnitureGiftStatusDataComponent>()->CurrentStatus(),
              GiftStatus::Package);
    EXPECT_TRUE(RunUntilRecord(
        {{"page", "space_gift_detail_page"}, {"params", {{"giftId", "g11"}, {"from", 2}}}}));
}

/// The zone opened straight into the shop, as the host's gift button opens it.
class GiftStateOneTest : public test::GiftShopTest {
protected:
    // State 1 is what makes the zone page close by itself after a send, which the two tests below
    // look at.
    GiftStateOneTest() { OpenShop({{"state", 1}}); }

    void SendPinkHearts() {
        Panel()->OnClickItem(CardNode("粉色心心雨"));
        Panel()->OnClickSend("送你一场粉色的心心雨");
        // The gift's own page marks the end of the send, and both tests start from the moment it
        // is open.
        ASSERT_TRUE(
            RunUntilRecord({{"page", "space_gift_detail_page"}, {"params", {{"from", 1}}}}, 300));
    }
};

TEST_F(GiftStateOneTest, AfterASendThePageClosesOnlyOnceTheGiftsPageHasClosed) {
    SendPinkHearts();
    RunSeconds(0.5);
    // Half a second passes with the gift's page still open, so a close that merely waited a short
    // while would be caught here.
    EXPECT_EQ(Count({{"closed", "SpaceScene"}}), 0u);
    phone.pages.Close();
    EXPECT_TRUE(RunUntilRecord({{"closed", "SpaceScene"}}));
}

TEST_F(GiftStateOneTest, AfterASendThePrivateChatOnTopKeepsThePage) {
    SendPinkHearts();
    // Puts the chat over the gift's page. The first close below takes the chat away and the second
    // the gift's page, the same close that ends the zone page in the test above.
    Open("PrivateChatScene", {{"userId", "10002"}, {"isShowAvatar", 0}});
    RunSeconds(0.5);
    phone.pages.Close();
    RunSeconds(0.5);
    phone.pages.Close();
    RunSeconds(0.5);
    EXPECT_EQ(Count({{"closed", "SpaceScene"}}), 0u);
}

}  // namespace
}  // namespace diorama
