/*
 * Checks the avatar editor's server: saving the worn dress, refusing items that the user may not
 * wear, and keeping outfits under ids of their own. Post runs a handler and returns its reply, and
 * the tests then read the phone's samples to see what changed. For a restart, a further phone
 * opens on the same server folder while the fixture's phone still exists, so a save must have
 * reached the disk by the time it is answered.
 */
#include <gtest/gtest.h>

#include "host/peer/call.h"
#include "host/peer/phone.h"
#include "support/base_test.h"

namespace host {
namespace {

constexpr char kSaveDress[] = "api/proxy/user/info/savedressprofile";
constexpr char kOutfits[] = "api/proxy/economy-api/dress/usercollocation/";

/// The avatar editor's server, on a phone of the sample pack.
class DressupServerTest : public test::BaseTest {
protected:
    Phone phone{{.pack = PACK_FOLDER, .serverData = TempFolder() / "server"}};

    /// The reply of one POST, as the library would get it.
    Reply Post(const std::string& path, Json body) { return Post(phone, path, std::move(body)); }

    static Reply Post(Phone& phone, const std::string& path, Json body) {
        const auto* handler = phone.services.Find(path);
        EXPECT_TRUE(handler) << path;
        // Left as it is when the handler is missing or gives no answer before Attempt returns.
        Reply reply{.code = -999};
        if (!handler) return reply;
        phone.Attempt(
            path, [&](const Reply& r) { reply = r; },
            [&] {
                (*handler)(
                    {.name = path, .params = std::move(body), .options = {{"method", "POST"}}},
                    [&](const Reply& r) { reply = r; });
            });
        return reply;
    }

    // The body of a dress save: the item ids sit under user_profile.dress.normal.item, while the
    // model flag and the two pictures stand beside the profile.
    static Json Wearing(const Json& items) {
        return {{"qx_model", 1},
                {"apose", "a.png"},
                {"profile", "p.png"},
                {"user_profile",
                 {{"dress", {{"normal", {{"item", items}}}}}, {"facial", Json::array()}}}};
    }

    /// The sailor suit's beret becomes a sku that the user does not own.
    void DisownTheBeret() {
        // Edits this phone's menus in memory, so it must run before the save that should be
        // refused. The beret is found as the fourth entry of the suit's item list, so a changed
        // order in the pack would disown another piece.
        for (Json& listing : phone.Sample("menus")["listings"]) {
            if (listing["card"]["card_id"] != "suit_sailor") continue;
            listing["card"]["item_list"][3]["content_list"][0]["is_own"] = false;
        }
    }
};

TEST_F(DressupServerTest, ASavedDressStaysInTheAccountWithItsModelFlagAfterARestart) {
    const Reply saved = Post(kSaveDress, Wearing({"310000000000000203", "310000000000000702"}));
    ASSERT_EQ(saved.code, 0) << saved.msg;
    Phone again({.pack = PACK_FOLDER, .serverData = TempFolder() / "server"});
    for (Phone* each : {&phone, &again}) {
        // The account is laid out differently from the request: user_profile becomes dress_data,
        // qx_model moves into it, and apose stays at the top.
        const Json& account = each->Sample("account");
        EXPECT_EQ(account["dress_data"]["dress"]["normal"]["item"][1], "310000000000000702");
        EXPECT_EQ(account["dress_data"]["qx_model"], 1);
        EXPECT_EQ(account["apose"], "a.png");
    }
}

TEST_F(DressupServerTest, WhatIsNotTheUsersToWearIsRefused) {
    DisownTheBeret();
    // The same two items are accepted in the test above; only the lost ownership makes the
    // difference.
    const Reply sku = Post(kSaveDress, Wearing({"310000000000000203", "310000000000000702"}));
    EXPECT_EQ(sku.code, -125);
    // An item to be bought is named by its sku, a member's item by its own id. The extra
    // parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(sku.result, (Json{{"bag_ids", {"sku_702"}}}));

    const Reply member = Post(kSaveDress, Wearing({"310000000000000205"}));
    EXPECT_EQ(member.code, -109);
    EXPECT_EQ(member.result, (Json{{"vip_ids", {"310000000000000205"}}}));

    const Reply outfit =
        Post(std::string(kOutfits) + "savev2",
             {{"thumb_path", "c.png"},
              {"collocation", {{"item", {"310000000000000205", "310000000000000702"}}}}});
    // An outfit that fails on both grounds gets one code and both lists.
    EXPECT_EQ(outfit.code, 120005);
    EXPECT_EQ(outfit.result, (Json{{"need_buy_vip_items", {"310000000000000205"}},
                                   {"need_buy_items", {"sku_702"}}}));
    // The account still wears the pack's seven items; a refused save that wrote anyway would have
    // left two or one.
    EXPECT_EQ(Member(phone.Sample("account")["dress_data"]["dress"]["normal"], "item").size(), 7u);
}

TEST_F(DressupServerTest, OutfitsAreAddedAndReplacedByTheirIds) {
    const Json outfit = {{"thumb_path", "c.png"},
                         {"collocation", {{"item", {"310000000000000203"}}}}};
    const Reply first = Post(std::string(kOutfits) + "savev2", outfit);
    ASSERT_EQ(first.code, 0);
    EXPECT_EQ(first.result, (Json{{"collocation_id", "uc_1"}}));
    // The same outfit saved again is a second outfit, not a duplicate to be merged.
    EXPECT_EQ(Post(std::string(kOutfits) + "savev2", outfit).result["collocation_id"], "uc_2");

    Json update = outfit;
    update["collocation_id"] = "uc_2";
    EXPECT_EQ(Post(std::string(kOutfits) + "updatev2", update).code, 0);
    update["collocation_id"] = "uc_9";
    // An update never creates: an id that was not handed out is an error.
    EXPECT_EQ(Post(std::string(kOutfits) + "updatev2", update).code, 40002);
}

TEST_F(DressupServerTest, OutfitsAreThereAfterARestartAndNewOnesTakeNewIds) {
    const Json first = {{"collocation", {{"item", {"310000000000000203"}}}}};
    const Json second = {{"collocation", {{"item", {"310000000000000702"}}}}};
    ASSERT_EQ(Post(std::string(kOutfits) + "savev2", first).code, 0);
    ASSERT_EQ(Post(std::string(kOutfits) + "savev2", first).code, 0);
    {
        Phone again({.pack = PACK_FOLDER, .serverData = TempFolder() / "server"});
        Json update = second;
        update["collocation_id"] = "uc_1";
        EXPECT_EQ(Post(again, std::string(kOutfits) + "updatev2", update).code, 0);
        // Numbering goes on from the kept outfits: after uc_1 and uc_2 comes uc_3, where a counter
        // that began anew would give uc_1 again.
        EXPECT_EQ(Post(again, std::string(kOutfits) + "savev2", first).result,
                  (Json{{"collocation_id", "uc_3"}}));
    }
    Phone third({.pack = PACK_FOLDER, .serverData = TempFolder() / "server"});
    const Json& saved = third.Sample("outfits")["saved"];
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[0]["collocation_id"], "uc_1");
    // The update replaced the outfit in its place, so the order of saving holds and its neighbour
    // is untouched.
    EXPECT_EQ(saved[0]["collocation"], second["collocation"]);
    EXPECT_EQ(saved[1]["collocation"], first["collocation"]);
    EXPECT_EQ(saved[2]["collocation_id"], "uc_3");
}

}  // namespace
}  // namespace host
