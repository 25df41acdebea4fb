#include "app_frames.h"

#include <GLES3/gl31.h>

#include <chrono>
#include <map>
#include <memory>
#include <utility>

#include "egl/offscreen_context.h"
#include "library_heap.h"

namespace diorama::bench {

void OffscreenDisplay::MakeContext(DioramaScreen size) {
    static std::map<std::pair<int, int>, std::unique_ptr<tools::OffscreenContext>> contexts;
    auto& context = contexts[{size.width, size.height}];
    if (!context) context = std::make_unique<tools::OffscreenContext>(size.width, size.height);
}

DioramaScreen OffscreenDisplay::Open(DioramaScreen wanted) {
    MakeContext(size_);
    return wanted;
}

double OffscreenDisplay::EndFrame(host::Session&) {
    glFinish();
    return host::kFrameSeconds;
}

void MeasureLibraryFrames(benchmark::State& state, host::Session& session) {
    std::int64_t allocatingFrames = 0, allocations = 0;
    for (auto _ : state) {
        session.RunFrame();
        const LastFrame frame = LastLibraryFrame();
        state.SetIterationTime(frame.seconds);
        if (frame.heartbeat) continue;
        allocations += frame.allocations;
        if (frame.allocations > 0) ++allocatingFrames;
    }
    state.counters["allocating_frames"] = static_cast<double>(allocatingFrames);
    state.counters["allocations"] = static_cast<double>(allocations);
}

void MeasureDrawnFrames(benchmark::State& state, host::Session& session) {
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto began = Clock::now();
        session.RunFrame();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - began).count());
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace diorama::bench
