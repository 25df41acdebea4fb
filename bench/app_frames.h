#pragma once

#include <benchmark/benchmark.h>

#include "diorama.h"
#include "host/shell/session.h"

namespace diorama::bench {

/// The whole-app benchmarks' screen: one offscreen context of each size for the program, made on
/// first use, which loads the driver. Frames that are drawn are finished before the next, as a
/// phone's screen would show them.
class OffscreenDisplay : public host::Display {
public:
    explicit OffscreenDisplay(DioramaScreen size) : size_(size) {}

    /// Makes the context of that size if there is none yet.
    static void MakeContext(DioramaScreen size);

    DioramaScreen Open(DioramaScreen wanted) override;
    bool Watched() const override { return false; }
    double EndFrame(host::Session&) override;

private:
    DioramaScreen size_;
};

/// Each iteration is one frame, timed by the library's own part of it; reports how many frames,
/// and how many blocks, the library allocated outside the bridge's heartbeat frames. The heap must
/// be counted (a `HeapCounting` alive), else both read 0.
void MeasureLibraryFrames(benchmark::State& state, host::Session& session);

/// Each iteration is one frame, drawn and finished, timed on the clock; reports the frame rate.
void MeasureDrawnFrames(benchmark::State& state, host::Session& session);

}  // namespace diorama::bench
