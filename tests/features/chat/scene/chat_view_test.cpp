/*
 * Checks the running private chat as a scene, in two fixtures. ChatCentringTest moves the avatars
 * and follows the camera and the background to the middle of their heads. ChatPlaybackTest sends
 * poses, emotions and replays through the phone's actions, then reads the avatars' motion, seat
 * and replay components. A live action is remembered for its avatar and a replay is not, which is
 * why the live pose can come back after a replay. Actions take effect over the next frames, so
 * checks follow a short run or a wait.
 */
#include "features/chat/scene/chat_view.h"

#include "avatar/model/actor.h"
#include "engine/platform/preferences.h"
#include "entity/entity.h"
#include "features/chat/avatars/avatar_components.h"
#include "features/chat/avatars/avatar_scene_views.h"
#include "features/chat/avatars/avatar_view.h"
#include "features/chat/background/background_view.h"
#include "features/chat/camera/camera_scene_view.h"
#include "features/chat/components.h"
#include "features/chat/states/chat_builder.h"
#include "space/document/element_components.h"
#include "space/elements/avatar_interact_component.h"
#include "space/interaction/avatar_components.h"
#include "support/chat/chat_test.h"

namespace diorama {
namespace {

class ChatCentringTest : public test::ChatTest {
protected:
    /// Moves the avatar sideways until its head point is at `x`.
    static void PutHeadAt(const char* avatar, float x) {
        // The root is shifted by the distance the head still has to go, because the head need not
        // be straight above the root. A head at 0.1 that has to reach -0.6 moves the root by -0.7,
        // wherever the root was.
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
    // The background arrives some time after the chat starts, and there is nothing to centre until
    // it has.
    ASSERT_TRUE(RunUntil([&] { return background->CurrentBackground() != nullptr; }));
    RunSeconds(0.5);
    // The heads go to -0.6 and 1.0, so their middle is 0.2. An uneven pair is used because a
    // centre of 0 could not be told from no centring at all.
    PutHeadAt("PrivateChatAvatarFriend", -0.6f);
    PutHeadAt("PrivateChatAvatarMe", 1.0f);
    // Avatars moved by hand ask for no centring, so the request is raised here.
    Chat()->GetComp<ChatIMCameraCenterDataComponent>()->Raise();
    RunFrames(2);
    EXPECT_NEAR(Camera()->GetNode()->Position().x, 0.2f, 1e-4);
    EXPECT_NEAR(background->CurrentBackground()->Position().x, 0.2f, 1e-4);

    // The journal may already hold such messages from the chat's start, so the wait below is for
    // one more than before.
    const auto hearts = [&] { return phone.journal.Find({{"message", "showOpenHeart"}}).size(); };
    const std::size_t before = hearts();
    Do("framing", {{"type", 1}});
    ASSERT_TRUE(RunUntil([&] { return hearts() > before; }));
    const Vector3 at = Camera()->GetNode()->Position();
    // The framing sets height, distance and size, but must keep the x found by centring instead of
    // going back to the middle of the scene.
    EXPECT_NEAR(at.x, 0.2f, 1e-4);
    EXPECT_NEAR(at.y, 2.85f, 1e-4);
    EXPECT_NEAR(at.z, -6.0f, 1e-4);
    EXPECT_NEAR(Camera()->orthographicSize, 4.8f, 1e-4);
}

// Sends actions as the phone would and reads back what each avatar plays.
class ChatPlaybackTest : public test::ChatTest {
protected:
    void SetUp() override {
        // Poses are remembered in the preferences, so those of an earlier test would be restored
        // when the chat starts. They have to go before StartChatting.
        engine::Preferences::Get().DeleteAll();
        ASSERT_TRUE(StartChatting());
        RunFrames(3);
    }

    void Send(const char* from, const char* assetId, const char* itemId = "") {
        Do("chat_action", {{"from", from}, {"assetId", assetId}, {"itemId", itemId}});
        // The action needs a few frames to reach the avatar's components.
        RunFrames(3);
    }

    // True when the asset is anywhere in the avatar's current motion, so a pose that was replaced
    // has to be checked for absence as well.
    static bool Plays(const char* avatar, const std::string& assetId) {
        return Child(avatar)->GetComp<AvatarMotionComponent>()->Motion().Find(assetId) != nullptr;
    }

    static bool Replaying(const char* avatar) {
        return Child(avatar)->GetComp<ChatIMAvatarReplayDataComponent>()->Value();
    }

    /// Seconds until the avatar's replay ends, at most `limit`.
    double ReplaySeconds(const char* avatar, double limit = 8) {
        // Counts in whole frames. A replay that never ends gives about the limit, and one that
        // never started gives 0, so both fail the bounds the caller sets.
        double seconds = 0;
        while (Replaying(avatar) && seconds < limit) RunFrames(1), seconds += kFrameSeconds;
        return seconds;
    }

    // Null when the avatar does not sit on that prop. The result points into the avatar's own seat
    // record, so it should be read before more frames run.
    static const int* SeatOf(const char* avatar, const std::string& propId) {
        const auto* sit = Child(avatar)->GetComp<AvatarInteractComponent>()->TryGetSit(propId);
        return sit ? &sit->PosIndex : nullptr;
    }

