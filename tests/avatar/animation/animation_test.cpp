/*
 * Plays rows of the sample pack on dressed avatars and on loose prop instances, and checks which
 * clips reach which mixer layers, how often steps run and what the players report. A typical test
 * dresses an actor, hooks the player's callbacks to one shared list, starts a row, lets frames
 * pass and then reads the mixer, the directors or that list. Loading and ticking take frames, so
 * many results are awaited rather than read at once. Callbacks must be hooked before the play they
 * are to report, and a row must be edited before it is played.
 */
#include "avatar/animation/animation_mgr.h"

#include "avatar/animation/animation_lookup.h"
#include "avatar/animation/play_options.h"
#include "avatar/animation/tracks/ani_play_params.h"
#include "avatar/animation/tracks/audio_track.h"
#include "avatar/animation/tracks/event_tracks.h"
#include "avatar/animation/tracks/transfer_expand_track.h"
#include "avatar/model/avatar.h"
#include "avatar/model/dressup_const.h"
#include "bridge/host_names.h"
#include "catalog/pavra_schema.pb.h"
#include "engine/platform/clock.h"
#include "engine/render/mesh_renderer.h"
#include "engine/timeline/animation_layer.h"
#include "engine/timeline/animation_mixer.h"
#include "engine/timeline/director.h"
#include "kit/app_entry.h"
#include "kit/messenger.h"
#include "kit/msg_type.h"
#include "services/assets/service_asset_mgr.h"
#include "support/allocations.h"
#include "support/avatar/mannequin_test.h"
#include "support/near.h"

namespace diorama {
namespace {

using engine::AnimationMixer;
using engine::Director;
using engine::Node;
using testing::ElementsAre;
using testing::IsEmpty;

// Rows of the sample pack.
const std::string kWave = "344953892775342081", kClap = "320000000000000201",
                  kThink = "320000000000000205", kArrive = "335452976372199425",
                  kSleep = "320000000000000401", kTeaTime = "320000000000000404",
                  kHop = "320000000000000501", kStand = "203894894882910209",
                  kPhotoWall = "305734565580976201", kCampfire = "344925691697115137";

::Asset::Animation& Row(const std::string& assetId) {
    // The lookup hands out a const row, and the cast lets a test change that row in place, so that
    // a later play by id meets the change. The result is dereferenced unchecked: the id must be
    // one that has an animation.
    return const_cast<::Asset::Animation&>(*AvatarHelper::GetAnimation(assetId, 0, 0));
}

/// The sample avatar, playing the sample pack's animations.
class AnimationTest : public test::SamplePackTest {
protected:
    using Options = Ref<OrmAnimPlayOptions>;

    // Playing a row with sound reaches the host's audio service, so both calls get an answer up
    // front, and a play is told that its session is "1".
    AnimationTest() {
        host->Answer(HostApi::AudioService::kPlay, Json{{"sessionId", "1"}});
        host->Answer(HostApi::AudioService::kStop);
    }

    Ref<Actor> Dressed() {
        const auto user = test::UserWearing({});
        user->EnsureDressData();  // As a record from the server is: with its sleepwear.
        const auto actor = New<Actor>(user, BusinessType::UserAvatar);
        Await(actor->WaitInit());
        RunFrames(2);
        return actor;
    }

    // Await runs until the load and the start are over. An ASSERT cannot stand in a function that
    // returns a value, so a failed play is reported with its id and the null instance still goes
    // back to the caller.
    Ref<Node> Play(const Ref<Actor>& actor, const std::string& id, Options options = {}) {
        const Ref<Node> instance = Await(actor->Play(id, std::move(options)));
        EXPECT_TRUE(instance) << id;
        return instance;
    }

    static Ref<AnimationMixer> MixerOf(const Ref<Actor>& actor) {
        return actor->GetBody()->GetComponent<AnimationMixer>();
    }

    /// The name of the clip that the layer plays, or nothing.
    static std::string ClipOn(const Ref<Actor>& actor, int layer) {
        const auto mixer = MixerOf(actor);
        // A body without a mixer and a layer past the end both read as "nothing plays", so callers
        // can ask for a layer before it exists.
        if (!mixer || layer >= mixer->LayerCount()) return "";
        const auto& state = mixer->Layer(layer)->CurrentState();
        // A layer can hold a state and still show nothing, which is why its weight must be above
        // zero to count.
        return state && mixer->Layer(layer)->Weight() > 0 ? state->Clip()->Name() : "";
    }

