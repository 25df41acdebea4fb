/*
 * Plays received gifts through the chat's own ChatIMReceiveWhatsUp and checks its pulses, counter
 * text, storage and hiding. SetUp starts a chat and takes the object from the scene context's
 * manager. The counter stored for the friend decides where a count starts, so a play is preceded
 * by writing or deleting that key. One object serves every case of a test, so what the last play
 * left has to be cleared first.
 */
#include "features/chat/gifs/receive_whatsup.h"

#include "entity/entity.h"
#include "features/chat/gifs/whatsup_mgr.h"
#include "features/chat/states/chat_builder.h"
#include "kit/local_storage.h"
#include "support/chat/chat_test.h"

namespace diorama {
namespace {

// Ends in the uid passed to SetCurrentFriendUid; if the two differed, the cases would set a
// counter that the play does not read.
constexpr char kStored[] = "pfLastReceiveWhatsUpCount10002";

class ChatReceiveGifTest : public test::ChatTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartChatting());
        const auto mgr = Chat()->GetContext<ChatIMSceneContext>()->ChatImWhatsUpMgr();
        ASSERT_TRUE(mgr);
        receive = mgr->ReceiveWhatsUp();
        ASSERT_TRUE(receive);
    }

    Ref<ChatIMReceiveWhatsUp> receive;
};

// With nothing stored the count starts from 1, so a count of 4 pulses for 2, 3 and 4. A count
// below the stored one takes a single pulse: after x5, a 3 goes straight to x3.
TEST_F(ChatReceiveGifTest, TheGiftPulsesUpFromTheLastCounterReceived) {
    const struct {
        const char* what;
        const char* stored;  ///< Null for none.
        int count;
        int pulses;
        std::string shown;
    } cases[] = {
        {"a first one", nullptr, 4, 3, "x4"},        {"after x5, a lower count", "x5", 3, 1, "x3"},
        {"the first count", "x1", 1, 0, ""},         {"past 999", "x1500", 1200, 1, "x999"},
        {"a text that is no count", "xq", 4, 0, ""},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        if (each.stored) {
            LocalStorage::SetString(kStored, each.stored);
        } else {
            LocalStorage::Delete(kStored);
        }
        receive->HideGif();
        // Drops the counter left by the last case, so that the stored text alone decides where
        // this one starts.
        receive->LastTextCount.clear();
        receive->SetCurrentFriendUid("10002");
        receive->PlayReceiveWhatsUp(each.count, ChatIMReceiveWhatsUp::FromType::IM, nullptr,
                                    Vector3(0, 2, 1.5f));
        EXPECT_TRUE(receive->GetNode()->ActiveSelf());
        // Two tweens each pulse: up over 0.1 s, then down at once.
        EXPECT_NEAR(receive->Pulses()->Length(), 0.1f * each.pulses, 1e-4f);
        // The extra 0.2 s lets the last pulse finish before the text is read.
        RunSeconds(0.1 * each.pulses + 0.2);
        EXPECT_EQ(receive->countText->GetText(), each.shown);
    }
    EXPECT_EQ(TakeErrors().size(), 1u);  // The counter that was no count.

    // What is shown is stored under the friend.
    receive->LastTextCount = "x7";
    Chat()->GetContext<ChatIMSceneContext>()->ChatImWhatsUpMgr()->SaveWhatsUpLastCount();
    EXPECT_EQ(LocalStorage::GetString(kStored), "x7");
}

TEST_F(ChatReceiveGifTest, HidingStopsThePulsesAndTheCameraButtonRunsItsAction) {
    LocalStorage::SetString(kStored, "x1");
    receive->SetCurrentFriendUid("10002");
    int pressed = 0;
    // From x1 to 30 takes 29 pulses, about 2.9 s, so the checks half a second later fall midway.
    receive->PlayReceiveWhatsUp(
        30, ChatIMReceiveWhatsUp::FromType::Service, [&pressed] { ++pressed; },
        Vector3(0, 2, 1.5f));
    RunFrames(2);
    receive->CallNativeCameraBtn->onClick();
    EXPECT_EQ(pressed, 1);
    RunSeconds(0.5);
    const std::string midway = receive->countText->GetText();
    EXPECT_FALSE(midway.empty());

    receive->HideGif();
    EXPECT_FALSE(receive->GetNode()->ActiveSelf());
    EXPECT_EQ(receive->countText->GetText(), "");
    EXPECT_FALSE(receive->Pulses());
    // A pulse that was still running would write the counter text again within this second.
    RunSeconds(1);
    EXPECT_EQ(receive->countText->GetText(), "");
    receive->HideGif();  // Hidden already: nothing.
}

}  // namespace
}  // namespace diorama