    static constexpr char kMe[] = "PrivateChatAvatarMe";
    static constexpr char kFriend[] = "PrivateChatAvatarFriend";
    static constexpr char kLoveseat[] = "130200100000000031";
};

// Follows a pose for two from its arrival to its end: one prop, a seat for each avatar, and the
// flag that marks the pair as sharing.
TEST_F(ChatPlaybackTest, ATogetherPoseSeatsThePairOnOneTurnedPropAndEndsTheLoadingIndicator) {
    Send("me", kLoveseat, "i7");
    ASSERT_TRUE(RunUntil([] { return Child("DoubleFurniture") != nullptr; }));
    // The message carries the item id that was sent, i7, so the phone can tell which item has
    // finished loading.
    ASSERT_TRUE(RunUntilRecord(
        {{"message", "updateLoadingStatus"}, {"params", {{"isShow", false}, {"item_id", "i7"}}}}));
    const auto prop = Child("DoubleFurniture");
    const std::string id = prop->GetComp<ObjectIdComponent>()->Id_string();
    // Checked first because the comparisons below dereference these pointers.
    ASSERT_TRUE(SeatOf(kFriend, id));
    ASSERT_TRUE(SeatOf(kMe, id));
    // The friend gets the first seat and the user the second, even though it was the user who sent
    // the pose.
    EXPECT_EQ(*SeatOf(kFriend, id), 0);
    EXPECT_EQ(*SeatOf(kMe, id), 1);
    const auto manager = Chat()->GetContext<ChatIMSceneContext>()->ChatImAvatarSceneViewMgr();
    EXPECT_EQ(prop->Transform()->Parent(), manager->activeTimelineRoot);
    EXPECT_NEAR(prop->Transform()->EulerAngles().y, 90, 1e-3);
    EXPECT_TRUE(Chat()->GetComp<ChatIMDoubleDataComponent>()->Value);

    // A live pose that does not sit on it takes it down, and both go back to their live poses.
    Send("friend", "320000000000000102");
    // Gone from the scene as well as from the flag: a prop left behind would stand in the avatars'
    // way.
    EXPECT_EQ(Child("DoubleFurniture"), nullptr);
    EXPECT_FALSE(Chat()->GetComp<ChatIMDoubleDataComponent>()->Value);
    EXPECT_TRUE(Plays(kFriend, "320000000000000102"));
}

// The live pose is sent first with the item id live, then an older action is stored and replayed
// over it.
TEST_F(ChatPlaybackTest, AReplayEndsWithinTwoToFiveSecondsAndTheLivePoseComesBack) {
    Send("friend", "320000000000000102", "live");
    // Stored under the friend's id with the item id old, by which chat_replay then finds it.
    Do("chat_store", {{"userid", "10002"},
                      {"actions", host::Json::array({{{"senderUserId", "10002"},
                                                      {"itemId", "old"},
                                                      {"assetId", "320000000000000101"}}})}});
    Do("chat_replay", {{"itemId", "old"}});
    RunFrames(2);
    ASSERT_TRUE(Replaying(kFriend));
    EXPECT_TRUE(Plays(kFriend, "320000000000000101"));
    const double seconds = ReplaySeconds(kFriend);
    // The 0.1 on both sides allows for the frames that ran before counting began and for counting
    // in whole frames.
    EXPECT_GE(seconds, 2 - 0.1);
    EXPECT_LE(seconds, 5 + 0.1);
    RunFrames(2);
    EXPECT_TRUE(Plays(kFriend, "320000000000000102"));
    // The replayed pose must leave the motion as well, not just be joined by the live one.
    EXPECT_FALSE(Plays(kFriend, "320000000000000101"));
    // The replay changed no remembered pose.
    const auto stored = FromJsonText<Ref<ChatEventInfo>>(
        engine::Preferences::Get().GetString("10001:10002_Friend"));
    ASSERT_TRUE(stored);
    // Had the replay been remembered, this would be old, and the next start of the chat would
    // restore the wrong pose.
    EXPECT_EQ(stored->itemId, "live");
}

// The live action wins at once, without waiting for the replay's time to run out.
TEST_F(ChatPlaybackTest, ALiveActionStopsAReplay) {
    Do("chat_store", {{"userid", "10002"},
                      {"actions", host::Json::array({{{"senderUserId", "10002"},
                                                      {"itemId", "old"},
                                                      {"assetId", "320000000000000201"}}})}});
    Do("chat_replay", {{"itemId", "old"}});
    RunFrames(2);
    ASSERT_TRUE(Replaying(kFriend));
    Send("friend", "320000000000000102");
    EXPECT_FALSE(Replaying(kFriend));
    EXPECT_TRUE(Plays(kFriend, "320000000000000102"));
    // The replay's data is cleared together with the flag, so the stopped emotion cannot come back
    // later.
    EXPECT_EQ(Child(kFriend)->GetComp<ChatIMAvatarEmotionDataComponent>()->ReplayData(), nullptr);
}

// Counts requests for centring, not camera movement: an emotion raises none, a pose at least one.
TEST_F(ChatPlaybackTest, AnEmotionLeavesTheCameraWhereItIsAndAPoseRecentresIt) {
    int centrings = 0;
    const Connection heard = Chat()->GetComp<ChatIMCameraCenterDataComponent>()->OnDirty.Connect(
        {[&](const auto&) { ++centrings; }});
    Send("me", "320000000000000201");
    RunSeconds(0.5);
    EXPECT_EQ(centrings, 0);
    // The same half second passes as for the emotion, so the difference comes from the kind of
    // asset alone.
    Send("me", "320000000000000102");
    RunSeconds(0.5);
    // Only a lower bound, since one pose may ask for centring more than once.
    EXPECT_GE(centrings, 1);
}

}  // namespace
}  // namespace diorama