    /// Notes each callback of the player as "what row".
    void Listen(IAnimationPlayer& player) {
        // Makes one handler per kind of callback. The handler keeps the literal's pointer and the
        // fixture's address, so it must not run after the fixture is gone; a finished Clap adds
        // "complete Clap".
        const auto note = [this](const char* what) {
            return [this, what](const ::Asset::Animation& row, const Ref<Node>&) {
                heard.push_back(fmt::format("{} {}", what, row.animation_id()));
            };
        };
        // The four kinds share one list, which keeps the order between them as well: tests tell
        // "remove, complete" from "complete, remove" by it.
        player.OnPlay() += note("play");
        player.OnReplace() += note("replace");
        player.OnRemove() += note("remove");
        player.OnComplete() += note("complete");
    }

    /// One whose player is heard, with the arrival's walk, wave and idle played that many times.
    Ref<Actor> ArrivingAvatar(const std::array<int, 3>& counts) {
        // The counts go into the shared row before any play, in the order walk, wave, idle: {1, 2,
        // 1} asks for one walk, two waves and one idle.
        auto& graph = *Row(kArrive).mutable_animation_graph();
        for (int step = 0; step < 3; ++step) graph[step].set_loopcount(counts[step]);
        const auto actor = Dressed();
        Listen(*actor->AvatarAnimPlayer());
        return actor;
    }

