/*
 * Runs the whole dress-up editor against a simulated phone. Tests tap cards or call actions by
 * name, let the avatar settle, and then read its worn items, the action's reply and the journal of
 * calls to the host. A tap changes the avatar and sends a dress record; a save takes pictures,
 * uploads them and posts the dress. Failures come back in three ways: code 1 for something
 * missing, an unreadable code for a wrong type, and code 0 with an empty result for an unknown
 * action or a refusal.
 */
#include "features/dressup/edits/user_avatar_dressup.h"

#include <filesystem>

#include "avatar/model/actor.h"
#include "features/dressup/edits/user_avatar_data.h"
#include "features/portraits/stickers/doll_sticker_helper.h"
#include "services/cards/avatar_cards.h"
#include "services/data/data_center.h"
#include "services/users/user_info.h"
#include "support/dressup/dressup_app_test.h"
#include "support/gl/gl_test.h"

namespace diorama {
namespace {

using host::Json;
using testing::Contains;
using testing::IsEmpty;
using testing::Not;

// The signed-in user's saved dress: hair, cardigan, pleated skirt, coral sneakers, eyes with
// lashes, soft brows and a lollipop; and the suits of the host's sheet.
const std::string kHair = "310000000000000103", kCardigan = "310000000000000204",
                  kSneakers = "310000000000000501", kLollipop = "310000000000000803";
// The save test picks the first entry of this list and of the next to tell the two suits apart in
// the saved dress, so no id may be in both.
const std::vector<std::string> kSailor = {"310000000000000203", "310000000000000303",
                                          "310000000000000503", "310000000000000702"};
const std::vector<std::string> kCampus = {"310000000000000205", "310000000000000301",
                                          "310000000000000502"};
const std::string kFace = "196074434229067915", kBoldBrows = "310000000000000911";
// Used both to set the server's answer and to find the posts that were sent.
const std::string kSaveDress = "api/proxy/user/info/savedressprofile";

class UserAvatarDressupTest : public test::DressupAppTest {
protected:
    void SetUp() override { OpenEditor(); }

    // The record that shows or hides the loading mark on a card; the host gets the same id under
    // both names.
    Json Loading(const std::string& cardId, bool isShow) const {
        return {{"message", "updateLoadingStatus"},
                {"params", {{"isShow", isShow}, {"item_id", cardId}, {"card_id", cardId}}}};
    }

