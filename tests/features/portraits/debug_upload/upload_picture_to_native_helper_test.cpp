/*
 * Uploads three pictures to a local HTTP server and checks what is posted and how the response
 * bean changes. The server runs on its own thread while the upload routine advances with the
 * test's frames. Each path in the bean is replaced by the address that the server returns, except
 * where the upload fails.
 */
#include "features/portraits/debug_upload/upload_picture_to_native_helper.h"

#include <httplib.h>
#include <unistd.h>

#include <thread>

#include "base/digest.h"
#include "bridge/editor_debug_controller.h"
#include "engine/scene/routine_runner.h"
#include "support/host/host_test.h"

namespace diorama {
namespace {

using UploadPictureToNativeHelperTest = test::HostTest;

TEST_F(UploadPictureToNativeHelperTest, PostsEachPictureInTurnAndTakesTheServersAddress) {
    // The port is fixed, so each process takes a loopback address of its own.
    const std::string ip = fmt::format("127.2.{}.{}", getpid() >> 8 & 0xFF, getpid() & 0xFF);
    std::vector<Json> posted;
    // The handler runs on the server's threads, so the list is filled under a lock.
    std::mutex mutex;
    httplib::Server server;
    server.Post("/uploadFiles", [&](const httplib::Request& request, httplib::Response& response) {
        const std::scoped_lock lock(mutex);
        const std::string name = request.get_header_value("file_name");
        posted.push_back({{"name", name},
                          {"path", request.get_header_value("file_path")},
                          {"type", request.get_header_value("Content-Type")},
                          {"body", DecodeBase64(request.body)}});
        // The request is recorded before the failure, so the head picture still counts as posted.
        // The comma with void() lets the handler return from the same statement.
        if (name.starts_with("Sprite_head")) return response.status = 500, void();
        response.set_content(fmt::format(R"({{"code": 0, "result": "http://debug/{}"}})", name),
                             "text/plain");
    });
    // Bound before the thread starts, so a failure to bind ends the test here and the upload
    // cannot come before the socket exists.
    ASSERT_TRUE(server.bind_to_port(ip, 8801));
    const std::jthread serving([&] { server.listen_after_bind(); });

    const auto node = engine::Node::Create();
    node->SetActive(false);
    // The address is set while the node is inactive, so the component has it when it is activated.
    node->AddComponent<EditorDebugController>()->ip = ip;
    node->SetActive(true);

    const auto response = New<SnapshotResponseBean>();
    const auto write = [&](std::string name) {
        const Path file = TempFolder() / name;
        WriteFileAtomically(file, "picture " + name);
        return file.string();
    };
    // Written in another order than the one expected below, where the pose comes first and the toy
    // card last.
    response->toy_card_path = write("Sprite_toy_card_a_Pose1.png");
    response->head_path = write("Sprite_head_1.png");
    response->a_pose_path = write("Sprite_a_pose_1.png");
    // Copied now, because the upload changes the bean in place.
    const std::string head = *response->head_path;
    const auto result = New<ServiceResult>();
    bool called = false;
    const Task<> upload = engine::RunRoutine(UploadPictureToNativeHelper::UploadPictureToNative(
        result, response, [&] { called = true; }));
    ASSERT_TRUE(RunUntil([&] {
        // The server needs real time, which the simulated frames alone do not give it.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return upload.IsDone();
    }));
    // Makes listen_after_bind return, so that the jthread can join when it is destroyed.
    server.stop();

    ASSERT_EQ(posted.size(), 3u);
    EXPECT_EQ(posted[0]["name"], "Sprite_a_pose_1.png");
    EXPECT_EQ(posted[1]["name"], "Sprite_head_1.png");
    EXPECT_EQ(posted[2]["name"], "Sprite_toy_card_a_Pose1.png");
    EXPECT_EQ(posted[0]["body"], "picture Sprite_a_pose_1.png");
    EXPECT_EQ(posted[0]["path"], "Screenshot");
    EXPECT_EQ(posted[0]["type"], "text/plain");
    EXPECT_EQ(response->a_pose_path, "http://debug/Sprite_a_pose_1.png");
    EXPECT_EQ(response->head_path, head) << "a failed upload keeps the path";
    EXPECT_EQ(response->toy_card_path, "http://debug/Sprite_toy_card_a_Pose1.png");
    EXPECT_EQ(result->Value["a_pose_path"], "http://debug/Sprite_a_pose_1.png");
    EXPECT_TRUE(called);
}

}  // namespace
}  // namespace diorama