    // Callbacks in the order they fired. Many tests run until this is no longer empty, so it must
    // be cleared before a second phase is judged by it.
    std::vector<std::string> heard;

private:
    // In the app, the cold start's pipeline ticks the players.
    void BeforeFrame() override { AppEntry::Update(); }
};

TEST_F(AnimationTest, LookupPicksTheVariantOfAnIndex) {
    // Gives a null lookup a readable name, so that a missing row compares as "none" instead of
    // crashing the test.
    const auto id = [](const std::string& assetId, int index) {
        const ::Asset::Animation* row = AvatarHelper::GetAnimation(assetId, index, 0);
        return row ? row->animation_id() : "none";
    };
    const std::string kPose = "320000000000000101";  // Proud, then Coy.
    EXPECT_EQ(id(kPose, 0), "Proud");
    EXPECT_EQ(id(kPose, 1), "Coy");
    // With two variants, index 2 lies past the end and gives the first one again. Wrapping round
    // and falling back to the first would both pass here.
    EXPECT_EQ(id(kPose, 2), "Proud");
    EXPECT_EQ(id(kWave, 3), "Wave");
    EXPECT_EQ(id(kSleep, 0), "Sleep");
    EXPECT_EQ(id("404", 0), "none");
    // An item that exists but has no animation gives null just as an unknown id does, whereas the
    // floor below makes the lookup throw.
    EXPECT_EQ(id(DressupConst::DEFAULT_UPPER, 0), "none");
    EXPECT_THROW(id("201151035077750821", 0), Error);  // A floor, which nobody holds or sits on.
}

TEST_F(AnimationTest, PartsLieOverEachOtherAndAConflictReplaces) {
    // The parts are sets of bits written in hexadecimal: 18 is 10 + 8, so it shares 8 with Think
    // and nothing with Clap's 4. Read as decimal, 18 would be 16 + 2 and Think would not displace
    // Wave.
    Row(kWave).set_avatar_mask_part("18");
    Row(kClap).set_avatar_mask_part("4");
    Row(kThink).set_avatar_mask_part("8");
    const auto actor = Dressed();
    Listen(*actor->AvatarAnimPlayer());

    Play(actor, kWave);
    Play(actor, kClap);
    RunFrames(3);
    const auto mixer = MixerOf(actor);
    ASSERT_TRUE(mixer);
    EXPECT_EQ(ClipOn(actor, 0), "Wave");
    EXPECT_EQ(ClipOn(actor, 1), "Clap");
    // The lowest layer plays on the whole body without a mask. The one above it is limited to its
    // own part, here the root but not the left wrist, so Wave still shows through elsewhere.
    EXPECT_FALSE(mixer->Layer(0)->Mask());
    const auto& lower = mixer->Layer(1)->Mask();
    ASSERT_TRUE(lower);
    const Ref<Node> body = actor->GetBody();
    EXPECT_TRUE(lower->Covers(*body, *body->FindDeep("Root_M")));
    EXPECT_FALSE(lower->Covers(*body, *body->FindDeep("Wrist_L")));
    EXPECT_THAT(heard, IsEmpty());  // A first add fires nothing.

    Play(actor, kThink);
    RunFrames(3);
    // Both callbacks name the row that had to go, and its removal comes first. Think itself is not
    // announced, and Clap, which shares no part with it, keeps its layer.
    EXPECT_THAT(heard, ElementsAre("remove Wave", "replace Wave"));
    EXPECT_EQ(ClipOn(actor, 0), "Think");
    EXPECT_EQ(ClipOn(actor, 1), "Clap");
    const auto playing = actor->AvatarAnimPlayer()->GetPlayingAnimtions();
    ASSERT_EQ(playing.size(), 2);
    // The newcomer takes the place of the row it displaced rather than going to the end of the
    // list.
    EXPECT_EQ(playing[0]->animation_id(), "Think");

    heard.clear();
    actor->AvatarAnimPlayer()->Add(Row(kClap), nullptr, nullptr);  // Again: it starts over.
    // No frame has run since the Add, so both callbacks fired inside it. For a restart "play"
    // comes before "remove", and both name the same row.
    EXPECT_THAT(heard, ElementsAre("play Clap", "remove Clap"));
    actor->AvatarAnimPlayer()->Remove(Row(kThink));
    RunFrames(3);
    EXPECT_EQ(ClipOn(actor, 0), "Clap");  // The layers that are left move down.
}

// The director keeps running throughout: the record alone is changed, and the mixer has to follow
// it within a few frames.
TEST_F(AnimationTest, ARecordReplacedInMidPlayMovesTheClipToItsLayer) {
    const auto actor = Dressed();
    const auto wave = Play(actor, kWave)->FindDeep("Wave")->GetComponent<Director>();
    RunFrames(3);
    ASSERT_EQ(ClipOn(actor, 0), "Wave");

    const auto params = actor->GetBody()->GetComponent<AniPlayParams>();
    ASSERT_TRUE(params);
    const auto record = New<TimelineRecordData>();
    record->layer = AniRoleLayer::Default2;
    // A record is filed under its director and one of its tracks. Using the first output of the
    // running director meets the entry of that play, and Default2 then shows up as mixer layer 2.
    params->AddRecord({*wave, *wave->Outputs()[0]}, record);
    RunFrames(3);
    EXPECT_EQ(ClipOn(actor, 2), "Wave");
}

TEST_F(AnimationTest, ChainPlaysEachStepItsCountAndThenEnds) {
    const auto actor = ArrivingAvatar({1, 2, 1});
    const Ref<Node> instance = Play(actor, kArrive);
    const Ref<Node> timelines = instance->Find("Timelines");

    // Each pass of a step, as the director that runs it starts over.
    std::vector<std::string> passes;
    // Two passes of one step use the same director, so a change of director cannot tell them
    // apart. The time of the last frame is kept too: when it falls back, a new pass has begun.
    Ref<Director> last;
    float lastTime = 0;
    ASSERT_TRUE(RunUntil([&] {
        for (const Ref<Node>& step : timelines->Children()) {
            const auto director = step->GetComponent<Director>();
            if (!step->ActiveSelf() || director->State() != engine::PlayState::Playing) continue;
            // With counts {1, 2, 1} the first Wave is noted because the director changed, the
            // second because its time dropped from near the end to near the start.
            if (director != last || director->Time() < lastTime) passes.push_back(step->Name());
            last = director;
            lastTime = director->Time();
        }
        return !heard.empty();
    })) << testing::PrintToString(passes);
    EXPECT_THAT(passes, ElementsAre("Walk", "Wave", "Wave", "Idle"));
    // On an avatar the removal is reported before the completion; a prop's player reports them the
    // other way round.
    EXPECT_THAT(heard, ElementsAre("remove Arrive", "complete Arrive"));
    EXPECT_THAT(actor->AvatarAnimPlayer()->GetPlayingAnimtions(), IsEmpty());
}

// Later passes of a chain must bind its first step again, or the avatar would stand still.
TEST_F(AnimationTest, LaterPassesOfAChainMoveTheAvatarToo) {
    const auto actor = ArrivingAvatar({1, 1, 1});
    const auto options = New<OrmAnimPlayOptions>();
    // This counts passes of the whole chain, on top of each step's own count. Two passes of a
    // chain whose steps run once make two walks.
    options->loopCount = 2;
    const Ref<Node> instance = Play(actor, kArrive, options);
    const auto walk = instance->FindDeep("Walk")->GetComponent<Director>();

    int walks = 0;
    bool walking = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            const bool now = walk->State() == engine::PlayState::Playing;
            // Only the change from not playing to playing counts, as the walk goes on for many
            // frames in each pass.
            if (now && !walking) ++walks;
            walking = now;
            // A director can run while bound to nothing. Looking at the body's mixer as well shows
            // that the clip really reaches the avatar in the second pass.
            if (now) EXPECT_EQ(ClipOn(actor, 0), "Walk") << "pass " << walks;
            return !heard.empty();
        },
        2000));
    EXPECT_EQ(walks, 2);
}

