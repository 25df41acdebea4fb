/*
 * Drives the chat through its states, from waiting for a start record to the walk-in and the chat
 * itself, and checks what exists at each stage. The tests that call Hold send StartPrivateChat
 * themselves, so they can stop the chat at a chosen state; the others reach chatting from OpenChat
 * alone. Time moves only as the tests run frames or seconds, so each wait is explicit. The last
 * tests follow pauses, a friend whose record must be fetched, and the visibility of the avatars.
 */
#include "features/chat/states/chat_states.h"

#include "entity/entity.h"
#include "features/chat/actions/chat_ability.h"
#include "features/chat/avatars/avatar_components.h"
#include "features/chat/camera/camera_ability.h"
#include "features/chat/chat_module.h"
#include "features/chat/components.h"
#include "features/chat/records.h"
#include "features/chat/service/native_ui_abilities.h"
#include "services/data/data_center.h"
#include "space/document/element_components.h"
#include "support/chat/chat_test.h"

namespace diorama {
namespace {

class ChatStatesTest : public test::ChatTest {
protected:
    // Goes through the chat's whole collection and keeps its direct children, leaving out objects
    // already on their way to destruction. The list's order is kept and the tests compare whole
    // vectors, so an extra child or a changed order fails as well as a missing one.
    static std::vector<std::string> ChildNames() {
        std::vector<std::string> names;
        for (const auto& child : Chat()->GetCollection()->ObjectList()) {
            if (child->Parent() == Chat() && !child->Destroying()) names.push_back(child->Name());
        }
        return names;
    }
};

TEST_F(ChatStatesTest, WithoutAStartRecordTheChatWaitsWithItsBackgroundAndCamera) {
    Hold();
    OpenChat();
    // Far longer than the 0.3 s walk-in, so a chat that started without its record would have left
    // the initial state by now.
    RunSeconds(2);
    EXPECT_TRUE(Chat()->IsInState<ChatIMInitState>());
    EXPECT_EQ(ChildNames(),
              (std::vector<std::string>{"ChatIMBackgroundCObject", "ChatIMCameraCObject"}));
    // The service is there from the start.
    EXPECT_TRUE(Service("ChatShowDoWhat", nullptr).Ok());
}

TEST_F(ChatStatesTest, TheFriendAndThenTheUserWalkInBeforeTheChatBegins) {
    Hold();
    OpenChat();
    Service("StartPrivateChat", StartRecord("10002"));
    ASSERT_TRUE(RunUntil([] { return Chat()->IsInState<ChatIMEnterAnimState>(); }));
    // Both avatars exist as soon as the walk-in state is entered, the friend ahead of the user.
    EXPECT_EQ(ChildNames(),
              (std::vector<std::string>{"ChatIMBackgroundCObject", "ChatIMCameraCObject",
                                        "PrivateChatAvatarFriend", "PrivateChatAvatarMe"}));
    int frames = 0;
    while (!Chat()->IsInState<ChatIMChatState>() && frames < 60) RunFrames(1), ++frames;
    // The walk-in of 0.3 s, and the frames that hand the news on.
    EXPECT_GE(frames, 9);
    // Nine frames for 0.3 s is a step of 1/30 s, and the upper bound leaves four frames for the
    // handover. A chat that never gets there stops the loop at 60 and fails here.
    EXPECT_LE(frames, 13);
    EXPECT_TRUE(Chat()->GetComp<ChatIMEnterChatDataComponent>()->Value());
    EXPECT_EQ(Chat()->GetComp<ChatIMEnterAnimatonDataComponent>()->Value(),
              ChatIMEnterAnimationState::End);
}

TEST_F(ChatStatesTest, TheChatStateWaitsForTheStoredActionsAndThenMarksTheOnlineState) {
    Hold();
    OpenChat();
    Service("StartPrivateChat", StartRecord("10002"));
    ASSERT_TRUE(UntilChatting());
    RunSeconds(1);
    const auto offline = Chat()->GetComp<ChatIMOfflineDataComponent>();
    int notices = 0;
    // Connected only after the chat has run for a second, so notices from its start are not
    // counted.
    const Connection heard = offline->OnDirty.Connect({[&](const auto&) { ++notices; }});
    // An empty list of stored actions is still an answer, and enough to end the wait.
    Service("PlayPrivateChatEvent", "[]");
    RunFrames(3);
    EXPECT_EQ(notices, 1);  // One notice, for the flag and the greeting at once.
}

TEST_F(ChatStatesTest, APauseDuringTheWalkInDestroysTheChatAndTheNextResumeWaitsAgain) {
    Hold();
    OpenChat();
    Service("StartPrivateChat", StartRecord("10002"));
    ASSERT_TRUE(RunUntil([] { return Chat()->IsInState<ChatIMEnterAnimState>(); }));
    // These references outlive the chat's own, so both objects can still be asked whether they
    // were destroyed.
    const auto first = Chat();
    const auto avatar = Child("PrivateChatAvatarMe");
    Open("Empty");
    EXPECT_TRUE(first->Destroyed());
    EXPECT_TRUE(avatar->Destroyed());
    phone.pages.Close();
    // Comparing with the first chat keeps a leftover reference to it from passing as the new one.
    ASSERT_TRUE(RunUntil([&] { return Chat() && Chat() != first; }));
    RunSeconds(1);
    // The earlier start record is not carried over: the new chat waits, without avatars, until it
    // is sent another.
    EXPECT_TRUE(Chat()->IsInState<ChatIMInitState>());
    EXPECT_FALSE(Child("PrivateChatAvatarMe"));
    Service("StartPrivateChat", StartRecord("10002"));
    EXPECT_TRUE(UntilChatting());
}

TEST_F(ChatStatesTest, AFriendWhoIsNotPooledIsFetchedFirst) {
    Hold();
    OpenChat();
    phone.Delay("FriendService/getFriendInfo", 1);
    Service("StartPrivateChat", StartRecord("10004"));
    RunSeconds(0.5);
    EXPECT_TRUE(Chat()->IsInState<ChatIMInitState>());
    // Either state will do, as the create state may already have passed when the condition is
    // checked.
    ASSERT_TRUE(RunUntil([] {
        return Chat()->IsInState<ChatIMCreateState>() || Chat()->IsInState<ChatIMEnterAnimState>();
    }));
    EXPECT_TRUE(DataCenter::Instance()->GetUserInfo("10004"));
}

TEST_F(ChatStatesTest, AResumeWithoutParametersShowsTheAvatars) {
    OpenChat(nullptr);
    ASSERT_TRUE(UntilChatting());
    // The number runs against its name: 0 goes with visible avatars, and 1, at the end of the next
    // test, with hidden ones.
    EXPECT_EQ(Chat()->GetComp<ChatIMModuleDataComponet>()->IsShowAvatar(), 0);
    EXPECT_TRUE(Child("PrivateChatAvatarMe")->GetComp<ChatIMAvatarVisibleDataComponent>()->Value());
}

TEST_F(ChatStatesTest, HiddenAvatarsStayHiddenOverAPauseAndResume) {
    OpenChat();
    ASSERT_TRUE(UntilChatting());
    phone.pages.SendMessage("avatarHidden", nullptr);
    RunFrames(3);
    for (const char* name : {"PrivateChatAvatarMe", "PrivateChatAvatarFriend"}) {
        EXPECT_FALSE(Child(name)->GetComp<ChatIMAvatarVisibleDataComponent>()->Value()) << name;
        EXPECT_FALSE(Child(name)->Transform()->ActiveSelf()) << name;
    }
    Open("Empty");
    phone.pages.Close();
    ASSERT_TRUE(UntilChatting());
    EXPECT_FALSE(
        Child("PrivateChatAvatarMe")->GetComp<ChatIMAvatarVisibleDataComponent>()->Value());
    // The choice is kept in the module's data, outside the chat object, which is how it outlasts
    // the pause.
    EXPECT_EQ(Module()->Data()->isShowAvatar, 1);
}

}  // namespace
}  // namespace diorama
