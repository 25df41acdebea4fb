/*
 * Plays clips and timelines on a small rig and checks the poses and the order of events. The mixer
 * tests slide bones along x, so the x of a bone shows directly how layers, masks and fades were
 * weighted. The director tests load timelines from JSON, attach them to the same rig and read a
 * string in which clips, signals and the stop leave a mark each. Several tests also count
 * allocations once playback has settled and expect none.
 */
#include <limits>

#include "engine/scene/assets.h"
#include "engine/timeline/clip_player.h"
#include "engine/timeline/director.h"
#include "engine/timeline/stock_tracks.h"
#include "support/allocations.h"
#include "support/engine_test.h"
#include "support/near.h"

namespace engine {
namespace {

using test::Near;
using Property = AnimationChannel::Property;

/// A rig of Hips, with Arm and Hand on one side and Leg on the other; each rests at y = 1.
class MixerTest : public test::EngineTest {
protected:
    MixerTest() {
        const auto hips = Node::Create("Hips", root);
        Node::Create("Hand", Node::Create("Arm", hips));
        Node::Create("Leg", hips);
        hips->ForEachNode([](Node& bone) { bone.SetLocalPosition(kUp); });
    }

    /// Takes Hand and Leg from x = `from` to x = `to` in a second.
    static Ref<AnimationClip> Slide(float from, float to, bool looping = false) {
        std::vector<AnimationChannel> channels;
        // One bone is given by its path and one by its bare name; the third is not in the rig, so
        // its channel has to be passed over.
        for (const char* path : {"Hips/Arm/Hand", "Leg", "Tail"}) {
            channels.push_back(
                {.path = path, .times = {0, 1}, .values = {{from, 0, 0, 0}, {to, 0, 0, 0}}});
        }
        return New<AnimationClip>("slide", channels, looping);
    }

    // Gives the local place, so what moves a parent does not show in the result.
    Vector3 Place(const char* bone) const { return root->FindDeep(bone)->LocalPosition(); }