TEST_F(AnimationTest, EventStreamTellsWhoseStepIsPlaying) {
    const auto actor = ArrivingAvatar({2, 1, 1});
    std::vector<TimelineEventAction> actions;
    Ref<Node> sender;
    const Connection listening = Messenger::Connect<Ref<Node>, TimelineEventAction>(
        SharedMsgType::AvatarTimelineEvent, [&](const Ref<Node>& node, TimelineEventAction action) {
            sender = node;
            // Repeats are dropped, so two passes of the walk still leave a single Walk in the
            // list. The sender is stored before this check and therefore belongs to the very last
            // event.
            if (actions.empty() || actions.back() != action) actions.push_back(action);
        });
    const auto options = New<OrmAnimPlayOptions>();
    // The parameters travel with the options and end up as a component on the walk step, where the
    // uid is read back at the end of the test.
    options->animationParams = New<TimelineEventParams>();
    options->animationParams->uid = "7";
    options->animationParams->action = TimelineEventAction::Walk;
    const Ref<Node> walk = Play(actor, kArrive, options)->FindDeep("Walk");

    ASSERT_TRUE(RunUntil([&] { return !heard.empty(); }));
    EXPECT_THAT(actions, ElementsAre(TimelineEventAction::Walk, TimelineEventAction::Unknown));
    // The last event was Unknown, and its sender is still the walk: that step announces its own
    // end, and the wave and the idle send nothing after it.
    EXPECT_EQ(sender, walk);
    EXPECT_EQ(walk->GetComponent<TimelineEventParams>()->uid, "7");
}

TEST_F(AnimationTest, SignalsReachTheBusThroughTheirReceiver) {
    const Ref<Node> dice = Node::Create("Dice");
    // The receiver sits on the same node as the director, and that node is what listeners get
    // along with the signal's type.
    dice->AddComponent<OrmelySignalReceiver>();
    const auto director = dice->AddComponent<Director>();
    StrictReadContext content;  // As a template is read, which may name its classes.
    ReadJson(ParseJson(R"({"tracks": [
        {"type": "ActivationTrack", "clips": [{"duration": 2}], "signals": [
            {"type": "OrmelySignalEmitter", "time": 0.5, "signalType": "ImDiceUpThrow"},
            {"type": "OrmelySignalEmitter", "time": 1.5, "signalType": "ImDiceFallDown"}]}]})"),
             director->timeline, content);
    std::vector<OrmelySignalType> heardSignals;
    const Connection listening = Messenger::Connect<OrmelySignalType, Ref<Node>>(
        SharedMsgType::TimelineSignalMsg, [&](OrmelySignalType type, const Ref<Node>& node) {
            EXPECT_EQ(node, dice);
            heardSignals.push_back(type);
        });
    director->Play();
    // One second lies between the signals at 0.5 and 1.5, so just the first may have been heard.
    RunSeconds(1);
    EXPECT_THAT(heardSignals, ElementsAre(OrmelySignalType::ImDiceUpThrow));
    // That makes 2.2 seconds, past the second signal and past the clip's end at 2. The exact list
    // also shows that neither signal is sent twice.
    RunSeconds(1.2);
    EXPECT_THAT(heardSignals,
                ElementsAre(OrmelySignalType::ImDiceUpThrow, OrmelySignalType::ImDiceFallDown));
}

