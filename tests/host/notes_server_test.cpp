/*
 * Posts, lists and marks notes through the handlers of a phone, then opens another phone on the
 * same server folder to see what was kept. Ask finds a handler by its name and returns its reply;
 * Post and Notes build on it for adding and for reading a room's texts. Each phone lives in a
 * scope of its own where the next one must start after it has gone, which is how a restart is
 * played.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "host/peer/call.h"
#include "host/peer/phone.h"
#include "support/base_test.h"

namespace host {
namespace {

constexpr char kFeed[] = "api/proxy/content-feed/";

/// The server side of the notes that visitors leave in a room.
class NotesServerTest : public test::BaseTest {
protected:
    // The server folder lies in the test's temporary folder, so phones opened within one test
    // share what is kept there.
    Phone Open() { return Phone({.pack = PACK_FOLDER, .serverData = TempFolder() / "server"}); }

    static Reply Ask(Phone& phone, const std::string& action, Json params) {
        const auto* handler = phone.services.Find(kFeed + action);
        EXPECT_TRUE(handler) << action;
        // A code that stays at -999 shows that no reply came, so a silent handler is not taken for
        // a success.
        Reply reply{.code = -999};
        if (!handler) return reply;
        // Both callbacks write to the same local by reference, so the reply has to arrive before
        // Ask returns. A handler that answered later would write to a variable that is gone.
        phone.Attempt(
            kFeed + action, [&](const Reply& r) { reply = r; },
            [&] {
                (*handler)({.name = kFeed + action,
                            .params = std::move(params),
                            .options = {{"method", "POST"}}},
                           [&](const Reply& r) { reply = r; });
            });
        return reply;
    }

    static Reply Post(Phone& phone, const std::string& text) {
        return Ask(
            phone, "content/add",
            {{"text", text}, {"content_type", 1}, {"space_id", "10002"}, {"bg_color", "#FFD6E0"}});
    }

    static std::vector<std::string> Notes(Phone& phone) {
        const Reply page =
            Ask(phone, "feed/query_list", {{"target_userid", "10002"}, {"page_size", 50}});
        EXPECT_TRUE(page.Ok()) << page.msg;
        std::vector<std::string> texts;
        for (const Json& note : page.result["records"]) texts.push_back(Text(note, "text"));
        return texts;
    }
};

TEST_F(NotesServerTest, TheNotesTheServerTookAreThereAfterARestart) {
    std::vector<std::string> notes;
    {
        Phone phone = Open();
        // The room may hold notes from the start, so the test counts from these and not from zero.
        const std::vector<std::string> before = Notes(phone);
        for (const char* text : {"你好呀", "房间好漂亮", "下次再来"}) {
            EXPECT_TRUE(Post(phone, text).Ok()) << text;
        }
        // A note that the review refuses is not kept either.
        EXPECT_EQ(Post(phone, "敏感").code, 20501);
        notes = Notes(phone);
        // Four posts, three more notes: the refused one is not listed. The newest comes first.
        ASSERT_EQ(notes.size(), before.size() + 3);
        EXPECT_EQ(notes.front(), "下次再来");
    }
    // What a run killed while it wrote the notes would leave; the next run removes it.
    const Path left = TempFolder() / "server" / "contents.json.new";
    std::ofstream(left) << "[{\"content_id\": \"n9";
    Phone again = Open();
    EXPECT_FALSE(exists(left));
    EXPECT_EQ(Notes(again), notes);
    // One more after the restart has an id of its own.
    const Reply more = Post(again, "又来了");
    ASSERT_TRUE(more.Ok());
    // The set drops repeats, so it is as large as the list of contents only if no two share an id.
    std::set<std::string> ids;
    for (const Json& content : again.Sample("contents")) ids.insert(Text(content, "content_id"));
    EXPECT_EQ(ids.size(), again.Sample("contents").size());
}

TEST_F(NotesServerTest, ANoteThatWasReadStaysReadAfterARestart) {
    const auto unread = [](Phone& phone) {
        const Reply page = Ask(phone, "feed/query_list",
                               {{"target_userid", "10001"}, {"page_size", 50}, {"unread", 1}});
        std::vector<std::string> ids;
        for (const Json& note : page.result["records"]) ids.push_back(Text(note, "content_id"));
        return ids;
    };
    std::vector<std::string> left;
    std::string opened;
    {
        Phone phone = Open();
        left = unread(phone);
        // Two are needed: one to read before the restart and another to read after it.
        ASSERT_GE(left.size(), 2u);
        opened = left.front();
        EXPECT_TRUE(Ask(phone, "content/set_read", {{"content_id_list", {opened}}}).Ok());
        // From here on, left is what should still be unread, kept in step by hand with each note
        // that is read.
        left.erase(left.begin());
        ASSERT_EQ(unread(phone), left);
    }
    Phone again = Open();
    EXPECT_EQ(unread(again), left);
    // One read again beside a new one after the restart is kept once.
    EXPECT_TRUE(Ask(again, "content/set_read", {{"content_id_list", {opened, left.front()}}}).Ok());
    left.erase(left.begin());
    Phone third = Open();
    EXPECT_EQ(unread(third), left);
    EXPECT_EQ(third.Sample("read_notes").size(), 2u);
}

}  // namespace
}  // namespace host
