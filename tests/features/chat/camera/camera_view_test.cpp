#include "features/chat/camera/camera_view.h"

#include "entity/entity.h"
#include "features/chat/camera/camera_scene_view.h"
#include "features/chat/states/chat_builder.h"
#include "support/chat/chat_test.h"

namespace diorama {
namespace {

class ChatCameraTest : public test::ChatTest {
protected:
    ChatCameraTest() {
        OpenChat();
        EXPECT_TRUE(UntilChatting());
        RunSeconds(0.5);
    }

    static Ref<ChatIMCameraSceneView> SceneView() {
        return Chat()->GetContext<ChatIMSceneContext>()->ChatImCameraSceneView();
    }
    static Vector3 At() { return SceneView()->controlCamera->GetNode()->Position(); }

    std::size_t Hearts() { return phone.journal.Find({{"message", "showOpenHeart"}}).size(); }
};

TEST_F(ChatCameraTest, AFramingMovesAndZoomsInAQuarterSecondAndThenTellsTheHost) {
    const std::size_t before = Hearts();
    const host::Reply reply =
        Service("ChangePrivateChatCameraFov", {{"cameraParam", {{"cameraFovType", 1}}}});
    EXPECT_NEAR(reply.result.get<double>(), 0.32, 1e-6);
    RunFrames(4);
    EXPECT_GT(At().y, 2.85f);  // Still on its way.
    EXPECT_EQ(Hearts(), before);
    RunSeconds(0.3);
    EXPECT_NEAR(At().y, 2.85f, 1e-4);
    EXPECT_NEAR(At().z, -6.0f, 1e-4);
    EXPECT_NEAR(SceneView()->controlCamera->orthographicSize, 4.8f, 1e-4);
    ASSERT_EQ(Hearts(), before + 1);

    // The share of the screen above a point 2 units over the pair's anchor.
    const auto records = phone.journal.Find({{"message", "showOpenHeart"}});
    const double offset = records.back()["params"]["offset"].get<double>();
    EXPECT_NEAR(offset, SceneView()->GetActiveTimeLineRootTopCamereaPercent(), 1e-5);
    EXPECT_GT(offset, 0);
    EXPECT_LT(offset, 0.5);
}

TEST_F(ChatCameraTest, ASecondFramingDuringTheMoveEndsTheFirst) {
    const std::size_t before = Hearts();
    Service("ChangePrivateChatCameraFov", {{"cameraParam", {{"cameraFovType", 1}}}});
    RunFrames(4);
    ASSERT_LT(At().y, 4.59f);
    Service("ChangePrivateChatCameraFov", {{"cameraParam", {{"cameraFovType", 3}}}});
    // From where it stood, and up: it never goes back to where the first move began.
    float lowest = At().y;
    for (int frame = 0; frame < 15; ++frame) {
        RunFrames(1);
        EXPECT_LE(At().y, 4.59f + 1e-4f);
        lowest = std::min(lowest, At().y);
    }
    EXPECT_LT(lowest, 4.59f);
    EXPECT_NEAR(At().y, 4.59f, 1e-4);
    EXPECT_EQ(Hearts(), before + 1);
}

TEST_F(ChatCameraTest, TheSameFramingAgainIsAChangeToo) {
    const std::size_t before = Hearts();
    for (int i = 0; i < 2; ++i) {
        Service("ChangePrivateChatCameraFov", {{"cameraParam", {{"cameraFovType", 2}}}});
        RunSeconds(0.4);
    }
    EXPECT_EQ(Hearts(), before + 2);
    EXPECT_NEAR(At().y, 3.6f, 1e-4);
}

}  // namespace
}  // namespace diorama
