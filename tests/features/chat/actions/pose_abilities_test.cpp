/*
 * Checks how the poses of a private chat are kept in the preferences and brought back: a pose held
 * together under the pair's key, and each side's own under that key with _My or _Friend added.
 * Live actions write these records and an opening chat reads them. The tests fill or read the
 * preferences directly and compare them with the motions and the prop in the scene. The
 * preferences are one shared store, so each test clears them first.
 */
#include "features/chat/actions/pose_abilities.h"

#include "engine/platform/preferences.h"
#include "entity/entity.h"
#include "features/chat/avatars/avatar_components.h"
#include "features/chat/components.h"
#include "space/interaction/avatar_components.h"
#include "support/chat/chat_test.h"

namespace diorama {
namespace {

constexpr char kPair[] = "10001:10002";

class ChatPoseMemoryTest : public test::ChatTest {
protected:
    static engine::Preferences& Prefs() { return engine::Preferences::Get(); }

    static std::string Stored(const std::string& suffix) {
        return Prefs().GetString(kPair + suffix);
    }

    // Builds the JSON text of a record that the chat can read back. The asset id serves as the
    // event id too, and the kind is stored as its number.
    static std::string Event(const char* userId, const char* assetId, ChatResType kind) {
        ChatEventInfo event;
        event.userId = userId;
        event.eventId = assetId;
        event.assetInfo.assetId = assetId;
        event.actionType = static_cast<int>(kind);
        return ToJsonText(event);
    }

    // The empty list stands for no stored actions, so that no replay covers the poses under test.
    void Start() {
        ASSERT_TRUE(StartChatting());
        Service("PlayPrivateChatEvent", "[]");
        RunFrames(3);
    }

    static bool Plays(const char* avatar, const char* assetId) {
        return Child(avatar)->GetComp<AvatarMotionComponent>()->Motion().Find(assetId) != nullptr;
    }
};

TEST_F(ChatPoseMemoryTest, TheOpeningChatRestoresTheTogetherPoseOrElseEachSidesOwn) {
    struct Case {
        const char* what;
        std::string together;
        bool prop, myPose;
    };
    // Both single poses are saved in every case, so the together record alone decides. Without
    // one, each side takes its own pose; with a readable one, the prop comes and the single poses
    // stay out; with one that does not read, neither comes, since its presence already rules out
    // the single poses.
    const Case cases[] = {
        {"singles", "", false, true},
        {"together", Event("10001", "130200100000000031", ChatResType::Together), true, false},
        {"together that does not read", "{broken", false, false},
    };
    Do("chat_store", {{"userid", "10002"}, {"actions", host::Json::array()}});
    bool first = true;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        Prefs().DeleteAll();
        if (!each.together.empty()) Prefs().SetString(kPair, each.together);
        Prefs().SetString(std::string(kPair) + "_My",
                          Event("10001", "320000000000000102", ChatResType::Pose));
        Prefs().SetString(std::string(kPair) + "_Friend",
                          Event("10002", "320000000000000101", ChatResType::Pose));
        // The chat opens, or comes back over a page.
        std::exchange(first, false) ? OpenChat() : phone.pages.Close();
        ASSERT_TRUE(UntilChatting());
        RunFrames(3);
        EXPECT_EQ(Child("DoubleFurniture") != nullptr, each.prop);
        EXPECT_EQ(Plays("PrivateChatAvatarMe", "320000000000000102"), each.myPose);
        EXPECT_EQ(Plays("PrivateChatAvatarFriend", "320000000000000101"), each.myPose);
        // Covers the chat with another page, so that the next round can come back to it by closing
        // that page.
        Open("Empty");
    }
}

TEST_F(ChatPoseMemoryTest, ATogetherPoseIsRememberedOnceItsPropIsUpAndASinglePoseReplacesIt) {
    Prefs().DeleteAll();
    Start();
    Do("chat_action", {{"from", "me"}, {"assetId", "130200100000000031"}, {"itemId", "i7"}});
    ASSERT_TRUE(RunUntil([] { return Child("DoubleFurniture") != nullptr; }));
    const auto together = FromJsonText<Ref<ChatEventInfo>>(Stored(""));
    ASSERT_TRUE(together);
    EXPECT_EQ(together->itemId, "i7");
    EXPECT_EQ(Stored("_My"), "");
    EXPECT_EQ(Stored("_Friend"), "");

    Do("chat_action", {{"from", "friend"}, {"assetId", "320000000000000102"}});
    RunFrames(3);
    // The friend's single pose ends the shared one, so its record has to go, or the next opening
    // would bring the prop back.
    EXPECT_EQ(Stored(""), "");
    EXPECT_NE(Stored("_Friend"), "");
    EXPECT_EQ(Stored("_My"), "");  // The user's side had no pose of their own.
}

TEST_F(ChatPoseMemoryTest, CancellingALivePoseStandsTheAvatarUpAndIsRemembered) {
    Prefs().DeleteAll();
    Start();
    Do("chat_action", {{"from", "me"}, {"assetId", "320000000000000102"}, {"itemId", "i9"}});
    RunFrames(3);
    ASSERT_TRUE(Plays("PrivateChatAvatarMe", "320000000000000102"));
    // The cancel names the message by the itemId that the pose was sent with, not by its asset.
    Do("chat_cancel", {{"itemId", "i9"}});
    RunFrames(3);
    EXPECT_TRUE(Plays("PrivateChatAvatarMe", ChatIMCancelOldMessageAbility::kDefaultPoseAssetId));
    const auto mine = FromJsonText<Ref<ChatEventInfo>>(Stored("_My"));
    ASSERT_TRUE(mine);
    // The default pose is written over the cancelled one, so that the cancelled pose does not
    // return when the chat opens again.
    EXPECT_EQ(mine->assetInfo.assetId, ChatIMCancelOldMessageAbility::kDefaultPoseAssetId);
    // Without a sender, or outside the chat, nothing is cancelled.
    phone.pages.SendMessage("avatarCancelPlayOldMessage", {{"assetId", "203894894882910209"}});
    RunFrames(3);
    EXPECT_TRUE(Plays("PrivateChatAvatarMe", ChatIMCancelOldMessageAbility::kDefaultPoseAssetId));
}

}  // namespace
}  // namespace diorama
