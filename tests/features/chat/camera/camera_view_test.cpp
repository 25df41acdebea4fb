#include "features/chat/camera/camera_view.h"

#include "engine/render/camera.h"
#include "entity/entity.h"
#include "features/chat/camera/camera_scene_view.h"
#include "features/chat/components.h"
#include "features/chat/states/chat_builder.h"
#include "features/chat/states/chat_states.h"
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

/// What the chat camera draws while the chat opens: the waiting ground alone, until the background
/// and the pair are there to show at once.
class ChatStageTest : public test::ChatTest {
protected:
    static Ref<engine::Camera> Lens() {
        return Chat()->GetContext<ChatIMSceneContext>()->ChatImCameraSceneView()->controlCamera;
    }
    static bool Draws(std::string_view layer) {
        return Lens()->cullingMask.Has(engine::NameToLayer(layer));
    }
    static Ref<ChatIMCameraViewComponent> View() {
        return Child("ChatIMCameraCObject")->GetView<ChatIMCameraViewComponent>();
    }
};

TEST_F(ChatStageTest, TheStageShowsWithThePairAsTheyStartToWalkIn) {
    Hold();
    OpenChat();
    RunSeconds(3);
    // No start record, so neither background nor pair: only the waiting ground, for good.
    EXPECT_FALSE(View()->StageShown());
    EXPECT_TRUE(Draws(ChatIMCameraViewComponent::kWaitingLayer));
    EXPECT_FALSE(Draws("Default"));
    EXPECT_FALSE(Draws("Player"));

    Service("StartPrivateChat", StartRecord("10002"));
    bool shownEarly = false;
    ASSERT_TRUE(RunUntil([&] {
        const auto enter = Chat()->GetComp<ChatIMEnterAnimatonDataComponent>()->Value();
        if (enter == ChatIMEnterAnimationState::NONE && View()->StageShown()) shownEarly = true;
        return View()->StageShown();
    }));
    EXPECT_FALSE(shownEarly);
    // Within the first frames of the walk-in, with everything the scene draws but the ground.
    EXPECT_TRUE(Chat()->IsInState<ChatIMEnterAnimState>());
    EXPECT_TRUE(Draws("Default"));
    EXPECT_TRUE(Draws("Player"));
    EXPECT_FALSE(Draws(ChatIMCameraViewComponent::kWaitingLayer));
}

TEST_F(ChatStageTest, WithNeitherBackgroundNorPairTheStageShowsOverTheGroundAfterTwoSeconds) {
    // The friend's record is late and 10004 has no background.
    phone.Delay("FriendService/getFriendInfo", 6);
    Hold();
    OpenChat();
    Service("StartPrivateChat", StartRecord("10004"));
    RunSeconds(1.8);
    EXPECT_FALSE(View()->StageShown());
    RunSeconds(0.4);
    ASSERT_TRUE(View()->StageShown());
    // Without its background the stage keeps the ground under it, so that it is not blank.
    EXPECT_TRUE(Draws("Default"));
    EXPECT_TRUE(Draws(ChatIMCameraViewComponent::kWaitingLayer));
}

TEST_F(ChatStageTest, ThePauseGivesTheSceneCameraBackItsOwnLayers) {
    OpenChat();
    const auto lens = Lens();
    ASSERT_FALSE(View()->StageShown());
    const auto waiting = lens->cullingMask;
    Open("Empty");
    EXPECT_NE(lens->cullingMask, waiting);
    EXPECT_TRUE(lens->cullingMask.Has(engine::NameToLayer("Default")));
}

// A load that never ends keeps the stage from the screen for two seconds at most, even when the
// other never ends either.
TEST(ChatStageGateTest, OpensOnceBothHaveComeOrAfterTwoSeconds) {
    struct Case {
        bool background;
        bool pair;
        float seconds;  // Of frames of 1/30 s.
        bool open;
    };
    for (const Case& c :
         {Case{false, false, 1.9f, false}, Case{false, false, 2.05f, true},
          Case{true, true, 0, true}, Case{true, false, 1.9f, false}, Case{true, false, 2.05f, true},
          Case{false, true, 1.9f, false}, Case{false, true, 2.05f, true}}) {
        ChatIMStageGate gate;
        bool open = gate.Open(c.background, c.pair, 0);
        for (float t = 0; t < c.seconds; t += 1 / 30.0f)
            open = gate.Open(c.background, c.pair, 1 / 30.0f);
        EXPECT_EQ(open, c.open) << c.background << c.pair << " after " << c.seconds << " s";
    }
    ChatIMStageGate gate;
    ASSERT_TRUE(gate.Open(true, true, 0));
    EXPECT_TRUE(gate.Open(false, false, 0));  // Once open, it stays so.
}

}  // namespace
}  // namespace diorama
