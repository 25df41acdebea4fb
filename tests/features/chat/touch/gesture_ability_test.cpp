/*
 * Feeds touches into the engine's input and checks what the chat makes of them: taps open and
 * close indicators, and double taps poke. Points to touch are projected from the avatars through
 * the gesture receiver's own camera, so they match what the picking sees. Frames run between touch
 * phases, and a wait follows each gesture so that clicks are settled. Outcomes are read from the
 * open indicators, from the asset each avatar was told to play, and from the journal of calls to
 * the host.
 */
#include "features/chat/touch/gesture_ability.h"

#include "engine/input/input.h"
#include "engine/physics/colliders.h"
#include "engine/render/camera.h"
#include "entity/entity.h"
#include "features/chat/avatars/avatar_components.h"
#include "features/chat/states/chat_builder.h"
#include "features/chat/tips/avatar_indicate_tip.h"
#include "features/chat/tips/avatar_ui_ability.h"
#include "space/document/pick_tags.h"
#include "space/gestures/layer_helper.h"
#include "space/interaction/avatar_components.h"
#include "space/tips/ui_tips.h"
#include "support/chat/chat_test.h"

namespace diorama {
namespace {

constexpr char kMe[] = "PrivateChatAvatarMe";
constexpr char kFriend[] = "PrivateChatAvatarFriend";

class ChatGestureTest : public test::ChatTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartChatting());
        // Ends the chat's wait for stored actions, with none to play; the second that follows lets
        // the start settle before any touch.
        Service("PlayPrivateChatEvent", "[]");
        RunSeconds(1);
    }

    static Ref<engine::Camera> Camera() {
        return Chat()->GetAbility<ChatImGestureAbility>()->Receiver()->Camera();
    }
    /// Where the avatar's body shows, between its feet and its head.
    static Vector2 ScreenOf(const char* avatar) {
        const auto pos = Child(avatar)->GetComp<AvatarPosInfoComponent>();
        // Halfway between body and head, so that the projected point falls well inside the figure
        // and not on its edge.
        const Vector3 middle = (pos->GetBodyPosition() + pos->GetHeadPoint()) * 0.5f;
        return Vector2(Camera()->WorldToScreenPoint(middle));
    }
    // A fixed screen point that the tests rely on to miss both avatars.
    static Vector2 Ground() { return {540, 300}; }

    void Touch(engine::TouchPhase phase, const Vector2& at) {
        engine::Input::Deliver(0, phase, at);
        // Runs the frame loop after each phase, so that a press and its release are not handed
        // over together.
        RunFrames();
    }
    void Tap(const Vector2& at) {
        Touch(engine::TouchPhase::Began, at);
        Touch(engine::TouchPhase::Ended, at);
        RunSeconds(0.3);  // The click waits out the double-click window.
    }
    void DoubleTap(const Vector2& at) {
        // The two taps follow each other with no wait, which keeps the second inside the
        // double-click window; Tap's 0.3 s pause would split them into two clicks.
        Touch(engine::TouchPhase::Began, at);
        Touch(engine::TouchPhase::Ended, at);
        Touch(engine::TouchPhase::Began, at);
        Touch(engine::TouchPhase::Ended, at);
        RunSeconds(0.3);
    }

    static Ref<ChatIMAvatarUIAbility> Tips() { return Chat()->GetAbility<ChatIMAvatarUIAbility>(); }
    /// The user ids of the open indicators, in order.
    static std::vector<std::string> Open() {
        std::vector<std::string> ids;
        for (const auto& [uid, tip] : Tips()->AvatarIndicates()) ids.push_back(uid);
        return ids;
    }

    /// The asset the avatar was last told to play, which the test then forgets.
    static std::string Played(const char* avatar) {
        const auto state = Child(avatar)->GetComp<ChatIMAvatarAniStateDataComponent>();
        // Reads and clears in one step. A second call therefore returns an empty string unless the
        // avatar was told to play something in between, which is how the tests prove that nothing
        // played.
        return std::exchange(state->AssetId, "");
    }
    static constexpr char kFlinch[] = "320000000000000306";  // The asset of pid 603008.
};