    // The latest record, or a null value if none was sent yet, so a check on a field then fails
    // instead of reading past the end.
    Json LastDressRecord() const {
        const auto records = Records({{"message", "setDressupCallback"}});
        return records.empty() ? Json() : records.back()["params"];
    }
};

TEST_F(UserAvatarDressupTest, ASuitReplacesTheLastAndTakingItOffBringsBackTheDressBeforeBoth) {
    // Taken before the first suit, because this is the dress that has to come back at the end, not
    // the sailor suit.
    const auto before = Worn();
    Tap("suit_sailor");
    for (const auto& id : kSailor) EXPECT_THAT(Worn(), Contains(id));
    // Items that the suit does not list come off too, the lollipop as well as the cardigan.
    EXPECT_THAT(Worn(), Not(Contains(kCardigan)));
    EXPECT_THAT(Worn(), Not(Contains(kLollipop)));

    Tap("suit_campus");
    for (const auto& id : kCampus) EXPECT_THAT(Worn(), Contains(id));
    for (const auto& id : kSailor) EXPECT_THAT(Worn(), Not(Contains(id)));
    // One show and one hide, so the mark neither stays on nor flickers.
    EXPECT_EQ(Count(Loading("suit_campus", true)), 1u);
    EXPECT_EQ(Count(Loading("suit_campus", false)), 1u);
    // A suit is named last in id_list and leaves collocation_id null, which is filled for an
    // outfit only.
    EXPECT_EQ(LastDressRecord()["id_list"].back(), "suit_campus");
    EXPECT_EQ(LastDressRecord()["collocation_id"], nullptr);

    // The flag is given as text here, which counts as well as the number 1.
    Tap("suit_campus", {{"isRemove", "1"}});
    for (const auto& id : before) EXPECT_THAT(Worn(), Contains(id));
    for (const auto& id : kCampus) EXPECT_THAT(Worn(), Not(Contains(id)));
    EXPECT_THAT(LastDressRecord()["id_list"], Not(Contains("suit_campus")));
    // With the suit gone nothing is selected, and the card's id is empty again.
    EXPECT_EQ(Dressup()->Data()->ClickData.assetItem->cardId, "");
}

TEST_F(UserAvatarDressupTest, AnOutfitIsWornWholeAndNamedInTheDressRecord) {
    Tap("c_1");
    for (const std::string id :
         {"310000000000000201", "310000000000000302", "310000000000000504", "310000000000000703"}) {
        EXPECT_THAT(Worn(), Contains(id));
    }
    // Unlike a suit, an outfit is named in collocation_id, and its id also closes itemId_list.
    EXPECT_EQ(LastDressRecord()["collocation_id"], "c_1");
    EXPECT_EQ(LastDressRecord()["itemId_list"].back(), "c_1");
}

TEST_F(UserAvatarDressupTest, AFaceStaysOnWhileEyebrowsComeOff) {
    const std::size_t dressRecords = Count({{"message", "setDressupCallback"}});
    // Asks to take the face off, which is not done. The request is still answered: the loading
    // mark is hidden without having been shown, and one dress record follows.
    Tap(kFace, {{"isRemove", 1}});
    EXPECT_THAT(Avatar()->DressupData()->facial, Contains(kFace));
    EXPECT_EQ(Count(Loading(kFace, false)), 1u);
    EXPECT_EQ(Count(Loading(kFace, true)), 0u);
    EXPECT_EQ(Count({{"message", "setDressupCallback"}}), dressRecords + 1);

    Tap(kBoldBrows, {{"menuId", 414}});
    EXPECT_THAT(Worn(), Contains(kBoldBrows));
    // Eyebrows may be absent, so the same flag that the face ignored takes them off.
    Tap(kBoldBrows, {{"isRemove", 1}, {"menuId", 414}});
    EXPECT_THAT(Worn(), Not(Contains(kBoldBrows)));
    EXPECT_FALSE(Dressup()->BackedUp());
}

TEST_F(UserAvatarDressupTest, OnlyAnIntegerOtherThanZeroTakesACardOff) {
    // Null, 0 and "0" leave the card on. "1" and 2 take it off, and so does 2.0, which is a whole
    // number although it is written with a fraction.
    for (const auto& [isRemove, worn] : std::vector<std::pair<Json, bool>>{
             {nullptr, true}, {0, true}, {"0", true}, {"1", false}, {2, false}, {2.0, false}}) {
        // Put on anew in each pass, since the pass before may have taken it off.
        Tap(kBoldBrows);
        Tap(kBoldBrows, {{"isRemove", isRemove}});
        // Counts exactly one, so that tapping a worn card again may not add it a second time.
        EXPECT_EQ(std::ranges::count(Worn(), kBoldBrows) == 1, worn) << isRemove;
    }
}

TEST_F(UserAvatarDressupTest, AnItemFromAnotherMenuBacksUpTheDressAndOneFromTheSameMenuDoesNot) {
    Tap("310000000000000202", {{"menuId", 401}});
    // The first card has no earlier menu to differ from, so nothing is backed up.
    EXPECT_FALSE(Dressup()->BackedUp());
    // Copied before the menu changes from 401 to 402; the backup has to hold the dress as it was
    // at this point.
    const auto before = Worn();
    Tap("310000000000000301", {{"menuId", 402}});
    ASSERT_TRUE(Dressup()->BackedUp());
    for (const auto& id : before) EXPECT_THAT(*Dressup()->BackedUp(), Contains(id));
    Tap("310000000000000302", {{"menuId", 402}});
    // Staying in menu 402 drops the backup that the change of menu had made.
    EXPECT_FALSE(Dressup()->BackedUp());
    EXPECT_EQ(Count({{"call", "StaticService/track"},
                     {"params",
                      {{"event", "clickCard"},
                       {"params",
                        {{"page", "PageSetVitualImage"},
                         {"card", "goods_card"},
                         {"user_is_vip", "-1"},
                         {"menu", 402},
                         {"goods_id", "310000000000000302"}}}}}}),
              1u);
}

TEST_F(UserAvatarDressupTest, AColourCardChangesOnlyTheColours) {
    Tap("310000000000000202", {{"menuId", 401}});
    // Compared again after the colour tap, which has to add no click.
    const std::size_t clicks = Count({{"params", {{"event", "clickCard"}}}});
    Tap("hc_1", {{"menuId", 411}});
    const auto& colors = Avatar()->DressupData()->color_info;
    EXPECT_TRUE(std::ranges::any_of(colors, [](const ColorProperty& color) {
        return color.tag == "HairColor" && color.select_color == "#b8693f";
    }));
    // The selection stays on the item tapped before with its menu 401, so a colour does not count
    // as a change of menu.
    EXPECT_EQ(Dressup()->Data()->ClickData.assetItem->cardId, "310000000000000202");
    EXPECT_EQ(Dressup()->Data()->ClickData.menuId, 401);
    EXPECT_EQ(Count({{"params", {{"event", "clickCard"}}}}), clicks);
    // The colour is still reported to the host among the ids.
    EXPECT_THAT(LastDressRecord()["id_list"], Contains("hc_1"));
}

TEST_F(UserAvatarDressupTest, RemovingAllKeepsTheFaceAndPutsTheDefaultClothesOn) {
    // A copy, because a reference into the avatar's data would be compared with itself after the
    // removal.
    const auto facial = Avatar()->DressupData()->facial;
    ASSERT_EQ(Edit("RemoveAllClothesAction").code, 0);
    // The reply can come before the default clothes are on, so the avatar has to settle before it
    // is read.
    Settle();
    EXPECT_EQ(Avatar()->DressupData()->facial, facial);
    for (const auto& id : {kHair, kCardigan, kSneakers, kLollipop}) {
        EXPECT_THAT(Worn(), Not(Contains(id)));
    }
    EXPECT_THAT(Worn(), Not(IsEmpty()));
}

TEST_F(UserAvatarDressupTest, AnOutfitKeepsOnlyTheItemsOnSuitSlots) {
    // The reply passes on the id that the server gave to the new outfit.
    ASSERT_EQ(Edit("SaveCollocation", {{"collocation_path", "c.png"}}).result,
              (Json{{"collocation_id", "uc_1"}}));
    const auto posts = Records({{"call", "api/proxy/economy-api/dress/usercollocation/savev2"}});
    ASSERT_EQ(posts.size(), 1u);
    const Json& body = posts[0]["params"];
    EXPECT_EQ(body["thumb_path"], "c.png");
    // A new outfit has no id yet, so none is posted; the update below has to name the one it
    // changes.
    EXPECT_FALSE(body.contains("collocation_id"));
    const Json& items = body["collocation"]["item"];
    for (const auto& id : {kHair, kCardigan, kSneakers, kLollipop})
        EXPECT_THAT(items, Contains(id));
    // The eyes, the brows and the face's features are on no suit slot.
    for (const std::string& id :
         {std::string("310000000000000901"), std::string("196074434229067914"), kFace}) {
        EXPECT_THAT(items, Not(Contains(id)));
    }

    EXPECT_EQ(
        Edit("UpdateCollocation", {{"collocation_id", "uc_1"}, {"toy_card_path", "t.png"}}).result,
        nullptr);
    const auto updates =
        Records({{"call", "api/proxy/economy-api/dress/usercollocation/updatev2"}});
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0]["params"]["collocation_id"], "uc_1");
    // The picture came in as toy_card_path here and as collocation_path above, and both are posted
    // as thumb_path.
    EXPECT_EQ(updates[0]["params"]["thumb_path"], "t.png");
}

