// The home screen as the host meets it: the development host's phone in this process, the library
// behind diorama.h and a GL context on the software rasteriser, at 720 x 1280, at 15:00.

#include <GLES3/gl31.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>

#include "app_frames.h"
#include "host/shell/session.h"
#include "library_heap.h"

namespace diorama::bench {
namespace {

using Clock = std::chrono::steady_clock;
using host::Json;
using host::Path;

constexpr DioramaScreen kScreen{720, 1280};
constexpr int kPatience = 30 * 60;  ///< Frames, at 30 a second.

/// The program's one context at the phone's size.
class HomeDisplay : public OffscreenDisplay {
public:
    HomeDisplay() : OffscreenDisplay(kScreen) {}
    static void MakeContext() { OffscreenDisplay::MakeContext(kScreen); }
};

double SecondsSince(Clock::time_point began) {
    return std::chrono::duration<double>(Clock::now() - began).count();
}

/// The app on a fresh development phone, booted, with the home screen about to open.
class HomeApp {
public:
    /// `countHeap`: the library's heap is counted from here to the end; only where it is read.
    explicit HomeApp(bool drawEveryFrame = false, bool countHeap = false)
        : folder_(std::filesystem::temp_directory_path() /
                  ("diorama-home-bench-" + std::to_string(getpid()))),
          session_({.pack = SAMPLE_PACK,
                    .out = folder_ / "out",
                    .data = folder_ / "device",
                    .drawAll = drawEveryFrame},
                   display_) {
        if (countHeap) {
            // The driver's code must be loaded for its blocks to be told apart from the library's.
            HomeDisplay::MakeContext();
            heap_.emplace();
        }
        session_.Start({.screen = kScreen});
        RunUntil([&] { return session_.phone.pages.Idle(); });
    }
    ~HomeApp() {
        session_.Stop();
        std::filesystem::remove_all(folder_);
    }

    host::Session& Session() { return session_; }

    /// Until the lounge panel shows, which the stage's first layout opens.
    int UntilShown() {
        return RunUntil([&] {
            for (const Json& widget : session_.Inspect("widgets")) {
                if (host::Text(widget, "path").ends_with("/DefaultStartMatchButton")) return true;
            }
            return false;
        });
    }

    int OpenHome() {
        session_.phone.pages.OpenScene("HomeScene", Json{{"FirstScreen", true}});
        return UntilShown();
    }

    /// Another page over the home screen, and back: a pause and a resume.
    int CoverAndUncover() {
        session_.phone.pages.OpenScene("Empty");
        RunUntil([&] { return session_.phone.pages.Idle(); });
        session_.phone.pages.Close();
        return UntilShown();
    }

    void Message(const std::string& type) { session_.phone.pages.SendMessage(type, nullptr); }

    void Settle(int frames) {
        for (int i = 0; i < frames; ++i) session_.RunFrame();
    }

private:
    int RunUntil(const std::function<bool()>& done) {
        for (int frames = 0; frames < kPatience; ++frames) {
            if (done()) return frames;
            session_.RunFrame();
        }
        throw std::runtime_error("the home screen did not come");
    }

    Path folder_;
    HomeDisplay display_;
    host::Session session_;
    std::optional<HeapCounting> heap_;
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
    app.Settle(60);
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
        const auto began = Clock::now();
        for (int frame = 0; frame < 24; ++frame) {
            const auto frameBegan = Clock::now();
            app.Session().RunFrame();
            longest = std::max(longest, SecondsSince(frameBegan));
        }
        state.SetIterationTime(SecondsSince(began) / 24);
    }
    state.counters["longest_frame_ms"] = longest * 1000;
}
BENCHMARK(Home_FoldFrames)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(6);

/// Twenty pauses and resumes, each timed: what has grown after them, and how many backdrops live.
void Home_PauseResume(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        HomeApp app(/*drawEveryFrame=*/false, /*countHeap=*/true);
        app.OpenHome();
        for (int i = 0; i < 3; ++i) app.CoverAndUncover();  // The actor pool warms up.
        app.Settle(30);
        const Json before = app.Session().Inspect("resources");
        const Json objectsBefore = app.Session().Inspect("objects");
        const std::int64_t heapBefore = CountedHeap().bytes;
        state.ResumeTiming();
        const auto began = Clock::now();
        for (int i = 0; i < 20; ++i) app.CoverAndUncover();
        state.SetIterationTime(SecondsSince(began) / 20);
        state.PauseTiming();
        app.Settle(30);
        const Json after = app.Session().Inspect("resources");
        double grownTypes = 0;
        const Json objectsAfter = app.Session().Inspect("objects");
        for (const auto& entry : objectsAfter.items()) {
            if (entry.value().get<int>() > objectsBefore.value(entry.key(), 0)) ++grownTypes;
        }
        state.counters["types_grown"] = grownTypes;
        state.counters["gl_objects_grown"] =
            after["glObjects"].get<double>() - before["glObjects"].get<double>();
        state.counters["heap_grown_MB"] =
            static_cast<double>(CountedHeap().bytes - heapBefore) / (1024.0 * 1024.0);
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

}  // namespace
}  // namespace diorama::bench
