/*
 * Runs web requests against a local server that serves the test's temporary folder, so bodies,
 * errors and saved files can be compared with known content. Simple cases send a request and await
 * its response. The concurrent case starts transfers itself, aborts some and waits on them from
 * several threads. The last case restarts the engine with requests still under way.
 */
#include "engine/platform/web_request.h"

#include <thread>

#include "support/engine_test.h"
#include "support/web/web_server.h"

namespace engine {
namespace {

using testing::HasSubstr;

class WebRequestTest : public test::EngineTest {
protected:
    // Runs after `server` is constructed, so the file appears in a folder that is already being
    // served.
    WebRequestTest() { WriteFileAtomically(TempFolder() / "a.txt", "0123456789"); }

    test::WebServer server{TempFolder()};
};

TEST_F(WebRequestTest, GetsAndPosts) {
    EXPECT_EQ(Await(SendWebRequest({.url = server.Url("/a.txt")})).body, "0123456789");

    const WebResponse posted = Await(SendWebRequest({.url = server.Url("/upload"),
                                                     .method = "POST",
                                                     .headers = {{"file_name", "a\r\nX: b|"}},
                                                     .body = EscapeUrl("1 & 2")}));
    EXPECT_EQ(posted.status, 200);
    // The server answers with the header's value followed by the body. The line break is gone from
    // the value, so "X: b|" stays part of it and can't become a header of its own.
    EXPECT_EQ(posted.body, "aX: b|1%20%26%202");
}

TEST_F(WebRequestTest, FailuresSayWhy) {
    const auto errorOf = [&](WebRequest request) { return Await(SendWebRequest(request)).error; };
    EXPECT_EQ(errorOf({.url = server.Url("/none")}), "HTTP status 404");
    // The file holds ten bytes, one more than allowed.
    EXPECT_THAT(errorOf({.url = server.Url("/a.txt"), .maxBytes = 9}), HasSubstr("longer than 9"));
    EXPECT_THAT(errorOf({.url = "file://" + (TempFolder() / "a.txt").string()}), HasSubstr("file"));
    EXPECT_NE(errorOf({.url = "http://127.0.0.1:1/"}), "");
    // Four of ten bytes arrive. A body cut short has to be reported as an error, not handed over
    // as a shorter file.
    server.CutNextAfter(4);
    EXPECT_NE(errorOf({.url = server.Url("/a.txt")}), "");
}

// The main thread hands the network thread many transfers at once through its inbox, aborts some,
// and watches their progress, while other threads block on their ends.
TEST_F(WebRequestTest, ManyTransfersAtOnceEachEndOnceDoneOrAborted) {
    const std::string big(1 << 18, 'b');
    WriteFileAtomically(TempFolder() / "big.bin", big);
    std::vector<Ref<WebTransfer>> transfers;
    for (int index = 0; index < 48; ++index) {
        WebRequest request{.url = server.Url(index % 2 ? "/big.bin" : "/a.txt")};
        // Indices 1, 5, 9 and so on are odd, so what is saved to disk is always the big file.
        if (index % 4 == 1) request.saveTo = TempFolder() / fmt::format("saved/{}.bin", index);
        transfers.push_back(WebTransfer::Start(std::move(request)));
        if (index % 3 == 0) transfers.back()->Abort();
    }
    std::vector<std::jthread> waiters;
    for (int index = 0; index < 4; ++index) {
        waiters.emplace_back([&transfers, index] {
            // Each thread takes every fourth transfer: thread 1 waits for 1, 5, 9 up to 45.
            for (std::size_t each = index; each < transfers.size(); each += 4) {
                transfers[each]->Wait();
            }
        });
    }
    while (!std::ranges::all_of(transfers, &WebTransfer::IsDone)) {
        for (const auto& transfer : transfers) EXPECT_LE(transfer->DownloadedBytes(), big.size());
    }
    // Destroying the threads joins them, so no waiter still reads `transfers` below.
    waiters.clear();

    for (int index = 0; index < std::ssize(transfers); ++index) {
        const WebResponse& response = transfers[index]->Wait();
        // An abort races with the transfer. One that finished first is a full success and goes
        // through the same checks as the rest.
        if (index % 3 == 0 && !response.Ok()) {
            EXPECT_EQ(response.error, "the request was aborted") << index;
            continue;
        }
        ASSERT_TRUE(response.Ok()) << index << ": " << response.error;
        const std::string expected = index % 2 ? big : "0123456789";
        if (index % 4 == 1) {
            EXPECT_EQ(ReadFile(TempFolder() / fmt::format("saved/{}.bin", index)), expected);
        } else {
            EXPECT_EQ(response.body, expected) << index;
        }
    }
}

TEST_F(WebRequestTest, StoppingEndsTransfersUnderWay) {
    const auto transfer = WebTransfer::Start({.url = server.Url("/a.txt")});
    // Nobody keeps this result, so the restart also meets a request without an owner.
    SendWebRequest({.url = server.Url("/a.txt")});
    Restart();
    EXPECT_TRUE(transfer->IsDone());
}

}  // namespace
}  // namespace engine
