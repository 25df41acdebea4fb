/*
 * Runs the whole app on an offscreen phone and measures what its frames cost, draw and leave
 * behind. BenchPhone owns the session and its display; RunUntil and Settle advance it frame by
 * frame, and the two Measure functions make each benchmark iteration one frame, passing their own
 * time to SetIterationTime, which counts only for benchmarks registered with UseManualTime.
 * Holdings and DrawCounts read running totals when made, and later readings are set against them,
 * so where they are made decides what is counted. The quality levels are one shared set, changed
 * by both EndFrame and KeepStillPicture.
 */
#include "app_frames.h"

#include <GLES3/gl31.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include <unistd.h>

#include "egl/offscreen_context.h"
#include "engine/render/gl/painter.h"
#include "engine/render/quality_settings.h"
#include "library_heap.h"

namespace diorama::bench {

void OffscreenDisplay::MakeContext(DioramaScreen size) {
    static std::map<std::pair<int, int>, std::unique_ptr<tools::OffscreenContext>> contexts;
    auto& context = contexts[{size.width, size.height}];
    // The lookup above leaves a null entry for a new size, filled here. Contexts stay in the map
    // until the program ends, so phones of one size, one after another, share a context.
    if (!context) context = std::make_unique<tools::OffscreenContext>(size.width, size.height);
    // A benchmark of the engine alone may have made and dropped a context of its own meanwhile.
    context->MakeCurrent();
}

DioramaScreen OffscreenDisplay::Open(DioramaScreen wanted) {
    // The context takes the size given at construction; `wanted` is handed back unchanged and does
    // not affect it.
    MakeContext(size_);
    return wanted;
}

double OffscreenDisplay::EndFrame(host::Session&) {
    // Waits for the GL work issued so far, so none of it runs on into the next frame's time.
    glFinish();
    // DIORAMA_BENCH_WHOLE_FRAMES=1 has the next frames drawn whole, to set beside kept pictures.
    static const bool whole = [] {
        // Read once, on the first call; a later change of the variable has no effect.
        const char* value = std::getenv("DIORAMA_BENCH_WHOLE_FRAMES");
        return value && std::string_view(value) == "1";
    }();
    // Every call sets the levels again, so a KeepStillPicture(true) made in between holds only
    // until the next EndFrame.
    if (whole) {
        for (engine::QualityPreset& level : engine::QualitySettings::Get().levels) {
            level.pipeline.keepStillPicture = false;
        }
    }
    // A fixed step, whatever the frame really took.
    return host::kFrameSeconds;
}

double ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    // 2 s and 500,000,000 ns give 2.5. Only the difference between two readings is of use.
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double MainThreadSeconds() {
    timespec now{};
    // The clock belongs to the calling thread, so both readings of a difference must come from the
    // same thread.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double SecondsSince(std::chrono::steady_clock::time_point began) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
}

// The session is built from the folder and the display, so both members must stay declared before
// it. The process id keeps benchmark processes running side by side apart; two phones of one name
// alive in one process would share a folder, which the first to go removes.
BenchPhone::BenchPhone(const PhoneWants& wants)
    : screen_(wants.screen),
      folder_(std::filesystem::temp_directory_path() /
              (std::string("diorama-") + wants.name + "-bench-" + std::to_string(getpid()))),
      display_(wants.screen),
      session_({.pack = SAMPLE_PACK,
                .out = folder_ / "out",
                .data = folder_ / "device",
                .drawAll = wants.drawEveryFrame},
               display_) {
    if (!wants.countHeap) return;
    // The driver's code must be loaded for its blocks to be told apart from the library's.
    OffscreenDisplay::MakeContext(screen_);
    // As the last member this is destroyed first, but only after the destructor's body, so the
    // count still covers Stop.
    heap_.emplace();
}

BenchPhone::~BenchPhone() {
    session_.Stop();
    std::filesystem::remove_all(folder_);
}

int BenchPhone::Boot() {
    session_.Start({.screen = screen_});
    return RunUntil([&] { return Phone().pages.Idle(); }, "the cold start");
}

int BenchPhone::RunUntil(const std::function<bool()>& done, const char* what) {
    // The condition is asked once before each frame, so one that already holds returns 0, and a
    // predicate may keep state from frame to frame. It is not asked again after the last of the
    // 1800 frames.
    for (int frames = 0; frames < kPatience; ++frames) {
        if (done()) return frames;
        session_.RunFrame();
    }
    throw std::runtime_error(std::string(what) + " did not end");
}

void BenchPhone::Settle(int frames) {
    // A fixed wait with no condition: the default 60 frames are two seconds at 30 a second.
    for (int i = 0; i < frames; ++i) session_.RunFrame();
}

Holdings::Holdings(host::Session& session)
    : objects_(session.Inspect("objects")),
      glObjects_(session.Inspect("resources")["glObjects"].get<double>()),
      heapBytes_(CountedHeap().bytes) {}

int Holdings::TypesGrown(const Holdings& before) const {
    int grown = 0;
    for (const auto& entry : objects_.items()) {
        // A type missing from `before` counts as 0 there, and types that shrank are passed over.
        // From {A: 2, B: 5} to {A: 3, B: 4, C: 1}, A and C grew, so the result is 2.
        if (entry.value().get<int>() > before.objects_.value(entry.key(), 0)) ++grown;
    }
    return grown;
}

int Holdings::ObjectsGrown(const Holdings& before) const {
    const auto total = [](const host::Json& objects) {
        int count = 0;
        for (const auto& entry : objects.items()) count += entry.value().get<int>();
        return count;
    };
    // A fall in one type offsets a rise in another, and the result can be negative: the example in
    // TypesGrown gives 8 - 7 = 1.
    return total(objects_) - total(before.objects_);
}

double Holdings::GlObjectsGrown(const Holdings& before) const {
    return glObjects_ - before.glObjects_;
}

double Holdings::HeapGrownMegabytes(const Holdings& before) const {
    return static_cast<double>(heapBytes_ - before.heapBytes_) / (1024.0 * 1024.0);
}

int MeasureLibraryFrames(benchmark::State& state, host::Session& session,
                         const std::function<void()>& beforeEach) {
    std::int64_t allocatingFrames = 0, allocations = 0;
    int heartbeats = 0;
    for (auto _ : state) {
        if (beforeEach) beforeEach();
        session.RunFrame();
        const LastFrame frame = LastLibraryFrame();
        // Set before the heartbeat check, so heartbeat frames count in the time though their
        // allocations are left out.
        state.SetIterationTime(frame.seconds);
        if (frame.heartbeat) {
            ++heartbeats;
            continue;
        }
        allocations += frame.allocations;
        if (frame.allocations > 0) ++allocatingFrames;
    }
    // Both counters are totals over the run, not averages. Frames allocating 0, 3 and 2 blocks and
    // a heartbeat frame allocating 9 give 2 allocating frames, 5 allocations and a return value of
    // 1.
    state.counters["allocating_frames"] = static_cast<double>(allocatingFrames);
    state.counters["allocations"] = static_cast<double>(allocations);
    return heartbeats;
}

void MeasureDrawnFrames(benchmark::State& state, host::Session& session,
                        const std::function<void()>& beforeEach) {
    for (auto _ : state) {
        if (beforeEach) beforeEach();
        const auto began = std::chrono::steady_clock::now();
        session.RunFrame();
        state.SetIterationTime(SecondsSince(began));
    }
    // A rate counter is divided by the measured time: 120 frames in 2 seconds give 60.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

KeepStillPicture::KeepStillPicture(bool keep) {
    for (engine::QualityPreset& level : engine::QualitySettings::Get().levels) {
        before_.push_back(level.pipeline.keepStillPicture);
        level.pipeline.keepStillPicture = keep;
    }
}

KeepStillPicture::~KeepStillPicture() {
    auto& levels = engine::QualitySettings::Get().levels;
    // Values go back by position, and the second bound keeps the loop within what was saved if the
    // number of levels has changed. Nested objects must end in reverse order to restore the first
    // values.
    for (std::size_t index = 0; index < levels.size() && index < before_.size(); ++index) {
        levels[index].pipeline.keepStillPicture = before_[index];
    }
}

DrawCounts::DrawCounts()
    : draws_(engine::Painter::DrawCount()),
      triangles_(engine::Painter::TriangleCount()),
      cpu_(std::clock()),
      kept_(engine::KeptPicture::Totals()),
      overlay_(engine::KeptOverlay::Totals()) {}

void DrawCounts::Report(benchmark::State& state) const {
    // Report belongs after the benchmark's loop, when iterations() is the full number of frames
    // and not zero.
    const auto perFrame = [&](auto count) {
        return static_cast<double>(count) / static_cast<double>(state.iterations());
    };
    state.counters["draws"] = perFrame(engine::Painter::DrawCount() - draws_);
    state.counters["triangles"] = perFrame(engine::Painter::TriangleCount() - triangles_);
    // With 1,000,000 clocks a second, 600,000 clocks over 20 frames are 30,000 a frame, or 30 ms.
    state.counters["all_threads_ms"] =
        perFrame(std::clock() - cpu_) * 1000 / static_cast<double>(CLOCKS_PER_SEC);
    // The frames made of the kept still picture, and in each of those the pixels drawn again and
    // the moving things drawn over it.
    const engine::KeptPicture::Counts kept = engine::KeptPicture::Totals();
    const std::int64_t keptFrames = kept.kept - kept_.kept;
    // Divides by the kept frames alone, and gives 0 when there were none. With 100 frames, 80 of
    // them kept, and 8000 pixels redrawn, kept_frames is 0.8 and redrawn_pixels is 100, not 80.
    const auto perKeptFrame = [&](std::int64_t count) {
        return keptFrames > 0 ? static_cast<double>(count) / static_cast<double>(keptFrames) : 0;
    };
    state.counters["kept_frames"] = perFrame(keptFrames);
    state.counters["redrawn_pixels"] = perKeptFrame(kept.redrawnPixels - kept_.redrawnPixels);
    state.counters["drawn_over"] = perKeptFrame(kept.drawnOver - kept_.drawnOver);
    // The frames whose overlay was laid over from its kept texture.
    state.counters["overlay_kept"] = perFrame(engine::KeptOverlay::Totals().kept - overlay_.kept);
}

}  // namespace diorama::bench