    Ref<Node> root = Node::Create("root");
};

TEST_F(MixerTest, AMaskedLayerFadesOverTheOneBelow) {
    const auto mixer = root->AddComponent<AnimationMixer>();
    const auto mask = New<BodyMask>();
    mask->paths = {"Arm/*"};
    mixer->Layer(0)->Play(Slide(0, 10, /*looping=*/true));
    mixer->Layer(2)->Play(Slide(100, 100));
    mixer->Layer(2)->SetMask(mask);
    mixer->Layer(2)->FadeTo(1, 3);

    // The looping clip stands at 0.5 of its second time round, which is x = 5. The upper layer has
    // faded to 1.5 / 3 = 0.5, so Hand is at 5 * 0.5 + 100 * 0.5 = 52.5, while Leg is outside the
    // mask and stays at 5.
    RunSeconds(1.5);
    EXPECT_THAT(Place("Leg"), Near({5, 0, 0}));
    EXPECT_THAT(Place("Hand"), Near({52.5f, 0, 0}));
    EXPECT_EQ(test::CountAllocations([&] { RunFrames(3); }), 0);

    // A mask without paths covers no bone, so the lower layer shows alone. The three frames
    // counted above took its clip from 0.5 to 0.6, hence x = 6.
    mixer->Layer(2)->SetMask(New<BodyMask>());
    mixer->Evaluate();
    EXPECT_THAT(Place("Hand"), Near({6, 0, 0}));
    mixer->Stop();
    RunFrames();
    // With the mixer stopped, the bone goes back to the place it had before the clips moved it.
    EXPECT_THAT(Place("Hand"), Near(kUp));
}

TEST_F(MixerTest, ACrossFadeAskedForEveryFrameEndsOnTimeAndLetsTheOldClipGo) {
    const auto layer = root->AddComponent<AnimationMixer>()->Layer(0);
    // Only the layer holds the old clip, so the weak reference shows when it is let go.
    const Weak<AnimationClip> old = layer->Play(Slide(10, 10))->Clip();
    const auto next = Slide(20, 20);
    for (int frame = 1; frame <= 30; ++frame) {
        // Asking again for the clip that is already fading in must not start the fade over. After
        // 15 of 30 frames the weights are even: 10 * 0.5 + 20 * 0.5 = 15.
        layer->Play(next, 1);
        RunFrames();
        if (frame == 15) EXPECT_THAT(Place("Leg"), Near({15, 0, 0}));
    }
    EXPECT_THAT(Place("Leg"), Near({20, 0, 0}));
    EXPECT_FALSE(old);
}

TEST_F(MixerTest, ClipsPlayedInTurnTakeTheStatesThatWereLetGo) {
    const auto layer = root->AddComponent<AnimationMixer>()->Layer(0);
    const auto a = Slide(10, 10), b = Slide(20, 20);
    // The fade takes 3 of the 10 frames, so the clip before has faded out and its state is free
    // when the turn ends.
    const auto turn = [&](const Ref<AnimationClip>& clip) {
        layer->Play(clip, 0.1f);
        RunFrames(10);
    };
    // These turns may allocate states and buffers; the counted ones after them have to manage with
    // what is there.
    turn(a);
    turn(b);
    turn(a);
    EXPECT_EQ(test::CountAllocations([&] {
                  turn(b);
                  turn(a);
              }),
              0);
    EXPECT_THAT(Place("Leg"), Near({10, 0, 0}));
    EXPECT_EQ(layer->CurrentState()->Clip(), a);
}

TEST_F(MixerTest, AStateOnTwoLayersMovesWhatEachOnesMaskCovers) {
    const auto mixer = root->AddComponent<AnimationMixer>();
    const auto arm = New<BodyMask>(), leg = New<BodyMask>();
    arm->paths = {"Arm/*"};
    leg->paths = {"Leg"};
    // The lowest layer holds the bones at 0, so a 10 can only come from a layer above.
    mixer->Layer(0)->Play(Slide(0, 0));
    const auto state = mixer->Layer(1)->Play(Slide(10, 10));
    // Passing the state, and not its clip, puts the one state on both layers. If it kept a single
    // mask, one of the two bones would stay at 0.
    mixer->Layer(2)->Play(state);
    for (const int layer : {1, 2}) mixer->Layer(layer)->SetWeight(1);
    mixer->Layer(1)->SetMask(arm);
    mixer->Layer(2)->SetMask(leg);

    RunFrames(2);
    EXPECT_THAT(Place("Hand"), Near({10, 0, 0}));
    EXPECT_THAT(Place("Leg"), Near({10, 0, 0}));
}

/// Sampling that goes on from the key it found last gives what a fresh search gives, whichever
/// way time moves.
TEST(AnimationChannelTest, SamplingFromTheLastKeyFindsWhatASearchFinds) {
    // Two keys share the time 1, which makes a jump from 2 to 5 there.
    const AnimationChannel channel{
        .times = {0, 0.5f, 1, 1, 2, 4},
        .values = {
            {0, 0, 0, 0}, {1, 0, 0, 0}, {2, 0, 0, 0}, {5, 0, 0, 0}, {6, 0, 0, 0}, {10, 0, 0, 0}}};
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    std::uint32_t next = 0;
    // Time goes forward in small and large steps, runs past both ends, jumps back and is once not
    // a number. A NaN does not equal itself, so that round also asks for ordinary numbers in the
    // result.
    for (const float time : {-1.f, 0.f, 0.1f, 0.2f, 0.5f, 0.7f, 1.f, 1.5f, 3.f, 4.f, 9.f, 0.25f,
                             3.5f, 1.f, 0.9f, kNaN, 0.6f, -2.f, 2.f}) {
        const Vector4 searched = channel.Sample(time);
        EXPECT_EQ(channel.Sample(time, next), searched) << time;
        next = 1000;  // Past the end, as a hint from another clip would be.
        EXPECT_EQ(channel.Sample(time, next), searched) << time;
    }
}

// From 170 to -170 degrees it is 20 degrees by way of 180 and 340 by way of 0. Halfway along the
// short way is 180, where a plain average of the angles would give 0.
TEST_F(MixerTest, RotationsBlendTheShortWay) {
    const auto turn = [](float yaw) {
        const Quaternion q = FromEuler({0, yaw, 0});
        return New<AnimationClip>(
            "turn", std::vector<AnimationChannel>{{.path = "Leg",
                                                   .property = Property::Rotation,
                                                   .times = {0},
                                                   .values = {{q.x, q.y, q.z, q.w}}}});
    };
    const auto layer = root->AddComponent<AnimationMixer>()->Layer(0);
    layer->Play(turn(170));
    layer->Play(turn(-170), 1);
    RunSeconds(0.5);
    EXPECT_THAT(root->FindDeep("Leg")->LocalEulerAngles(), Near({0, 180, 0}, 0.01f));
}

TEST_F(MixerTest, APlayerReportsTheEndOfANamedClipOnceAndHoldsIt) {
    const auto player = root->AddComponent<ClipPlayer>();
    player->clips = {Slide(0, 10)};
    std::string ended;
    player->finished += [&](const std::string& name) { ended += name; };
    // A name that no clip has is refused and reported by the result; "slide" is the name that
    // Slide gives its clips.
    EXPECT_FALSE(player->Play("jump"));
    EXPECT_TRUE(player->Play("slide"));
    // Two seconds run well past the one-second clip, so a second report would show as a doubled
    // name, and a pose that was not held would have left x = 10.
    RunSeconds(2);
    EXPECT_EQ(ended, "slide");
    EXPECT_THAT(Place("Leg"), Near({10, 0, 0}));
}

/// Collects what the clips and signals of a timeline report, a letter each.
struct Listener : Component, SignalReceiver {
    void OnSignal(const Signal& signal) override { heard += signal.name; }
    std::string heard;
};

// Writes [ at its first play, ( at a later play of the same copy, and ] when it pauses or ends.
// The count is kept in the clip, so a fresh copy starts with [ again.
struct TellingClip : TimelineClip {
    void OnPlay(const ClipContext& context) override { Tell(context, plays++ == 0 ? '[' : '('); }
    void OnPause(const ClipContext& context) override { Tell(context, ']'); }
    static void Tell(const ClipContext& context, char letter) {
        // Without a bound listener there is nowhere to write, and the clip stays silent.
        if (context.bound) context.bound.Cast<Listener>()->heard += letter;
    }
    int plays = 0;
};

struct TellingTrack : TrackOf<TellingClip, Listener> {};
REGISTER_TYPE(TellingTrack);

class DirectorTest : public MixerTest {
protected:
    // The base class has made the rig by now, and the member initialisers below have made the
    // listener and the director, so the timeline can be attached.
    DirectorTest() {
        WriteFileAtomically(options.platform.folders.resources / "show.json", R"({"tracks": [
            {"type": "TellingTrack", "target": "root", "clips": [{"start": 0.2, "duration": 0.4}],
             "signals": [{"time": 0, "name": "a"}, {"time": 1, "name": "z"}]},
            {"type": "ActivationTrack", "target": "Arm", "clips": [{"start": 0.5, "duration": 0.5}]},
            {"type": "AnimationTrack", "name": "body", "clips": [{}]}]})");
        director->timeline = BuiltInResources().Load<Timeline>("show");
        // The JSON leaves the third track's clip empty and gives it no target. The clip is put in
        // here, and the track moves nothing until a test binds it.
        director->Outputs()[2].Cast<AnimationTrack>()->clips[0]->clip = Slide(0, 10);
        director->stopped += [this](const Ref<Director>&) { listener->heard += '.'; };
    }