TEST_F(ChatGestureTest, TapsOpenOneIndicatorAtATimeAndTheGroundClosesIt) {
    using Ids = std::vector<std::string>;
    Tap(ScreenOf(kFriend));
    ASSERT_EQ(Open(), Ids{"10002"});
    // Held past its closing, so that the test can check below that its node was destroyed.
    const auto tip = Tips()->AvatarIndicates().begin()->second;
    EXPECT_FALSE(tip->IsMe());
    EXPECT_TRUE(tip->viewRef->Other->ActiveSelf());
    EXPECT_FALSE(tip->viewRef->Self->ActiveSelf());

    // A second tap on the same avatar closes its indicator, where a tap on the other avatar
    // replaces it.
    Tap(ScreenOf(kFriend));
    EXPECT_EQ(Open(), Ids{});
    Tap(ScreenOf(kMe));
    ASSERT_EQ(Open(), Ids{"10001"});
    EXPECT_TRUE(Tips()->AvatarIndicates().begin()->second->viewRef->Self->ActiveSelf());
    Tap(ScreenOf(kFriend));
    EXPECT_EQ(Open(), Ids{"10002"});
    // Gives the closed tips' nodes time to go before the nodes themselves are counted.
    RunFrames(2);
    EXPECT_EQ(Chat()->GetContext<ChatIMTipContext>()->Tips2d()->GetAll().size(), 1u);
    EXPECT_TRUE(tip->GetNode()->Destroyed());
    Tap(Ground());
    EXPECT_EQ(Open(), Ids{});
}

TEST_F(ChatGestureTest, TheTipHangsOverTheHeadAndFollowsIt) {
    Tap(ScreenOf(kFriend));
    ASSERT_EQ(Open().size(), 1u);
    const auto tip = Tips()->AvatarIndicates().begin()->second;
    const auto pos = Child(kFriend)->GetComp<AvatarPosInfoComponent>();
    const auto at = [&] {
        return Vector2(Camera()->WorldToScreenPoint(tip->GetNode()->Position()));
    };
    // The reference point lies 0.7 above the head and is projected anew at each call, so it moves
    // along with the avatar.
    const auto over = [&] {
        return Vector2(Camera()->WorldToScreenPoint(pos->GetHeadPoint() + Vector3(0, 0.7f, 0)));
    };
    // It hangs straight over the head, risen clear of it where it would cover it, and keeps
    // that place as the avatar moves.
    const Vector2 offset = at() - over();
    EXPECT_NEAR(offset.x, 0, 2);
    EXPECT_GE(offset.y, -2);
    // Both points shift on the screen, but their difference must not: with an offset of (0, 30)
    // before the move, the one after it has to lie within 2 pixels of (0, 30).
    Child(kFriend)->Transform()->SetPosition(Child(kFriend)->Transform()->Position() +
                                             Vector3(0.5f, 0, 0));
    RunFrames(2);
    EXPECT_NEAR(glm::distance(at() - over(), offset), 0, 2);
}

TEST_F(ChatGestureTest, AHitWhoseTagNamesNoAvatarIsATapElsewhere) {
    Tap(ScreenOf(kFriend));
    ASSERT_EQ(Open().size(), 1u);
    // A stray collider on the player layer, between the camera and the friend.
    const auto stray = engine::Node::Create("Stray");
    stray->SetLayer(engine::NameToLayer(LayerHelper::PlayerLayerName));
    stray->AddComponent<engine::SphereCollider>()->radius = 0.5f;
    stray->AddComponent<BoxGetAvatar>()->Init("nobody");
    const auto pos = Child(kFriend)->GetComp<AvatarPosInfoComponent>();
    // Starts from the very point that ScreenOf projects and steps 1.5 back against the camera's
    // view. With a radius of 0.5 the sphere stays clear of that point, yet a ray through it meets
    // the sphere first.
    stray->SetPosition((pos->GetBodyPosition() + pos->GetHeadPoint()) * 0.5f -
                       Camera()->GetNode()->Forward() * 1.5f);
    RunFrames();
    EXPECT_FALSE(ChatIMGesture::SelectCsObject(ScreenOf(kFriend), Camera(), Chat()));
    // The friend stands behind the stray, but the nearer hit decides: the tap closes the open
    // indicator, as one on the ground would.
    Tap(ScreenOf(kFriend));
    EXPECT_TRUE(Open().empty());
    // The test created this node outside the chat, so it removes it itself.
    stray->Destroy();
}