TEST_F(AnimationTest, PoseFrameHoldsAndSpeedShortens) {
    const auto actor = Dressed();
    const auto held = New<OrmAnimPlayOptions>();
    held->poseFrame = 30;
    const auto wave = Play(actor, kWave, held)->FindDeep("Wave")->GetComponent<Director>();
    // Twenty frames would move a running director on; a held pose must still be at the same time
    // afterwards.
    RunFrames(20);
    EXPECT_FLOAT_EQ(wave->Time(), 1);  // 30 frames at the timeline's 30 a second.

    const auto fast = New<OrmAnimPlayOptions>();
    fast->SetSpeed(2);
    Listen(*actor->AvatarAnimPlayer());
    const auto director = Play(actor, kClap, fast)->FindDeep("Clap")->GetComponent<Director>();
    const double length = director->Duration();
    // For a clip longer than a second, half its length and its full length differ by over half a
    // second, so the tolerance of three frames cannot take one for the other.
    ASSERT_GT(length, 1);
    int frames = 0;
    // The comma counts the frame before the test is made. It looks for Clap's completion by name,
    // because other callbacks may be heard earlier, such as those for the Wave that was playing.
    ASSERT_TRUE(RunUntil([&] { return ++frames, std::ranges::count(heard, "complete Clap"); }));
    EXPECT_NEAR(frames * kFrameSeconds, length / 2, 3 * kFrameSeconds);
}

TEST_F(AnimationTest, HandleGoesToTheHandAndBackHidden) {
    const std::string lollipop = "310000000000000803";  // Held in the right hand.
    const auto actor = Dressed();
    Await(WhenDone(actor->Add(lollipop)));
    // Worn and visible are two things: a hidden item may still have its objects, so the first of
    // them must also be active up through its parents.
    const auto shown = [&] {
        const auto objects = actor->GetDressupItemObjects({lollipop});
        return !objects.empty() && objects[0]->ActiveInHierarchy();
    };
    ASSERT_TRUE(shown());
    for (const bool mirror : {false, true}) {
        const auto options = New<OrmAnimPlayOptions>();
        options->Mirror = mirror;
        const Ref<Node> instance = Play(actor, kTeaTime, options);
        RunFrames(3);
        const Ref<Node> cocoa = actor->Root()->FindDeep("Cocoa");
        ASSERT_TRUE(cocoa);
        // The handle is moved out of the instance to the hand that drinks, and mirroring swaps the
        // right grip for the left.
        EXPECT_EQ(cocoa->Parent()->Name(), mirror ? "Grip_L" : "Grip_R");
        EXPECT_TRUE(cocoa->ActiveInHierarchy());
        EXPECT_TRUE(actor->HideSlots().Conflict(SlotBites::FromString("0000000000000040")));
        // The slots are marked hidden after three frames, but the lollipop may take longer to
        // vanish, so this is awaited rather than read.
        EXPECT_TRUE(RunUntil([&] { return !shown(); }));

        actor->AvatarAnimPlayer()->Remove(Row(kTeaTime));
        RunFrames();
        // Removing the row undoes all of it: the handle returns to its own parent and is switched
        // off, no slot stays hidden, and the lollipop comes back after a while.
        EXPECT_EQ(cocoa->Parent()->Name(), "Handles");
        EXPECT_FALSE(cocoa->ActiveSelf());
        EXPECT_EQ(actor->HideSlots(), SlotBites::Zero);
        EXPECT_TRUE(RunUntil(shown));
        // The next round loads an instance of its own. With the old one gone, the search for
        // "Cocoa" by name can find only the new handle.
        instance->Destroy();
    }
}

TEST_F(AnimationTest, LocationTransferOnlyPutsTheHandleAtItsSpot) {
    const auto actor = Dressed();
    const Ref<Node> instance = Play(actor, kTeaTime);
    const auto director = instance->FindDeep("Drink")->GetComponent<Director>();
    for (const auto& track : director->Outputs()) {
        for (const auto& clip : track->Clips()) {
            // Clips of other kinds give null here and are left alone; only the transfers are
            // turned into ones that set a place without changing the parent.
            if (const auto transfer = clip.As<TransferExpandBehaviour>()) {
                transfer->type = TransferType::Location;
                transfer->localPostion = {0, 0.2f, 0};
            }
        }
    }
    // The edits above went to the instance's own clips, while the running play has its copies. It
    // has to be stopped and added again before they count.
    actor->AvatarAnimPlayer()->Remove(Row(kTeaTime));
    RunFrames();
    const Ref<Node> cocoa = instance->FindDeep("Cocoa");
    ASSERT_TRUE(cocoa);
    // Taken once the handle is back at rest, as the mark from which the next play must move it.
    const Vector3 rest = cocoa->Position();
    actor->AvatarAnimPlayer()->Add(Row(kTeaTime), instance, nullptr);  // Its clips are copied anew.

    const Ref<Node> grip = actor->GetBody()->FindDeep("Grip_R");
    ASSERT_TRUE(RunUntil([&] { return glm::distance(cocoa->Position(), rest) > 1e-3f; }, 10));
    // The offset is measured in the space of the grip, so it holds however the arm is posed. The
    // parent stays "Handles", now and ten frames later, which is what sets Location apart from a
    // real transfer.
    EXPECT_THAT(grip->InverseTransformPoint(cocoa->Position()), test::Near({0, 0.2f, 0}, 0.05f));
    EXPECT_EQ(cocoa->Parent()->Name(), "Handles");
    RunFrames(10);
    EXPECT_EQ(cocoa->Parent()->Name(), "Handles");
}

