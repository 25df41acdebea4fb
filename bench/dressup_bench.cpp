// The dress-up scene: its frame logic while a finger drags the avatar (the touch, the three
// smoothed channels and the root's transform), and the whole editor as the host meets it, with the
// development host's phone in this process and a GL context on the software rasteriser.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>

#include "app_frames.h"
#include "engine/input/input.h"
#include "engine/scene/frame.h"
#include "engine/scene/node.h"
#include "features/dressup/camera/scale_helper.h"
#include "sample_engine.h"

namespace diorama {
namespace {

void Dressup_DragFrame(benchmark::State& state) {
    SampleEngine engine;
    const Ref<engine::Node> root = engine::Node::Create("avatar");
    const Ref<ScaleHelper> helper = root->AddComponent<ScaleHelper>();
    helper->SwitchSpriteCamera(DressUpCameraController::LookMode::BODY, true);
    engine::Input::Deliver(0, engine::TouchPhase::Began, {300, 600});
    engine::RunFrame(false);
    float x = 300;
    // A whole frame without drawing: the touch in Update, the view late in the frame.
    for (auto _ : state) {
        x = x > 600 ? 100 : x + 3;
        engine::Input::Deliver(0, engine::TouchPhase::Moved, {x, 600});
        engine::RunFrame(false);
        benchmark::DoNotOptimize(root->LocalToWorld());
    }
}
BENCHMARK(Dressup_DragFrame);

}  // namespace
}  // namespace diorama

namespace diorama::bench {
namespace {

using host::Json;

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

/// The app on a fresh development phone, booted, with the avatar editor open and its dress shown.
class DressupApp : public BenchPhone {
public:
    explicit DressupApp(bool drawEveryFrame = false)
        : BenchPhone({.name = "dressup", .drawEveryFrame = drawEveryFrame}) {
        Boot();
        Phone().pages.OpenScene("UserAvatarSettings", Json{{"sex", "2"}});
        RunUntil([&] { return Phone().pages.Idle(); });
        Call("InitSprite");
    }

    /// Calls an action of the edit service, and gives the frames until its reply.
    int Call(const std::string& action, Json params = nullptr) {
        bool replied = false;
        Phone().CallLibrary("UnityDressEditService/" + action, std::move(params),
                            [&](const host::Reply&) { replied = true; });
        return RunUntil([&] { return replied; });
    }

    /// A tap on a card of the sheet: the frames until the page hears of the dress.
    int Tap(const std::string& cardId, int isRemove = 0) {
        const std::size_t before = DressRecords();
        (*Phone().services.FindCommand("dress_card"))(
            Json{{"card", cardId}, {"isRemove", isRemove}, {"menuId", 403}});
        return RunUntil([&] { return DressRecords() > before; });
    }

private:
    std::size_t DressRecords() const {
        return Phone().journal.Find({{"message", "setDressupCallback"}}).size();
    }

    int RunUntil(const std::function<bool()>& done) {
        return BenchPhone::RunUntil(done, "an answer of the dress-up scene");
    }
};

/// Drawn frames of the editor in the body framing, the avatar standing on its plinth.
void Dressup_SceneFrames(benchmark::State& state) {
    DressupApp app(/*drawEveryFrame=*/true);
    app.Settle(30);
    const DrawCounts counts;
    MeasureDrawnFrames(state, app.Session());
    counts.Report(state);
}
BENCHMARK(Dressup_SceneFrames)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(60);

/// A card's tap to its "setDressupCallback", its items already loaded: each iteration puts the card
/// on and takes it off again, and the frames of both are counted.
void CardTap(benchmark::State& state, const std::string& cardId) {
    DressupApp app;
    app.Tap(cardId);  // Loads its items.
    app.Tap(cardId, 1);
    app.Settle(10);
    int frames = 0, taps = 0;
    for (auto _ : state) {
        frames += app.Tap(cardId);
        frames += app.Tap(cardId, 1);
        taps += 2;
    }
    state.counters["frames_per_tap"] = static_cast<double>(frames) / taps;
}
void Dressup_SingleItemTap(benchmark::State& state) {
    CardTap(state, "310000000000000202");
}
BENCHMARK(Dressup_SingleItemTap)->Unit(benchmark::kMillisecond)->Iterations(5);
void Dressup_SuitTap(benchmark::State& state) {
    CardTap(state, "suit_sailor");
}
BENCHMARK(Dressup_SuitTap)->Unit(benchmark::kMillisecond)->Iterations(5);

/// A save while signing up, from the call to its reply: three pictures, two uploads and the POST,
/// in CPU seconds of the whole process (the phone's side is small).
void Dressup_RegisterSave(benchmark::State& state) {
    DressupApp app;
    app.Call("NewSaveDress", Json{{"isRegister", true}, {"sessionId", "warm"}});
    for (auto _ : state) {
        const double began = CpuSeconds();
        state.counters["frames"] =
            app.Call("NewSaveDress", Json{{"isRegister", true}, {"sessionId", "bench"}});
        state.SetIterationTime(CpuSeconds() - began);
    }
}
BENCHMARK(Dressup_RegisterSave)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
}  // namespace diorama::bench