TEST_F(UserAvatarDressupTest, AnEmptyPathOrIdSavesNoOutfit) {
    // In the first case the filled collocation_path does not help: an empty toy_card_path is taken
    // before it. The other two cover an empty id and an empty path on an update.
    for (const auto& [action, params] : std::vector<std::pair<std::string, Json>>{
             {"SaveCollocation", {{"toy_card_path", ""}, {"collocation_path", "c.png"}}},
             {"UpdateCollocation", {{"collocation_id", ""}, {"collocation_path", "c.png"}}},
             {"UpdateCollocation", {{"collocation_id", "uc_1"}, {"toy_card_path", ""}}}}) {
        const host::Reply reply = Edit(action, params);
        EXPECT_EQ(reply.code, 0) << action;
        EXPECT_EQ(reply.result, nullptr) << action;
    }
    // The pattern matches both the address for new outfits and the one for updates.
    EXPECT_EQ(Count({{"call", "api/proxy/economy-api/dress/usercollocation/*"}}), 0u);
}

TEST_F(UserAvatarDressupTest, TheServersRefusalsShowAToastOrACartAndAnswerEmpty) {
    struct Case {
        host::Reply refusal;
        Json record;
    };
    // The first two codes show the server's own message as a toast. The other three open the cart
    // with the items named in the result, which may be an object or, as for -109, JSON written as
    // text.
    const std::vector<Case> cases{
        {{.code = 120008, .msg = "今日修改次数已用完"},
         {{"call", "ToastService/showToast"}, {"params", {{"showText", "今日修改次数已用完"}}}}},
        {{.code = 40002, .msg = "形象违规"},
         {{"call", "ToastService/showToast"}, {"params", {{"showText", "形象违规"}}}}},
        {{.code = -125, .msg = "", .result = {{"bag_ids", {"sku_203"}}}},
         {{"page", "shopping_cart_page"},
          {"params",
           {{"skuInfos", {{{"sku_id", "sku_203"}}}}, {"previousPage", "PageDressSample"}}}}},
        {{.code = -109,
          .msg = "",
          .result = Json(host::Dump({{"vip_ids", {"310000000000000205"}}}))},
         {{"page", "shopping_cart_page"},
          {"params", {{"vipIds", {"310000000000000205"}}, {"previousPage", "PageDressSample"}}}}},
        {{.code = 120005, .msg = "", .result = {{"need_buy_items", {"sku_303"}}}},
         {{"page", "shopping_cart_page"}, {"params", {{"skuInfos", {{{"sku_id", "sku_303"}}}}}}}},
    };
    for (const Case& refused : cases) {
        phone.Override(kSaveDress, refused.refusal, 1);
        // The journal keeps what earlier cases showed, so both counts are taken again before each
        // save.
        const std::size_t toasts = Count({{"call", "ToastService/showToast"}});
        const std::size_t carts = Count({{"page", "shopping_cart_page"}});
        const host::Reply reply =
            Edit("NewSaveDress", {{"isRegister", false}, {"sessionId", "s1"}});
        EXPECT_EQ(reply.code, 0) << refused.refusal.code;
        EXPECT_EQ(reply.result, nullptr) << refused.refusal.code;
        EXPECT_TRUE(RunUntilRecord(refused.record)) << refused.refusal.code;
        // A toast is recorded as a call and a cart as a page, so this key tells which of the two a
        // case expects.
        const bool toast = refused.record.contains("call");
        EXPECT_EQ(Count({{"call", "ToastService/showToast"}}), toasts + (toast ? 1 : 0));
        // Leaves time for a cart to open where only a toast should show, or for a second cart.
        RunFrames(5);
        EXPECT_EQ(Count({{"page", "shopping_cart_page"}}), carts + (toast ? 0 : 1));
        // The cart covers the editor and has to be closed before the next case saves.
        if (!toast) phone.pages.Close();
        RunFrames(2);
    }
    // Codes of no meaning here show nothing.
    phone.Override(kSaveDress, {.code = 500, .msg = "busy"}, 1);
    const std::size_t toasts = Count({{"call", "ToastService/showToast"}});
    EXPECT_EQ(Edit("NewSaveDress", {{"sessionId", "s2"}}).result, nullptr);
    EXPECT_EQ(Count({{"call", "ToastService/showToast"}}), toasts);
}

