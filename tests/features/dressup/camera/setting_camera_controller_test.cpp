/*
 * Broadcasts the host's messages and checks which framing the avatar's camera ends up in.
 * UserAvatarSettingCameraController is given the ScaleHelper by Init, listens between Enable and
 * Disable, and switches the mode on the helper's camera controller. It remembers the last look-at
 * target, which decides where leaving the full view leads.
 */
#include "features/dressup/camera/setting_camera_controller.h"

#include "engine/scene/node.h"
#include "features/dressup/camera/scale_helper.h"
#include "kit/messenger.h"
#include "kit/msg_type.h"
#include "support/engine_test.h"

namespace diorama {
namespace {

using LookMode = DressUpCameraController::LookMode;

class DressUpFramingTest : public test::EngineTest {
protected:
    DressUpFramingTest() {
        framing->Init(helper);
        framing->Enable();
    }
    // Messenger is reached through static calls, so a listener left on it could still be called in
    // a later test.
    ~DressUpFramingTest() override { framing->Disable(); }

    LookMode Mode() { return helper->CameraController()->CurrentMode(); }

    Ref<engine::Node> root = engine::Node::Create("avatar");
    Ref<ScaleHelper> helper = root->AddComponent<ScaleHelper>();
    Ref<UserAvatarSettingCameraController> framing = New<UserAvatarSettingCameraController>();
};

TEST_F(DressUpFramingTest, InitStandsTheAvatarInTheBodyFramingAtOnce) {
    EXPECT_NEAR(root->Position().y, 0.9f, 1e-5);
    EXPECT_NEAR(root->EulerAngles().y, 180, 1e-3);
}

TEST_F(DressUpFramingTest, FullScreenReturnsToTheFramingTheHostLastChose) {
    Messenger::Broadcast<std::string>(MsgType::FullScreenToBefore, "{}");
    EXPECT_EQ(Mode(), LookMode::BODY);  // Neither was chosen yet.

    Messenger::Broadcast<int>(MsgType::LookAtAvatar, 1);
    EXPECT_EQ(Mode(), LookMode::HEAD);
    Messenger::Broadcast<std::string>(MsgType::FullScreen, "{}");
    EXPECT_EQ(Mode(), LookMode::FULL);
    // The full view does not overwrite the remembered target, so leaving it can go back to the
    // head framing.
    EXPECT_EQ(framing->currentLookAt, 1);
    RunSeconds(2);
    EXPECT_NEAR(root->LocalScale().x, 1.6f, 1e-3);
    EXPECT_NEAR(root->Position().y, -1.03f, 1e-3);
    Messenger::Broadcast<std::string>(MsgType::FullScreenToBefore, "{}");
    EXPECT_EQ(Mode(), LookMode::HEAD);

    // Any other target switches nothing, and then nothing comes back from the full view.
    Messenger::Broadcast<int>(MsgType::LookAtAvatar, 2);
    // The 2 is remembered although it has no framing, so it replaces the 1. FullScreenToBefore
    // then finds nothing to return to, and the mode stays FULL.
    EXPECT_EQ(framing->currentLookAt, 2);
    Messenger::Broadcast<std::string>(MsgType::FullScreen, "{}");
    Messenger::Broadcast<std::string>(MsgType::FullScreenToBefore, "{}");
    EXPECT_EQ(Mode(), LookMode::FULL);
}

TEST_F(DressUpFramingTest, DisableStopsListening) {
    framing->Disable();
    Messenger::Broadcast<int>(MsgType::LookAtAvatar, 1);
    // The same message selects HEAD while the controller listens, so BODY shows that it was not
    // received.
    EXPECT_EQ(Mode(), LookMode::BODY);
    // Listens again so that the Disable in the fixture's destructor has its Enable.
    framing->Enable();
}

}  // namespace
}  // namespace diorama
