// The home screen as the host meets it: the development host's phone in this process, the library
// behind diorama.h and a GL context on the software rasteriser, at 720 x 1280, at 15:00.

#include <GLES3/gl31.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "app_frames.h"
#include "host/shell/session.h"
#include "library_heap.h"

namespace diorama::bench {
namespace {

using Clock = std::chrono::steady_clock;
using host::Json;
using host::Path;

/// The app on a fresh development phone, booted, with the home screen about to open.
class HomeApp : public BenchPhone {
public:
    /// `countHeap`: the library's heap is counted from here to the end; only where it is read.
    explicit HomeApp(bool drawEveryFrame = false, bool countHeap = false)
        : BenchPhone({.name = "home", .drawEveryFrame = drawEveryFrame, .countHeap = countHeap}) {
        Boot();
    }

    /// Until the lounge panel shows, which the stage's first layout opens.
    int UntilShown() {
        return RunUntil([&] {
            for (const Json& widget : Session().Inspect("widgets")) {
                if (host::Text(widget, "path").ends_with("/DefaultStartMatchButton")) return true;
            }
            return false;
        });
    }

    int OpenHome() {
        Phone().pages.OpenScene("HomeScene", Json{{"FirstScreen", true}});
        return UntilShown();
    }

    /// Another page over the home screen, and back: a pause and a resume.
    int CoverAndUncover() {
        Phone().pages.OpenScene("Empty");
        RunUntil([&] { return Phone().pages.Idle(); });
        Phone().pages.Close();
        return UntilShown();
    }

    void Message(const std::string& type) { Phone().pages.SendMessage(type, nullptr); }

    /// A command of the development host's server, as a scenario gives it.
    void Script(const std::string& command, const Json& params) {
        (*Phone().services.FindCommand(command))(params);
    }

    /// The records of the bridge that match, since it last forgot.
    std::vector<Json> Find(const Json& pattern) const { return Phone().journal.Find(pattern); }
    void Forget() { Phone().journal.Forget(Phone().journal.End()); }

    /// The match from the lounge, until the server has answered its start.
    int StartMatch() {
        Message("enterMatch");
        return RunUntil([&] { return !Find({{"reply", "api/proxy/group/match/start"}}).empty(); });
    }

    /// Runs that many frames, drawn or not as the app was made; returns their mean time on the
    /// clock, and raises `longest` to the longest of them.
    double TimeFrames(int frames, double& longest) {
        const auto began = Clock::now();
        for (int frame = 0; frame < frames; ++frame) {
            const auto frameBegan = Clock::now();
            Session().RunFrame();
            longest = std::max(longest, SecondsSince(frameBegan));
        }
        return SecondsSince(began) / frames;
    }

