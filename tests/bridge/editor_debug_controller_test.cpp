/*
 * Sends a native call through EditorDebugController to a local HTTP server that plays the debug
 * server. The first frame gets an unreadable answer, and the test checks that this is logged and
 * that a later call still succeeds.
 */
#include "bridge/editor_debug_controller.h"

#include <httplib.h>
#include <unistd.h>

#include <thread>

#include "bridge/native_manager.h"
#include "support/host/host_test.h"

namespace diorama {
namespace {

using EditorDebugControllerTest = test::HostTest;

TEST_F(EditorDebugControllerTest, RelaysFramesThroughTheDebugServerAndOutlivesABadAnswer) {
    // The port is fixed, so each process takes a loopback address of its own.
    const std::string ip = fmt::format("127.1.{}.{}", getpid() >> 8 & 0xFF, getpid() & 0xFF);
    httplib::Server server;
    server.Post("/UnityCall", [](const httplib::Request& request, httplib::Response& response) {
        std::vector<std::string> replies;
        // The body is a URL-encoded JSON array of frames. Passing false keeps each plus sign as it
        // is.
        for (const Json& frame : ParseJson(httplib::detail::decode_url(request.body, false))) {
            if (frame["seq"] == "1") return response.set_content("garbled", "text/plain");
            replies.push_back(WriteFrames(FrameType::Response, TextOf(frame["seq"]),
                                          {{"code", 0}, {"result", "from afar"}})[0]);
        }
        response.set_content(fmt::format("[{}]", fmt::join(replies, ",")), "text/plain");
    });
    ASSERT_TRUE(server.bind_to_port(ip, 8801));
    // Declared after the server, so it is joined before the server is destroyed. The join ends
    // only because stop is called at the end of the test.
    const std::jthread serving([&] { server.listen_after_bind(); });
    const auto runUntil = [&](const std::function<bool()>& done) {
        // The server answers in real time on another thread, so each check sleeps a little instead
        // of using up its tries at once.
        return RunUntil(
            [&] { return std::this_thread::sleep_for(std::chrono::milliseconds(5)), done(); },
            4000);
    };

    const auto node = engine::Node::Create();
    // The node stays inactive until the address and the debug flag are set, so that the controller
    // does not start without them.
    node->SetActive(false);
    const auto controller = node->AddComponent<EditorDebugController>();
    controller->ip = ip;
    controller->isDebug = true;
    node->SetActive(true);

    NativeManager::Init();
    EXPECT_TRUE(runUntil([&] { return !Logged().empty(); }));
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::StartsWith("Tunnel parse error:")));
    const auto call = NativeManager::SendNativeService(HostApi::BasicService::kGetAppInfo);
    EXPECT_TRUE(runUntil([&] { return call->IsDone(); }));
    EXPECT_EQ(call->Result(), "from afar");
    // Nothing took the ordinary way to the host; the whole exchange went through the server.
    EXPECT_THAT(host->frames, testing::IsEmpty());
    server.stop();
}

}  // namespace
}  // namespace diorama