TEST_F(UserAvatarDressupTest, AMembersSuitOpensTheCartAndEndsTheSaveSilently) {
    Tap("suit_campus");
    const host::Reply reply = Edit("NewSaveDress", {{"isRegister", false}, {"sessionId", "s3"}});
    EXPECT_EQ(reply.code, 0);
    EXPECT_EQ(reply.result, nullptr);
    // The cart is asked for all three of the suit's items, in the suit's order.
    EXPECT_EQ(Count({{"page", "shopping_cart_page"}, {"params", {{"vipIds", kCampus}}}}), 1u);
    // The save ends before its first checkpoint, so there is no tracked save and, as checked next,
    // no post to the server.
    EXPECT_EQ(Count({{"params", {{"event", "opcp_dressSaveCP1"}}}}), 0u);
    EXPECT_EQ(Count({{"call", kSaveDress}}), 0u);
    // The tap on the finish button is tracked all the same, since it comes before the check for
    // members' items.
    EXPECT_EQ(Count({{"params", {{"event", "clickWidget"}, {"params", {{"action_id", "click"}}}}}}),
              1u);
    phone.pages.Close();
}

TEST_F(UserAvatarDressupTest, WhatAnActionLacksIsAFailureAndAnUnknownActionAnEmptyReply) {
    // Each case leaves out what its action needs: the card, the flag's record, a path under a
    // known key, the outfit's id, the list of pictures or the session id. Null parameters count as
    // all of them missing.
    for (const auto& [action, params] : std::vector<std::pair<std::string, Json>>{
             {"SetDressupItemAction", {{"isRemove", 0}}},
             {"SetDressupItemAction", nullptr},
             {"SetQxModelSwitch", nullptr},
             {"SaveCollocation", {{"path", "c.png"}}},
             {"UpdateCollocation", {{"collocation_path", "c.png"}}},
             {"SnapShoot", {{"poses", "[]"}}},
             {"NewSaveDress", {{"isRegister", false}}},
             {"NewSaveDress", nullptr}}) {
        EXPECT_EQ(Edit(action, params).code, 1) << action << " " << params;
    }
    // Names are compared with their case, so "initsprite" is as unknown as "Nothing" although
    // InitSprite exists. An unknown name is answered with success and no result.
    for (const std::string action : {"DeleteCollocation", "initsprite", "Nothing"}) {
        const host::Reply reply = Edit(action, {{"x", 1}});
        EXPECT_EQ(reply.code, 0) << action;
        EXPECT_EQ(reply.result, nullptr) << action;
    }
    EXPECT_EQ(Count({{"call", "api/proxy/*"}, {"params", {{"thumb_path", "*"}}}}), 0u);
}