TEST_F(ChatGestureTest, ADoubleTapOnTheFriendSendsAPokeThatPlaysOnlyWhenItComesBack) {
    // The host takes the message and relays nothing back.
    phone.Override("UnityImService/unitySendMessage", {});
    // Drops whatever the avatar was told to play during the start, so that the later checks see
    // only the poke's effect.
    Played(kFriend);
    DoubleTap(ScreenOf(kFriend));
    const auto sent = phone.journal.Find({{"call", "UnityImService/unitySendMessage"}});
    ASSERT_EQ(sent.size(), 1u);
    const host::Json& params = sent[0]["params"];
    EXPECT_EQ(params["conversationType"], "private");
    EXPECT_EQ(params["targetId"], "10002");
    EXPECT_EQ(params["messageType"], "QX:ActiveAction");
    const host::Json& content = params["messageContent"];
    const host::Json expected = host::Json::parse(R"({"itemId": "pokeMessage",
        "assetId": "pokeMessage", "showName": "戳一戳", "actionDesc": "[戳一戳]",
        "nickName": "小满", "operatedId": "10002", "receiverId": "10002"})");
    // Only the expected keys are compared; the message may hold more, such as the profile checked
    // next.
    for (const auto& [key, value] : expected.items()) {
        EXPECT_EQ(content[key], value) << key;
    }
    // The profile is text, searched for the sender's id. If the key is missing, the empty default
    // finds nothing and the check fails without throwing.
    EXPECT_NE(content.value("profile", std::string()).find("10001"), std::string::npos);
    const auto tracked = phone.journal.Find({{"call", "StaticService/track"}});
    ASSERT_EQ(tracked.size(), 1u);
    EXPECT_EQ(tracked[0]["params"], host::Json::parse(R"({"event": "doubleClick", "params": {"page":
                  "PagePrivateLetterChat", "card": "virtual_image_friend_card", "friend_id":
                  "10002", "previous_page": "PagePrivateLetterChat"}})"));
    // The message was sent but never relayed, so neither avatar moves: the sender does not play
    // the poke ahead of its return.
    EXPECT_EQ(Played(kFriend), "");
    EXPECT_EQ(Played(kMe), "");

    // With the normal answer back in place, the same double tap comes round and the friend
    // flinches.
    phone.Restore("UnityImService/unitySendMessage");
    DoubleTap(ScreenOf(kFriend));
    EXPECT_EQ(Played(kFriend), kFlinch);
    EXPECT_EQ(Played(kMe), "");
}

TEST_F(ChatGestureTest, ADoubleTapOnTheOwnAvatarFlinchesItAndSendsNothing) {
    Played(kMe);
    DoubleTap(ScreenOf(kMe));
    // The user's own avatar reacts without any message to the host, unlike the friend's.
    EXPECT_NE(Played(kMe), "");
    EXPECT_EQ(Played(kFriend), "");
    EXPECT_TRUE(phone.journal.Find({{"call", "UnityImService/unitySendMessage"}}).empty());
    EXPECT_TRUE(phone.journal.Find({{"call", "StaticService/track"}}).empty());
    // Nor does a double tap on the ground do anything.
    DoubleTap(Ground());
    // The journal covers the whole test, so this also confirms that the first double tap sent
    // nothing late.
    EXPECT_TRUE(phone.journal.Find({{"call", "UnityImService/unitySendMessage"}}).empty());
}

TEST_F(ChatGestureTest, TheTrackNamesTheStrangerPageAndNeedsTheFriendsRecord) {
    OpenChat({{"userId", "10006"}, {"previousPage", "PageStrangerChat"}});
    ASSERT_TRUE(UntilChatting());
    RunSeconds(1);
    DoubleTap(ScreenOf(kFriend));
    const auto tracked = phone.journal.Find({{"call", "StaticService/track"}});
    ASSERT_EQ(tracked.size(), 1u);
    // The page comes from the previousPage given at opening; the poke test above finds
    // PagePrivateLetterChat in the same field.
    EXPECT_EQ(tracked[0]["params"]["params"]["page"], "PageStrangerChat");
    EXPECT_EQ(tracked[0]["params"]["params"]["previous_page"], "PageStrangerChat");
    EXPECT_EQ(tracked[0]["params"]["params"]["friend_id"], "10006");
}

TEST_F(ChatGestureTest, RemovingTheAbilityDisposesTheDispatcherFirst) {
    // Worked out before the removal, because the camera is reached through the ability that is
    // about to go.
    const Vector2 pal = ScreenOf(kFriend);
    const auto ability = Chat()->GetAbility<ChatImGestureAbility>();
    // Kept so that the dispatcher can still be called after the ability has let go of it.
    const Ref<PlayerInputGesture> dispatcher = ability->Dispatcher();
    Chat()->RemoveAbility<ChatImGestureAbility>();
    EXPECT_FALSE(ability->Dispatcher());
    // A touch after the removal reaches nobody.
    dispatcher->UpdateInput();
    Tap(pal);
    EXPECT_TRUE(Open().empty());
}

}  // namespace
}  // namespace diorama
