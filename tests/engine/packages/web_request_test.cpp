#include "engine/platform/web_request.h"

#include "support/engine_test.h"
#include "support/web/web_server.h"

namespace engine {
namespace {

using testing::HasSubstr;

class WebRequestTest : public test::EngineTest {
protected:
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
    EXPECT_EQ(posted.body, "aX: b|1%20%26%202");
}

TEST_F(WebRequestTest, FailuresSayWhy) {
    const auto errorOf = [&](WebRequest request) { return Await(SendWebRequest(request)).error; };
    EXPECT_EQ(errorOf({.url = server.Url("/none")}), "HTTP status 404");
    EXPECT_THAT(errorOf({.url = server.Url("/a.txt"), .maxBytes = 9}), HasSubstr("longer than 9"));
    EXPECT_THAT(errorOf({.url = "file://" + (TempFolder() / "a.txt").string()}), HasSubstr("file"));
    EXPECT_NE(errorOf({.url = "http://127.0.0.1:1/"}), "");
    server.CutNextAfter(4);
    EXPECT_NE(errorOf({.url = server.Url("/a.txt")}), "");
}

TEST_F(WebRequestTest, StoppingEndsTransfersUnderWay) {
    const auto transfer = WebTransfer::Start({.url = server.Url("/a.txt")});
    SendWebRequest({.url = server.Url("/a.txt")});
    Restart();
    EXPECT_TRUE(transfer->IsDone());
}

}  // namespace
}  // namespace engine