    // Runs on and takes what was heard, so each call starts with an empty string. With 0 seconds
    // it just clears it.
    std::string HeardAfter(double seconds) {
        RunSeconds(seconds);
        return std::exchange(listener->heard, {});
    }

    Ref<Listener> listener = root->AddComponent<Listener>();
    // The director sits on a child of root, where a test can find it by the name "show".
    Ref<Director> director = Node::Create("show", root)->AddComponent<Director>();
};

TEST_F(DirectorTest, EachWrapModeEndsInItsOwnWay) {
    // The signals are at 0 and 1 and the clip runs from 0.2 to 0.6, so one pass gives a[]z. None
    // then stops, which adds the dot, and Hold stays at the end without one. Loop has reached 0.8
    // of its second pass after 1.8 s, which adds a(].
    const std::pair<EndMode, const char*> cases[] = {
        {EndMode::None, "a[]z."}, {EndMode::Hold, "a[]z"}, {EndMode::Loop, "a[]za(]"}};
    for (const auto& [mode, heard] : cases) {
        director->wrapMode = mode;
        director->Play();
        EXPECT_EQ(HeardAfter(1.8), heard);
        EXPECT_TRUE(root->FindDeep("Arm")->ActiveSelf());
        director->Stop();
        // Stopping may write a dot of its own, which must not count for the next mode.
        HeardAfter(0);
    }
}