TEST_F(AnimationTest, AudioClipPlaysUnlessMuted) {
    const auto actor = Dressed();
    Listen(*actor->AvatarAnimPlayer());
    const auto sent = [&](HostAction action) { return host->Sent(action).size(); };

    Play(actor, kHop);
    // The request goes out some frames after the play begins, so it is awaited. From here on the
    // count of 1 is the base for the muted plays.
    ASSERT_TRUE(RunUntil([&] { return sent(HostApi::AudioService::kPlay) == 1; }));
    const Json play = host->Sent(HostApi::AudioService::kPlay).at(0);
    EXPECT_EQ(play.at("loopMode"), 0);
    EXPECT_EQ(play.at("priority"), 0);
    EXPECT_THAT(play.at("url").get<std::string>(), testing::HasSubstr("RawFilePackage/"));
    RunFrames(3);
    actor->AvatarAnimPlayer()->Remove(Row(kHop));
    // Removing the row while it sounds must end the sound at the host too.
    EXPECT_TRUE(RunUntil([&] { return sent(HostApi::AudioService::kStop) == 1; }));

    const auto muted = New<OrmAnimPlayOptions>();
    muted->muted = true;
    const Ref<Node> instance = Play(actor, kHop, muted);
    RunFrames(30);
    // Silence can only be shown by letting time pass: after thirty frames the count is still the 1
    // from the first, audible play.
    EXPECT_EQ(sent(HostApi::AudioService::kPlay), 1);

    actor->AvatarAnimPlayer()->Add(Row(kHop), instance, nullptr);  // The instance stays silent.
    RunFrames(30);
    EXPECT_EQ(sent(HostApi::AudioService::kPlay), 1);
}

TEST_F(AnimationTest, EmptyAudioPathPlaysNothing) {
    const auto actor = Dressed();
    const Ref<Node> instance = Play(actor, kHop);
    RunFrames(3);
    const auto director = instance->FindDeep("Hop")->GetComponent<Director>();
    for (const auto& track : director->Outputs()) {
        for (const auto& clip : track->Clips()) {
            // The path is emptied on the instance's clips and takes effect with the next Add,
            // since each start copies them.
            if (const auto audio = clip.As<OrmelyAudioAsset>()) audio->AudioClipPath.clear();
        }
    }
    // Forgets the request of the first play, so that the check below sees the second one alone.
    host->calls.clear();
    actor->AvatarAnimPlayer()->Add(Row(kHop), instance, nullptr);  // It starts over.
    RunFrames(10);
    EXPECT_THAT(host->Sent(HostApi::AudioService::kPlay), IsEmpty());
    // An empty path silences the clip but must not stop the timeline around it.
    EXPECT_TRUE(director->State() == engine::PlayState::Playing);
}

TEST_F(AnimationTest, StatusBringsItsDress) {
    const auto actor = Dressed();
    // States what the test rests on: cloth_state 2 stands for the sleep dress and 1 for the normal
    // one.
    ASSERT_EQ(ServiceAssetMgr::Instance()->GetConfAs<::Asset::Status>(kSleep)->cloth_state(), 2);
    Play(actor, kSleep);
    EXPECT_EQ(actor->Status(), kSleepDress);
    for (const char* id :
         {"208330972897406977", "208332449602793473", "208329990687879169", "208331554613817345"}) {
        EXPECT_FALSE(actor->GetDressupItemObjects({id}).empty()) << id;
    }

    Play(actor, kTeaTime);  // A status of cloth_state 1.
    EXPECT_EQ(actor->Status(), kNormalDress);
    EXPECT_TRUE(actor->GetDressupItemObjects({"208330972897406977"}).empty());
}