TEST_F(UserAvatarDressupTest, AFieldOfAnotherTypeIsRefusedAndNothingIsSent) {
    // 1 << 20 = 1048576 bytes, far above the 4096 that a path may have.
    const std::string mib(1 << 20, 'p');
    // Opening the editor may have called the server already, so the checks below compare with this
    // count instead of with 0.
    const auto sent = Count({{"call", "api/proxy/*"}});
    // An item action's params with an empty card, whose other fields are read first.
    const auto withCard = [](Json params) {
        // The card is itself not acceptable, so an error that names menuId or isRemove shows that
        // those fields were read before it.
        params["assetItem"] = Json::object();
        return params;
    };
    // The third value is a part of the message that has to appear: the field, what was expected
    // and what was found. Short values are quoted, as in "found 7", while lists and objects are
    // named by their kind only.
    for (const auto& [action, params, why] :
         std::vector<std::tuple<std::string, Json, std::string>>{
             {"SaveCollocation",
              {{"collocation_path", 7}},
              "collocation_path: expected a text, found 7"},
             {"SaveCollocation",
              {{"toy_card_path", {1, 2}}},
              "toy_card_path: expected a text, found array"},
             {"UpdateCollocation",
              {{"collocation_path", {{"a", 1}}}, {"collocation_id", "9"}},
              "found object"},
             {"SaveCollocation",
              {{"collocation_path", mib}},
              "collocation_path: a path of 1048576 bytes, more than the 4096"},
             {"NewSaveDress",
              {{"isRegister", false}, {"sessionId", {{"s", 1}}}},
              "sessionId: expected a text, found object"},
             {"NewSaveDress", {{"sessionId", 12}}, "sessionId: expected a text, found 12"},
             {"NewSaveDress",
              {{"isRegister", "true"}, {"sessionId", "s1"}},
              "isRegister: expected true or false, found \"true\""},
             {"NewSaveDress", {{"isRegister", 1}, {"sessionId", "s1"}}, "found 1"},
             {"UpdateCollocation",
              {{"collocation_path", "c.png"}, {"collocation_id", 9}},
              "collocation_id: expected a text, found 9"},
             {"UpdateCollocation",
              {{"collocation_path", "c.png"}, {"collocation_id", {{"id", "9"}}}},
              "collocation_id: expected a text, found object"},
             {"SetQxModelSwitch", {{"qx_model", "1"}}, "qx_model: expected a whole number"},
             {"SetQxModelSwitch", {{"qx_model", true}}, "found true"},
             {"SetQxModelSwitch", {{"qx_model", 1.5}}, "found 1.5"},
             {"SetDressupItemAction", withCard({{"menuId", "7"}}),
              "menuId: expected a whole number"},
             {"SetDressupItemAction", withCard({{"menuId", 1.5}}),
              "menuId: expected a whole number"},
             {"SetDressupItemAction", withCard({{"isRemove", Json::array({1})}}),
              "isRemove: expected a whole number or its text, found array"},
             {"SetDressupItemAction", withCard({{"isRemove", true}}),
              "isRemove: expected a whole number"},
             {"SetDressupItemAction", withCard({{"isRemove", "yes"}}),
              "isRemove: expected a whole number or its text, found \"yes\""},
             {"SetDressupItemAction", withCard({{"isRemove", 0.5}}),
              "isRemove: expected a whole number"},
             // A card is a record, or its text, whose fields are each of their own kind.
             {"SetDressupItemAction",
              {{"assetItem", Json::object()}},
              "assetItem: expected a card"},
             {"SetDressupItemAction", {{"assetItem", 5}}, "assetItem: expected a card, found 5"},
             {"SetDressupItemAction", {{"assetItem", "{}"}}, "assetItem: expected a card"},
             {"SetDressupItemAction", {{"assetItem", "garbage"}}, "assetItem"},
             {"SetDressupItemAction", {{"assetItem", Json::array({1})}}, "assetItem: expected"},
             {"SetDressupItemAction",
              {{"assetItem", {{"card_id", 7}}}},
              "assetItem.card_id: expected a text, found 7"}}) {
        const host::Reply reply = Edit(action, params);
        // A code of its own, apart from the 1 that answers a missing field.
        EXPECT_EQ(reply.code, host::Reply::kUnreadable) << action << " " << params;
        EXPECT_THAT(reply.msg, testing::HasSubstr(why)) << action << " " << params;
    }
    EXPECT_EQ(Count({{"call", "api/proxy/*"}}), sent);
    // The refused values for qx_model, among them "1" and true, have not reached the avatar.
    EXPECT_EQ(Avatar()->Qx_model(), 0);

    // The leniencies that the service has always had stand: a null text is empty, and "isRemove"
    // is read from its text.
    EXPECT_EQ(
        Edit("UpdateCollocation", {{"collocation_path", "c.png"}, {"collocation_id", nullptr}})
            .code,
        0);
    EXPECT_EQ(Edit("SetQxModelSwitch", {{"qx_model", nullptr}}).code, 0);
    // The null id was read as an empty one, and an empty id saves nothing, so the update was
    // accepted but no call was made.
    EXPECT_EQ(Count({{"call", "api/proxy/*"}}), sent);
}

