/*
 * Calls the decoration services straight through their handlers and checks what the server keeps
 * of rooms and samples. Every call goes through Ask, which finds the handler by its full path and
 * returns the one reply. Restarts are played by opening another phone on the same server folder.
 */
#include <gtest/gtest.h>

#include "host/peer/call.h"
#include "host/peer/phone.h"
#include "support/base_test.h"

namespace host {
namespace {

constexpr char kZone[] = "api/proxy/userspace/zone/";

/// The server side of decorating, on a phone that keeps its data in a folder of its own.
class DecorationServerTest : public test::BaseTest {
protected:
    // TempFolder is shared within a test, so a second Open finds what the first phone kept.
    Phone Open() { return Phone({.pack = PACK_FOLDER, .serverData = TempFolder() / "server"}); }

    /// The reply of one call, as the library would get it.
    static Reply Ask(Phone& phone, const std::string& action, Json params,
                     const char* method = "POST") {
        const auto* handler = phone.services.Find(kZone + action);
        EXPECT_TRUE(handler) << action;
        // This code stays if no handler is found or none answers before Attempt returns. The
        // callbacks write to a local, so an answer must come within the call.
        Reply reply{.code = -999};
        if (!handler) return reply;
        phone.Attempt(
            kZone + action, [&](const Reply& r) { reply = r; },
            [&] {
                (*handler)({.name = kZone + action,
                            .params = std::move(params),
                            .options = {{"method", method}}},
                           [&](const Reply& r) { reply = r; });
            });
        return reply;
    }
};

TEST_F(DecorationServerTest, ASavedRoomIsThereAfterARestart) {
    Json room;
    {
        // The block ends the first phone before the next one opens, so the room can only come from
        // the folder.
        Phone phone = Open();
        room = Ask(phone, "get_space", {{"space_id", "10001"}}, "GET").result["space_info"];
        ASSERT_TRUE(room.is_object());
        room["sf_space"]["all_furniture_infos"] = Json::array();
        EXPECT_EQ(Ask(phone, "save_decoration", {{"space_info", room}}).code, 0);
        // Another user's room is not the signed-in user's to save.
        Json other = room;
        other["sf_space"]["space_id"] = "10002";
        EXPECT_EQ(Ask(phone, "save_decoration", {{"space_info", other}}).code, 30401);
    }
    Phone again = Open();
    const Reply reopened = Ask(again, "get_space", {{"space_id", "10001"}}, "GET");
    // An empty array differs from null, so a room that lost its furniture key would fail here too.
    EXPECT_EQ(reopened.result["space_info"]["sf_space"]["all_furniture_infos"], Json::array());
}

TEST_F(DecorationServerTest, SamplesAreKeptUpToTwentyAndCanBeRemoved) {
    Phone phone = Open();
    const Json info = {{"sf_space", {{"space_id", "10001"}}}};
    std::string first;
    for (int index = 0; index < 20; ++index) {
        const Reply saved =
            Ask(phone, "sample_save", {{"thumb_path", "t.png"}, {"sample_info", info}});
        ASSERT_EQ(saved.code, 0) << index;
        // Any sample would do for the removal below; the first is remembered.
        if (index == 0) first = saved.result["sample_id"];
    }
    EXPECT_NE(Ask(phone, "sample_save", {{"sample_info", info}}).code, 0);
    EXPECT_EQ(Ask(phone, "sample_detail", {{"sample_id", first}}, "GET").result["sample_info"],
              info);
    EXPECT_EQ(Ask(phone, "sample_del", {{"sample_id", first}}).code, 0);
    EXPECT_NE(Ask(phone, "sample_detail", {{"sample_id", first}}, "GET").code, 0);
    // Removing the same sample twice is an error, not a silent success.
    EXPECT_NE(Ask(phone, "sample_del", {{"sample_id", first}}).code, 0);
}

}  // namespace
}  // namespace host