// Whether it goes during the load or during the change of dress that follows.
TEST_F(AnimationTest, PlayOnAnAvatarThatGoesMeanwhileGivesNothing) {
    // Six moments times two ways to choose the animation, by name and by index, make twelve
    // avatars, each destroyed at a different point of its play.
    for (int frames = 0; frames < 6; ++frames) {
        for (const bool named : {false, true}) {
            const auto actor = Dressed();
            const auto play = named ? actor->Play(kSleep, nullptr, std::string("Yawn"))
                                    : actor->Play(kSleep, nullptr, 0);
            RunFrames(frames);
            // Read before the avatar is destroyed. A play that had already ended may rightly hold
            // an instance, so only the unfinished ones must give null; Await shows that these end
            // at all.
            const bool finished = play.IsDone();
            actor->Destroy();
            const Ref<Node> instance = Await(play);
            if (!finished) EXPECT_FALSE(instance) << frames << named;
        }
    }
}

TEST_F(AnimationTest, PropCompletesBeforeItIsRemoved) {
    const Ref<Node> instance = Await(ServiceAssetMgr::Instance()->GetAssetAndConfAsync(kClap))
                                   ->GetDefaultInstance(nullptr);
    const auto player = OrmAnimationMgr::Instance()->CreatePropAnimationWrap("clapper");
    Listen(*player);
    player->Add(Row(kClap), instance, nullptr);
    ASSERT_TRUE(RunUntil([&] { return !heard.empty(); }));
    // The completion comes first here, so a listener is told while the row has not yet been
    // reported as removed.
    EXPECT_THAT(heard, ElementsAre("complete Clap", "remove Clap"));
    EXPECT_THAT(player->GetPlayingAnimtions(), IsEmpty());
    player->Dispose();
    instance->Destroy();
}

// As a prop that plays a row over and over does: once the row completes, it is added again. The
// campfire's "Normal" has handles, timelines of activation and of clips, and no sound to ask for.
TEST_F(AnimationTest, PropAddedAgainAfterItsCompletionPlaysWithoutAllocating) {
    const auto loaded = Await(ServiceAssetMgr::Instance()->GetAssetAndConfAsync(kCampfire));
    const Ref<Node> instance = loaded->GetDefaultInstance(nullptr);
    const auto& animations = loaded->ConfAs<::Asset::Prop>()->common_animation().animations();
    // The row lives inside the prop's configuration rather than under an id of its own, so it is
    // found by name, and "loaded" has to stay alive as long as it is used.
    const auto normal = std::ranges::find(animations, "Normal", &::Asset::Animation::animation_id);
    ASSERT_NE(normal, animations.end());
    const auto player = OrmAnimationMgr::Instance()->CreatePropAnimationWrap("campfire");
    int completions = 0;
    player->OnComplete() += [&](const ::Asset::Animation&, const Ref<Node>&) { ++completions; };
    // Built once, outside the measured rounds: turning a lambda into a std::function may allocate,
    // and that would be counted against the player.
    const std::function<bool()> completed = [&] { return completions > 0; };
    // A tenth of its two seconds, so that one of two rounds is free of the bridge's heartbeat.
    const auto quick = New<OrmAnimPlayOptions>();
    quick->SetSpeed(10);
    bool allCompleted = true;
    const auto round = [&] {
        completions = 0;
        player->Add(*normal, instance, quick);
        // RunUntil stands on the left so that it runs even after a round has failed; the other way
        // round, && would skip it.
        allCompleted = RunUntil(completed, 30) && allCompleted;
    };
    // Two rounds go uncounted, so that whatever is made once at the first plays is there before
    // allocations are measured.
    round();
    round();
    EXPECT_EQ(std::min(test::CountAllocations(round), test::CountAllocations(round)), 0);
    EXPECT_TRUE(allCompleted);
    EXPECT_THAT(player->GetPlayingAnimtions(), IsEmpty());
    player->Dispose();
    instance->Destroy();
}