TEST_F(DirectorTest, PausesResumesAndPlaysBackwards) {
    director->Resume();
    // Resume does not start a director that has not been played.
    EXPECT_EQ(director->State(), PlayState::Paused);

    director->Play();
    director->SetTime(director->Duration());
    director->SetSpeed(-1);
    // From 1 back to 0.4, time meets the signal at the end and then enters the clip at 0.6 from
    // behind. The arm's clip starts at 0.5, so at 0.4 the arm is off.
    EXPECT_EQ(HeardAfter(0.6), "z[");
    EXPECT_FALSE(root->FindDeep("Arm")->ActiveSelf());
    director->Pause();
    EXPECT_EQ(HeardAfter(1), "]");
    director->Resume();
    // Resuming enters the same copy a second time, hence the round bracket. Time then leaves the
    // clip at 0.2, meets the first signal at 0 and stops.
    EXPECT_EQ(HeardAfter(1), "(]a.");
}

TEST_F(DirectorTest, AnOutputIsBoundLateAndPosedAtOnce) {
    director->SetTime(0.3f);
    director->Evaluate();
    // The track has no binding yet, so the bone is still where it rests.
    EXPECT_THAT(Place("Leg"), Near(kUp));

    director->SetBinding(director->Outputs()[2], root);
    director->Evaluate();
    EXPECT_THAT(Place("Leg"), Near({3, 0, 0}));
    // Evaluate poses without playing: although 0.3 lies inside the telling clip nothing is heard,
    // and a second later time has not moved.
    EXPECT_EQ(HeardAfter(1), "");
    EXPECT_THAT(Place("Leg"), Near({3, 0, 0}));
}

/// Binds its own track to the arm whenever it is evaluated; the track notes what it last mixed.
struct RebindingClip : TimelineClip {
    void ProcessFrame(const ClipContext& context) override {
        // This changes the binding in the middle of an evaluation, after the track was found bound
        // to root, so Mix has to be given the binding as it stands after its clips have run.
        context.director.SetBinding(context.director.Outputs()[0],
                                    context.director.GetNode()->FindNearest("Arm"));
    }
};
struct RebindingTrack : TrackOf<RebindingClip> {
    void Mix(const Ref<Object>& bound, bool /*insideClip*/) const override {
        mixed = bound ? bound.Cast<Node>()->Name() : "";
    }
    // Mutable because Mix is const and still has to leave its note.
    mutable std::string mixed;
};
REGISTER_TYPE(RebindingTrack);

