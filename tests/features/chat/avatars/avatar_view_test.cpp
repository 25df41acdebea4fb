#include "features/chat/avatars/avatar_view.h"

#include "catalog/pavra_schema.pb.h"
#include "support/chat/chat_test.h"
#include "engine/scene/scene.h"
#include "entity/entity.h"
#include "features/chat/avatars/avatar_components.h"
#include "features/chat/avatars/avatar_scene_views.h"
#include "features/chat/states/chat_builder.h"
#include "features/chat/states/chat_states.h"

namespace diorama {
namespace {

class ChatAvatarTest : public test::ChatTest {
protected:
    static Ref<ChatIMAvatarSceneViewMgr> Traps() {
        return Chat()->GetContext<ChatIMSceneContext>()->ChatImAvatarSceneViewMgr();
    }
    static Ref<engine::Node> HumanOf(PrivateTrapType type, PrivateTrapSide side) {
        return Traps()->GetTrap(type, side)->humanObj;
    }
};

TEST_F(ChatAvatarTest, EachAvatarWaitsOnItsSideAndWalksAlongXToItsPlace) {
    Hold();
    OpenChat();
    Service("StartPrivateChat", StartRecord("10002"));
    ASSERT_TRUE(RunUntil([] { return Chat()->IsInState<ChatIMEnterAnimState>(); }));
    const auto me = Child("PrivateChatAvatarMe");
    const auto pal = Child("PrivateChatAvatarFriend");
    EXPECT_EQ(me->GetComp<ChatIMAvatarSideDataComponent>()->Value(), PrivateTrapSide::Right);
    EXPECT_EQ(pal->GetComp<ChatIMAvatarSideDataComponent>()->Value(), PrivateTrapSide::Left);
    EXPECT_EQ(me->Transform()->Parent(), HumanOf(PrivateTrapType::Init, PrivateTrapSide::Right));
    EXPECT_EQ(pal->Transform()->Parent(), HumanOf(PrivateTrapType::Init, PrivateTrapSide::Left));

    const float from = pal->Transform()->Position().x;
    const float to =
        Traps()->GetTrap(PrivateTrapType::Default, PrivateTrapSide::Left)->GetNode()->Position().x;
    RunFrames(5);  // Half way, on a quartic ease-out, is most of the way.
    const float part = (pal->Transform()->Position().x - from) / (to - from);
    EXPECT_GT(part, 0.7f);
    EXPECT_LT(part, 1.0f);
    ASSERT_TRUE(UntilChatting());
    EXPECT_EQ(me->Transform()->Parent(), HumanOf(PrivateTrapType::Default, PrivateTrapSide::Right));
    EXPECT_EQ(pal->Transform()->Parent(), HumanOf(PrivateTrapType::Default, PrivateTrapSide::Left));
    EXPECT_EQ(pal->Transform()->LocalPosition(), Vector3(0));
    EXPECT_TRUE(me->GetComp<ChatIMAvatarMoveXDataComponent>()->Value());
}

TEST_F(ChatAvatarTest, AvatarsHiddenByTheParametersAreBuiltHidden) {
    OpenChat(PageParams(/*isShowAvatar=*/1));
    ASSERT_TRUE(UntilChatting());
    for (const char* name : {"PrivateChatAvatarMe", "PrivateChatAvatarFriend"}) {
        EXPECT_FALSE(Child(name)->GetComp<ChatIMAvatarVisibleDataComponent>()->Value()) << name;
        EXPECT_FALSE(Child(name)->Transform()->ActiveSelf()) << name;
    }
}

TEST_F(ChatAvatarTest, BesideAOneSeatPropAnAvatarTurnsByTheRowOrByDefault) {
    OpenChat();
    ASSERT_TRUE(UntilChatting());
    const struct {
        int right, left;
        float offsetR, offsetL;
        float turnRight, turnLeft;
    } cases[] = {{0, 0, 0.4f, -0.4f, 200, 160}, {90, -30, 0.7f, -0.2f, 90, -30}};
    for (const auto& each : cases) {
        ::Asset::Prop row;
        row.mutable_prop_im_info()->set_diretionr(each.right);
        row.mutable_prop_im_info()->set_diretionl(each.left);
        row.mutable_prop_im_info()->set_offsetr(each.offsetR);
        row.mutable_prop_im_info()->set_offsetl(each.offsetL);
        for (const bool right : {true, false}) {
            const auto node = engine::Node::Create("Avatar");
            const auto statics =
                engine::Node::Create("Statics", engine::Node::Create("Seat", node));
            const auto child = engine::Node::Create("Leg", statics);
            child->SetLocalEulerAngles(Vector3(10, 20, 30));
            right ? Traps()->SetPropPosRight(&row, node) : Traps()->SetPropPosLeft(&row, node);
            EXPECT_EQ(node->Parent(), Traps()->activeTimelineRoot);
            EXPECT_NEAR(node->Position().x, right ? each.offsetR : each.offsetL, 1e-5);
            const Quaternion expected =
                FromEuler(Vector3(0, right ? each.turnRight : each.turnLeft, 0));
            EXPECT_NEAR(std::abs(glm::dot(node->LocalRotation(), expected)), 1, 1e-5);
            EXPECT_NEAR(glm::length(child->LocalEulerAngles()), 0, 1e-4);
            node->Destroy();
        }
    }
}

}  // namespace
}  // namespace diorama