// On a slow device the first frames after a start can each last the longest step of the clock,
// a third of a second, while a director only moves from its second frame on. The photo wall's
// switch must still end with the new picture in front, not be cut off at its start.
TEST_F(AnimationTest, PropPlaysToItsEndThroughSlowFrames) {
    const auto loaded = Await(ServiceAssetMgr::Instance()->GetAssetAndConfAsync(kPhotoWall));
    const Ref<Node> instance = loaded->GetDefaultInstance(nullptr);
    const auto& animations = loaded->ConfAs<::Asset::Prop>()->common_animation().animations();
    const auto toB =
        std::ranges::find(animations, "QX_switch_b", &::Asset::Animation::animation_id);
    ASSERT_NE(toB, animations.end());
    const auto picture = instance->Find("QX_gr_container_06/QX_gr_container_06")
                             ->GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(picture);

    const auto player = OrmAnimationMgr::Instance()->CreatePropAnimationWrap("photo wall");
    Listen(*player);
    // Skips the clock ahead and then answers whether anything was heard. As RunUntil asks this
    // again and again, its frames turn slow.
    const auto slowFrame = [&] {
        engine::Time::Skip(0.3);
        return !heard.empty();
    };
    // Called once by hand so that the frame before the start is a slow one already.
    ASSERT_FALSE(slowFrame());
    RunFrames();
    // Started in a frame before the players are ticked, as when the picture arrives.
    player->Add(*toB, instance, nullptr);
    // Ticks the players once more, straight after the Add and outside the frame loop, to give the
    // order in which a late picture starts its switch.
    AppEntry::Update();
    ASSERT_TRUE(RunUntil(slowFrame));
    EXPECT_THAT(heard, ElementsAre("complete QX_switch_b", "remove QX_switch_b"));
    // Checks the end value on the material itself, as the callbacks alone would also come if the
    // switch had been cut short.
    EXPECT_EQ(picture->Materials().front()->GetFloat("_MapLerp"), 1);
    player->Dispose();
    instance->Destroy();
}

TEST_F(AnimationTest, CompletionMayDisposeOfItsOwnPlayer) {
    for (const bool prop : {false, true}) {
        const auto actor = Dressed();
        const Ref<IAnimationPlayer> player =
            prop ? OrmAnimationMgr::Instance()->CreatePropAnimationWrap("prop")
                 : actor->AvatarAnimPlayer();
        const Ref<Node> instance = Play(actor, kClap);
        // In the prop's case the avatar serves only to load an instance. Its own player must let
        // go of that before another one plays it.
        if (prop) actor->AvatarAnimPlayer()->RemoveAll();
        bool disposed = false;
        player->OnComplete() += [&](const ::Asset::Animation&, const Ref<Node>&) {
            disposed = true;
            // This runs from within the player's own completion, so the player has to get through
            // the rest of that tick after being disposed of. The three frames afterwards cover the
            // later ticks.
            prop ? player->Dispose() : actor->Dispose();
        };
        if (prop) player->Add(Row(kClap), instance, nullptr);
        ASSERT_TRUE(RunUntil([&] { return disposed; })) << prop;
        RunFrames(3);
    }
}

TEST_F(AnimationTest, LayeredAvatarsAnimateWithoutAllocating) {
    Row(kWave).set_avatar_mask_part("10");
    Row(kClap).set_avatar_mask_part("20");
    const auto endless = New<OrmAnimPlayOptions>();
    // A count of -1 repeats without end, so the gestures are still playing when the measured time
    // is over.
    endless->loopCount = -1;
    std::vector<Ref<Actor>> avatars;
    for (int index = 0; index < 3; ++index) {
        const auto& actor = avatars.emplace_back(Dressed());
        // The order decides the layers: the stand goes to 0, Wave to 1 and Clap to 2. Parts 10 and
        // 20 share no bit, so neither gesture displaces the other.
        for (const std::string& id : {kStand, kWave, kClap}) Play(actor, id, endless);
    }
    RunFrames(5);
    // Past the ends of the gestures, which start again by themselves. The bridge's heartbeats,
    // once a second, are the bridge's own work.
    host->pumpsBridge = host->pumpsOwnPipe = false;
    EXPECT_EQ(test::CountAllocations([&] { RunSeconds(3); }), 0);
    host->pumpsBridge = host->pumpsOwnPipe = true;
    for (const auto& actor : avatars) {
        // Guards against an empty success: avatars that had stopped playing would allocate nothing
        // either.
        EXPECT_EQ(ClipOn(actor, 1), "Wave");
        EXPECT_EQ(ClipOn(actor, 2), "Clap");
    }
}

}  // namespace
}  // namespace diorama