TEST_F(DirectorTest, ATrackBoundAgainByItsOwnClipMixesWhatItIsBoundToNow) {
    WriteFileAtomically(options.platform.folders.resources / "rebind.json", R"({"tracks": [
        {"type": "RebindingTrack", "target": "root", "clips": [{"duration": 1}]}]})");
    director->timeline = BuiltInResources().Load<Timeline>("rebind");
    director->Evaluate();
    EXPECT_EQ(director->Outputs()[0].Cast<RebindingTrack>()->mixed, "Arm");
}

/// A clip that can forget its play, so that a director that starts again keeps its copy.
struct ForgetfulClip : TellingClip {
    // Returning true lets the director use the copy again. Setting the count back makes the next
    // play write [ and not (.
    bool ForgetPlay() override {
        plays = 0;
        return true;
    }
};
struct ForgetfulTrack : TrackOf<ForgetfulClip, Listener> {};
REGISTER_TYPE(ForgetfulTrack);

TEST_F(DirectorTest, StartsAgainOnItsLastPlayWithoutAllocating) {
    WriteFileAtomically(options.platform.folders.resources / "again.json", R"({"tracks": [
        {"type": "ForgetfulTrack", "target": "root", "clips": [{"start": 0.2, "duration": 0.4}]},
        {"type": "ActivationTrack", "target": "Arm", "clips": [{"start": 0.5, "duration": 0.5}]},
        {"type": "AnimationTrack", "name": "body", "clips": [{}]}]})");
    director->timeline = BuiltInResources().Load<Timeline>("again");
    const auto body = director->Outputs()[2].Cast<AnimationTrack>();
    body->clips[0]->clip = Slide(0, 10);
    director->SetBinding(body, root);
    director->Play();
    // The first play makes the copies and buffers, so the one counted below can do without new
    // ones.
    EXPECT_EQ(HeardAfter(1.2), "[].");

    // The copies forget the last play: the clip hears a first play again, and the arm and the
    // pose follow the timeline as they did.
    const int allocations = test::CountAllocations([&] {
        director->Play();
        RunSeconds(0.7);
    });
    EXPECT_EQ(allocations, 0);
    EXPECT_TRUE(root->FindDeep("Arm")->ActiveSelf());
    // The expected place is taken from the director's own time, so the rounding of 0.7 s to whole
    // frames does not matter.
    EXPECT_THAT(Place("Leg"), Near({10 * director->Time(), 0, 0}));
    // The string covers the counted run too: together they last 1.3 s, past the end at 1.
    EXPECT_EQ(HeardAfter(0.6), "[].");

    // A clip changed between plays is copied as it is now; a track added makes a new play.
    body->clips[0]->clip = Slide(20, 30);
    director->Play();
    RunSeconds(0.5);
    EXPECT_THAT(Place("Leg"), Near({20 + 10 * director->Time(), 0, 0}));
    director->Stop();
    // Throws away what the play just stopped has written, so the last check hears the new one
    // alone.
    HeardAfter(0);
    const auto added = New<TellingTrack>();
    added->target = "root";
    added->clips.push_back(New<TellingClip>());
    // The added clip runs from 0 to 0.1 and is over before the first track's clip begins at 0.2,
    // so the two pairs of brackets come one after the other.
    added->clips[0]->duration = 0.1f;
    director->timeline->tracks.push_back(added);
    director->Play();
    EXPECT_EQ(HeardAfter(1.2), "[][].");
}

TEST_F(DirectorTest, MayBeDestroyedByItsOwnSignal) {
    struct Destroyer : Component, SignalReceiver {
        void OnSignal(const Signal&) override { GetNode()->Find("show")->DestroyNow(); }
    };
    root->AddComponent<Destroyer>();
    // The exchange empties the fixture's reference, so the test does not hold on to the director
    // after this call. The signal at 0 destroys it: the stop is still reported, and nothing
    // follows in the two seconds after.
    std::exchange(director, nullptr)->Play();
    EXPECT_EQ(HeardAfter(2), "a.");
}

}  // namespace
}  // namespace engine
