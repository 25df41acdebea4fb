/*
 * Follows the two avatars of a private chat: the walk-in along x, hiding by a page parameter, the
 * placement beside a one-seat prop and the length of a replay. The user's avatar belongs on the
 * right and the friend's on the left, and each side has its own traps, the places that an avatar
 * is parented to in turn. The walk-in is watched in the running chat, while the placement tests
 * hand plain nodes to the scene view manager and the replay test builds an object of its own.
 */
#include "features/chat/avatars/avatar_view.h"

#include "catalog/pavra_schema.pb.h"
#include "engine/scene/scene.h"
#include "entity/entity.h"
#include "features/chat/avatars/avatar_components.h"
#include "features/chat/avatars/avatar_scene_views.h"
#include "features/chat/states/chat_builder.h"
#include "features/chat/states/chat_states.h"
#include "support/chat/chat_test.h"

namespace diorama {
namespace {

class ChatAvatarTest : public test::ChatTest {
protected:
    static Ref<ChatIMAvatarSceneViewMgr> Traps() {
        return Chat()->GetContext<ChatIMSceneContext>()->ChatImAvatarSceneViewMgr();
    }
    // Returns the node that is the avatar's parent while it stands in that trap.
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
    // This is the share of the way covered, whichever way x runs. A quartic ease-out at half its
    // time gives 1 - 0.5^4 = 0.9375, so the bounds 0.7 and 1 leave some room for the frame at
    // which it is read.
    const float part = (pal->Transform()->Position().x - from) / (to - from);
    EXPECT_GT(part, 0.7f);
    EXPECT_LT(part, 1.0f);
    ASSERT_TRUE(UntilChatting());
    EXPECT_EQ(me->Transform()->Parent(), HumanOf(PrivateTrapType::Default, PrivateTrapSide::Right));
    EXPECT_EQ(pal->Transform()->Parent(), HumanOf(PrivateTrapType::Default, PrivateTrapSide::Left));
    // An avatar has arrived when it hangs under the Default trap with no offset left.
    EXPECT_EQ(pal->Transform()->LocalPosition(), Vector3(0));
    EXPECT_TRUE(me->GetComp<ChatIMAvatarMoveXDataComponent>()->Value());
}

TEST_F(ChatAvatarTest, AvatarsHiddenByTheParametersAreBuiltHidden) {
    // The value 1 hides the avatars here, as the checks below show.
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
    // The first two are the turns in degrees that the row gives, the last two those that must come
    // out. A turn of 0 counts as none given, so the first case gets the defaults 200 and 160,
    // while the second keeps its 90 and -30. The offsets are used as they are, as the x of the
    // placed avatar.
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
            // A quaternion and its negative are the same rotation, so the absolute dot product is
            // compared; it is 1 when the two agree.
            EXPECT_NEAR(std::abs(glm::dot(node->LocalRotation(), expected)), 1, 1e-5);
            // The leg began at (10, 20, 30), and the placement has to set it straight.
            EXPECT_NEAR(glm::length(child->LocalEulerAngles()), 0, 1e-4);
            node->Destroy();
        }
    }
}

// A seat whose row has no placement beside it, or no row at all: the avatar stays where it stands,
// and only the seat's statics are set straight.
TEST_F(ChatAvatarTest, BesideASeatWithoutAPlacementAnAvatarStaysWhereItStands) {
    OpenChat();
    ASSERT_TRUE(UntilChatting());
    const ::Asset::Prop bare;
    // The cast gives both entries one type, without which the loop could not deduce the type of
    // its list.
    for (const ::Asset::Prop* row : {&bare, static_cast<const ::Asset::Prop*>(nullptr)}) {
        SCOPED_TRACE(row ? "no placement" : "no row");
        const auto trap = engine::Node::Create("Trap");
        const auto node = engine::Node::Create("Avatar", trap);
        node->SetLocalPosition({1.5f, 0, 2});
        node->SetLocalEulerAngles({0, 45, 0});
        // Here Statics hangs right under the avatar, while in the test above a Seat lies between
        // them. The leg must be found at both depths.
        const auto leg = engine::Node::Create("Leg", engine::Node::Create("Statics", node));
        leg->SetLocalEulerAngles(Vector3(10, 20, 30));
        Traps()->SetPropPosRight(row, node);
        EXPECT_EQ(node->Parent(), trap);
        EXPECT_EQ(node->LocalPosition(), Vector3(1.5f, 0, 2));
        EXPECT_NEAR(node->LocalEulerAngles().y, 45, 1e-3);
        EXPECT_NEAR(glm::length(leg->LocalEulerAngles()), 0, 1e-4);
        trap->Destroy();
    }
}

// A replay ends after its animation, but never before 2 s nor after 5 s: a short pose, a long one,
// and a shared prop's clip of 3.5 s.
TEST_F(ChatAvatarTest, AReplayEndsAfterItsAnimationHeldToTwoToFiveSeconds) {
    const struct {
        double played;
        double ends;
    } cases[] = {{1, 2}, {9, 5}, {3.5, 3.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.played);
        const auto avatar = CSO::Create("Replaying");
        const auto flag = avatar->AddComp<ChatIMAvatarReplayDataComponent>();
        const auto view = avatar->AddView<ChatIMAvatarPlayEndRecoverViewComponent>();
        avatar->Active(true);
        // The flag is raised before the countdown starts, since its fall is what the loop below
        // waits for.
        flag->SetValue(ChatResType::Pose, true);
        engine::RoutineHandle wait;
        CountDownToLive(*view, avatar, c.played, wait);
        // The loop gives up at 8 s, past the longest end of 5 s, so a replay that never ends fails
        // the check below instead of hanging the test.
        double seconds = 0;
        while (flag->Value() && seconds < 8) RunFrames(1), seconds += kFrameSeconds;
        // Time is counted in whole frames, so the end may be seen up to one frame off.
        EXPECT_NEAR(seconds, c.ends, kFrameSeconds + 1e-6);
        EXPECT_EQ(flag->ResType, ChatResType::NONE);
        avatar->Destroy();
    }
}

}  // namespace
}  // namespace diorama
