#include "features/chat/scene/chat_view.h"

#include "avatar/model/actor.h"
#include "chat_support/chat_test.h"
#include "entity/entity.h"
#include "features/chat/avatars/avatar_view.h"
#include "features/chat/background/background_view.h"
#include "features/chat/camera/camera_scene_view.h"
#include "features/chat/components.h"
#include "features/chat/states/chat_builder.h"

namespace diorama {
namespace {

class ChatCentringTest : public test::ChatTest {
protected:
    /// Moves the avatar sideways until its head point is at `x`.
    static void PutHeadAt(const char* avatar, float x) {
        const auto view = Child(avatar)->GetView<ChatIMAvatarViewComponent>();
        const auto head = view->GetActor()->GetHeadPoint();
        const auto root = Child(avatar)->Transform();
        root->SetPosition(root->Position() + Vector3(x - head->Position().x, 0, 0));
    }

    static Ref<engine::Camera> Camera() {
        return Chat()->GetContext<ChatIMSceneContext>()->ChatImCameraSceneView()->controlCamera;
    }
};

TEST_F(ChatCentringTest, TheCameraAndTheBackgroundCentreOnTheHeadsAndKeepItForLaterFramings) {
    OpenChat();
    ASSERT_TRUE(UntilChatting());
    const auto background =
        Child("ChatIMBackgroundCObject")->GetView<ChatIMBackgroundViewComponent>();
    ASSERT_TRUE(RunUntil([&] { return background->CurrentBackground() != nullptr; }));
    RunSeconds(0.5);
    PutHeadAt("PrivateChatAvatarFriend", -0.6f);
    PutHeadAt("PrivateChatAvatarMe", 1.0f);
    Chat()->GetComp<ChatIMCameraCenterDataComponent>()->Raise();
    RunFrames(2);
    EXPECT_NEAR(Camera()->GetNode()->Position().x, 0.2f, 1e-4);
    EXPECT_NEAR(background->CurrentBackground()->Position().x, 0.2f, 1e-4);

    const auto hearts = [&] { return phone.journal.Find({{"message", "showOpenHeart"}}).size(); };
    const std::size_t before = hearts();
    Do("framing", {{"type", 1}});
    ASSERT_TRUE(RunUntil([&] { return hearts() > before; }));
    const Vector3 at = Camera()->GetNode()->Position();
    EXPECT_NEAR(at.x, 0.2f, 1e-4);
    EXPECT_NEAR(at.y, 2.85f, 1e-4);
    EXPECT_NEAR(at.z, -6.0f, 1e-4);
    EXPECT_NEAR(Camera()->orthographicSize, 4.8f, 1e-4);
}

}  // namespace
}  // namespace diorama