TEST_F(UserAvatarDressupTest, TheModelFlagAndFullScreenAnswerAtOnce) {
    // The parameters may also come as JSON text, which is read like a record.
    EXPECT_EQ(Edit("SetQxModelSwitch", "{\"qx_model\": 1}").result["qx_model"], 1);
    EXPECT_EQ(Avatar()->Qx_model(), 1);
    // A record without the field means 0 and turns the flag off again, whereas null parameters are
    // a failure.
    EXPECT_EQ(Edit("SetQxModelSwitch", Json::object()).result["qx_model"], 0);
    EXPECT_EQ(Edit("FullScreen").result, (Json{{"is_own", true}}));
}

/// The editor drawn on the software rasteriser, so that its pictures are taken.
class DrawnDressupTest : private test::CheckedGlContext, public test::DressupAppTest {
protected:
    // The GL context is the first base class, so it is made before the app and destroyed after it,
    // and the editor has a context to draw in for its whole life.
    DrawnDressupTest() : CheckedGlContext(64, 64) {}
    void SetUp() override { OpenEditor(); }
};

TEST_F(DrawnDressupTest, ARegisterSaveTakesThreePicturesUploadsTwoAndKeepsACopyOfTheDress) {
    // A doll sticker of the old dress, which the save forgets.
    const Path stickers = DollStickerHelper::GetRootSaveDir();
    std::filesystem::create_directories(stickers);
    WriteFileAtomically(stickers / "old.png", "png");
    // Makes sure that the file is there before the save, so that its absence afterwards is the
    // save's doing.
    ASSERT_TRUE(std::filesystem::exists(stickers / "old.png"));
    Tap("suit_sailor");
    const host::Reply reply = Edit("NewSaveDress", {{"isRegister", true}, {"sessionId", "s7"}});
    ASSERT_EQ(reply.code, 0);
    // The reply names all three pictures, although only two of them are uploaded.
    for (const char* key : {"a_pose_path", "head_path", "toy_card_path"}) {
        EXPECT_TRUE(reply.result[key].is_string()) << key;
    }

    const Json widget = {{"page", "PageSetVitualImage"},
                         {"card", "finish_card"},
                         {"is_new", 1},
                         {"glossy_status", false}};
    for (const char* action : {"click", "save"}) {
        // A fresh copy for each action, so that action_id is added to the common fields without
        // changing them.
        Json params = widget;
        params["action_id"] = action;
        EXPECT_EQ(Count({{"params", {{"event", "clickWidget"}, {"params", params}}}}), 1u)
            << action;
    }
    // Both checkpoints carry the session id that the host passed in, which ties them to this one
    // save.
    for (const char* checkpoint : {"opcp_dressSaveCP1", "opcp_dressSaveCP2"}) {
        EXPECT_EQ(Count({{"params",
                          {{"event", checkpoint},
                           {"params", {{"op_name", "dressSave"}, {"op_session_id", "s7"}}}}}}),
                  1u)
            << checkpoint;
    }
    const auto uploads = Records({{"call", "ImageService/uploadImage"}});
    ASSERT_EQ(uploads.size(), 2u);
    for (const Json& upload : uploads) {
        EXPECT_EQ(upload["params"]["type"], "zone-space");
        EXPECT_EQ(upload["params"]["compress"], nullptr);
    }

    const auto posts = Records({{"call", kSaveDress}});
    ASSERT_EQ(posts.size(), 1u);
    const Json& body = posts[0]["params"];
    EXPECT_EQ(body["qx_model"], 0);
    // The post carries two pictures, which fits the two uploads; only their presence is checked,
    // as the upload decides the text.
    EXPECT_THAT(body["apose"].get<std::string>(), Not(IsEmpty()));
    EXPECT_THAT(body["profile"].get<std::string>(), Not(IsEmpty()));
    EXPECT_EQ(body["user_profile"]["dress"]["normal"]["style"], "suit_sailor");
    // A suit is saved by its style, so the collocation stays null.
    EXPECT_EQ(body["user_profile"]["dress"]["normal"]["collocation"], nullptr);
    // The simulated account now holds the posted dress, so a later opening would start from it.
    EXPECT_EQ(phone.Sample("account")["dress_data"]["dress"]["normal"]["style"], "suit_sailor");
    EXPECT_FALSE(std::filesystem::exists(stickers / "old.png"));

    // A tap after the save changes the avatar, not the saved dress of the account.
    const auto own = DataCenter::Instance()->GetUserInfo("10001");
    ASSERT_TRUE(own);
    // The user's record needs its own copy. If it shared the object with the avatar, the tap below
    // would change the saved dress without a save.
    ASSERT_NE(own->userinfos->dress_data, Avatar()->DressupData());
    Tap("suit_campus");
    EXPECT_THAT(own->userinfos->dress_data->dress[kNormalDress].item, Contains(kSailor[0]));
    EXPECT_THAT(own->userinfos->dress_data->dress[kNormalDress].item, Not(Contains(kCampus[0])));
}

TEST_F(DrawnDressupTest, PicturesOfUnknownKeysAreLeftOut) {
    // The keys come as a JSON list inside a text. The unknown key is dropped without an error, and
    // head_path was not asked for, so it has no picture.
    const host::Reply reply = Edit("SnapShoot", {{"snapImages", "[\"a_pose_path\", \"nope\"]"}});
    ASSERT_EQ(reply.code, 0);
    EXPECT_TRUE(reply.result["a_pose_path"].is_string());
    EXPECT_EQ(reply.result["head_path"], nullptr);

    // Null, a number and the text of an object are none of them a list, and all three are refused
    // with the same message.
    for (const host::Json& keys : {host::Json(nullptr), host::Json(7), host::Json("{}")}) {
        EXPECT_THAT(Edit("SnapShoot", {{"snapImages", keys}}).msg,
                    testing::HasSubstr("snapImages: expected a list of picture keys"))
            << keys;
    }
    // The refusals above are expected, so their errors are taken out of the journal.
    phone.journal.TakeErrors();
}

}  // namespace
}  // namespace diorama