    using BenchPhone::RunUntil;
    int RunUntil(const std::function<bool()>& done) {
        return BenchPhone::RunUntil(done, "a wait on the home screen");
    }
};

/// From the page's opening to the stage laid out, on a fresh app: nothing is kept yet.
void Home_FirstResume(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto app = std::make_unique<HomeApp>();
        state.ResumeTiming();
        const auto began = Clock::now();
        state.counters["frames"] = app->OpenHome();
        state.SetIterationTime(SecondsSince(began));
        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(Home_FirstResume)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

/// A resume in the same time of day, which takes the kept backdrop back: from the covering page's
/// closing to the stage laid out.
void Home_KeptResume(benchmark::State& state) {
    HomeApp app;
    app.OpenHome();
    app.CoverAndUncover();
    for (auto _ : state) {
        state.PauseTiming();
        app.Session().phone.pages.OpenScene("Empty");
        app.Settle(30);
        state.ResumeTiming();
        const auto began = Clock::now();
        app.Session().phone.pages.Close();
        state.counters["frames"] = app.UntilShown();
        state.SetIterationTime(SecondsSince(began));
    }
}
BENCHMARK(Home_KeptResume)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

/// The library's part of a frame of the idle stage, drawing aside, with the icon's cycle fading
/// its materials: what diorama_run_frame takes and allocates. A heartbeat frame may allocate.
void Home_IdleFrame(benchmark::State& state) {
    HomeApp app(/*drawEveryFrame=*/false, /*countHeap=*/true);
    app.OpenHome();
    // Through the icon's whole cycle, two rounds of 5 s, so that each of its animations and fades
    // has played once.
    app.Settle(60 + 2 * 5 * 30);
    MeasureLibraryFrames(state, app.Session());
}
BENCHMARK(Home_IdleFrame)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(450);

/// Drawn frames of a fold and of an unfold on the software rasteriser: their mean, and the longest.
void Home_FoldFrames(benchmark::State& state) {
    HomeApp app(/*drawEveryFrame=*/true);
    app.OpenHome();
    app.Settle(30);
    double longest = 0;
    bool fold = true;
    for (auto _ : state) {
        app.Message(fold ? "fold" : "unfold");
        fold = !fold;
        state.SetIterationTime(app.TimeFrames(24, longest));
    }
    state.counters["longest_frame_ms"] = longest * 1000;
}
BENCHMARK(Home_FoldFrames)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(6);

/// With the timing paused: `action` three times to warm up, then `repeat` times timed, the
/// iteration's time their mean, and what has grown after them, the timing paused again.
template <class Action>
void TimeRepeated(benchmark::State& state, HomeApp& app, int repeat, const Action& action) {
    for (int i = 0; i < 3; ++i) action();
    app.Settle(30);
    const Holdings before(app.Session());
    state.ResumeTiming();
    const auto began = Clock::now();
    for (int i = 0; i < repeat; ++i) action();
    state.SetIterationTime(SecondsSince(began) / repeat);
    state.PauseTiming();
    app.Settle(30);
    const Holdings after(app.Session());
    state.counters["types_grown"] = after.TypesGrown(before);
    state.counters["gl_objects_grown"] = after.GlObjectsGrown(before);
    state.counters["heap_grown_MB"] = after.HeapGrownMegabytes(before);
}

/// Twenty pauses and resumes, each timed: what has grown after them, and how many backdrops live.
void Home_PauseResume(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        HomeApp app(/*drawEveryFrame=*/false, /*countHeap=*/true);
        app.OpenHome();
        // The three runs of the warm-up fill the actor pool.
        TimeRepeated(state, app, 20, [&] { app.CoverAndUncover(); });
        int backdrops = 0;
        const Json nodes = app.Session().Inspect("tree");
        for (const Json& node : nodes) {
            if (host::Text(node, "path").ends_with("bg_daytime(Clone)")) ++backdrops;
        }
        state.counters["backdrops"] = backdrops;
        state.ResumeTiming();
    }
}
BENCHMARK(Home_PauseResume)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// The instant match. The server finds nobody unless a case says otherwise, and grants an hour.

void NobodyForAnHour(HomeApp& app) {
    app.Script("match_partner", {{"nobody", true}});
    app.Script("match_wait", {{"loading_time", 3600}});
}

/// The library's part of a frame while a match waits: the panel's prompt turning, the icons
/// paused, the stage sunk, the poller's tick once a second and a poll every ten. A heartbeat frame
/// may allocate; the frames of a poll are counted among the rest.
void Home_MatchFrame(benchmark::State& state) {
    HomeApp app(/*drawEveryFrame=*/false, /*countHeap=*/true);
    app.OpenHome();
    NobodyForAnHour(app);
    app.StartMatch();
    app.Settle(90);
    app.Forget();
    MeasureLibraryFrames(state, app.Session());
    state.counters["polls"] =
        static_cast<double>(app.Find({{"call", "api/proxy/group/match/poll"}}).size());
}
BENCHMARK(Home_MatchFrame)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(600);

/// A partner named by a poll's answer (0) or by the server's push (1), to the conversation page
/// asked of the host: the library's time of the frame that takes the answer in, and how many
/// frames after that one the page is asked for.
void Home_PartnerToConversation(benchmark::State& state) {
    const bool byPush = state.range(0) == 1;
    HomeApp app;
    app.OpenHome();
    app.Settle(30);
    const Json conversation{{"call", "PageRouterService/push"},
                            {"params", {{"routePath", "conversation_page"}}}};
    const Json delivery =
        byPush ? Json{{"call", "UnityIM/AllType"}}
               : Json{{"reply", "api/proxy/group/match/poll"}, {"result", {{"imp_id", "*"}}}};
    std::int64_t framesAfter = 0;
    for (auto _ : state) {
        app.Script("match_partner", {{"after", 1}, {"by", byPush ? "push" : "poll"}});
        app.StartMatch();
        app.RunUntil([&] { return !app.Find(delivery).empty(); });
        const std::int64_t delivered = app.Find(delivery).back()["frame"].get<std::int64_t>() + 1;
        while (app.Find(conversation).empty()) {
            app.Session().RunFrame();
            state.SetIterationTime(LastLibraryFrame().seconds);
        }
        framesAfter = std::max(
            framesAfter, app.Find(conversation).back()["frame"].get<std::int64_t>() - delivered);
        state.PauseTiming();
        app.Session().phone.pages.Close();
        app.UntilShown();
        app.Settle(30);
        app.Forget();
        state.ResumeTiming();
    }
    state.counters["frames_after_delivery"] = static_cast<double>(framesAfter);
}
BENCHMARK(Home_PartnerToConversation)
    ->ArgName("push")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(5);

/// Drawn frames of the match's sinking and of the return home by the back action, on the software
/// rasteriser: their mean, and the longest.
void Home_UnfoldFrames(benchmark::State& state) {
    HomeApp app(/*drawEveryFrame=*/true);
    app.OpenHome();
    NobodyForAnHour(app);
    app.Settle(30);
    double longest = 0;
    bool unfold = true;
    for (auto _ : state) {
        if (unfold) {
            app.Message("enterMatch");
        } else {
            app.Session().phone.pages.Back();
        }
        unfold = !unfold;
        state.SetIterationTime(app.TimeFrames(45, longest));
        app.Forget();
    }
    state.counters["longest_frame_ms"] = longest * 1000;
}
BENCHMARK(Home_UnfoldFrames)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(6);

/// A hundred matches started and left by the back action, each timed from the start to the lounge
/// again: what has grown after them.
void Home_StartStop(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        HomeApp app(/*drawEveryFrame=*/false, /*countHeap=*/true);
        app.OpenHome();
        NobodyForAnHour(app);
        const auto startAndStop = [&] {
            app.StartMatch();
            app.Settle(5);
            app.Session().phone.pages.Back();
            app.UntilShown();
            app.Settle(15);
            app.Forget();
        };
        // After the three runs of the warm-up the panels' templates are kept.
        TimeRepeated(state, app, 100, startAndStop);
        state.ResumeTiming();
    }
}
BENCHMARK(Home_StartStop)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
}  // namespace diorama::bench
