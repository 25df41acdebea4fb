#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "diorama.h"
#include "engine/canvas/kept_overlay.h"
#include "engine/render/kept_picture.h"
#include "host/shell/session.h"
#include "library_heap.h"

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

/// Frames until a benchmark gives up waiting for the app, with 30 of them a second.
constexpr int kPatience = 30 * 60;

/// Seconds on the steady clock since `began`.
double SecondsSince(std::chrono::steady_clock::time_point began);

/// Seconds of CPU time of the whole process, the rasteriser's threads with it.
double ProcessSeconds();

/// Seconds of CPU time of the calling thread: the library's own work and the driver's part on the
/// main thread; the rest of `ProcessSeconds` is the rasteriser's threads'.
double MainThreadSeconds();

/// How a whole-app benchmark wants its phone.
struct PhoneWants {
    const char* name = "app";  ///< Names the phone's folder, "diorama-<name>-bench-<pid>".
    DioramaScreen screen{720, 1280};
    bool drawEveryFrame = false;
    /// The library's blocks are counted from the phone's making to its end; every free then takes
    /// a lock, so only a benchmark that reads the count asks for it.
    bool countHeap = false;
};

/// The app on a fresh development phone: the development host's phone and server in this process,
/// a device folder of its own that goes with it, and the library behind diorama.h on an offscreen
/// context of the phone's size. The benchmarks of each scene build their phone on it.
class BenchPhone {
public:
    explicit BenchPhone(const PhoneWants& wants);
    ~BenchPhone();
    BenchPhone(const BenchPhone&) = delete;
    BenchPhone& operator=(const BenchPhone&) = delete;

    host::Session& Session() { return session_; }
    host::Phone& Phone() { return session_.phone; }
    const host::Phone& Phone() const { return session_.phone; }

    /// Starts the library and runs frames until its cold start is over; returns the frames it took.
    int Boot();
    /// Runs frames until `done` holds and returns how many it took. Throws, naming `what`, when
    /// `kPatience` frames have not done it.
    int RunUntil(const std::function<bool()>& done, const char* what);
    /// Lets what a change has set going come to rest: tweens, fades, the last replies.
    void Settle(int frames = 60);

private:
    DioramaScreen screen_;
    std::filesystem::path folder_;
    OffscreenDisplay display_;
    host::Session session_;
    std::optional<HeapCounting> heap_;
};

/// What the library holds at one moment, to tell what a repeated action leaves behind: its live
/// objects by type, its GL objects and its counted heap (0 unless a `HeapCounting` lives).
class Holdings {
public:
    explicit Holdings(host::Session& session);

    /// How many types have more live objects than in `before`.
    int TypesGrown(const Holdings& before) const;
    /// Live objects of all types, less those in `before`.
    int ObjectsGrown(const Holdings& before) const;
    double GlObjectsGrown(const Holdings& before) const;
    double HeapGrownMegabytes(const Holdings& before) const;

private:
    host::Json objects_;
    double glObjects_;
    std::int64_t heapBytes_;
};

/// Each iteration is one frame, timed by the library's own part of it, with `beforeEach`, if any,
/// called before it untimed; reports how many frames, and how many blocks, the library allocated
/// outside the bridge's heartbeat frames, and returns how many frames had a heartbeat. The heap
/// must be counted (a `HeapCounting` alive), else both read 0.
int MeasureLibraryFrames(benchmark::State& state, host::Session& session,
                         const std::function<void()>& beforeEach = {});

/// Counts from its making what the frames of a benchmark drew; `Report` gives it per iteration as
/// "draws", "triangles" and "all_threads_ms", the CPU time of all the process's threads, the
/// rasteriser's included: on a busy machine that varies much less than the time on the clock.
class DrawCounts {
public:
    DrawCounts();
    void Report(benchmark::State& state) const;

private:
    std::int64_t draws_;
    std::int64_t triangles_;
    std::clock_t cpu_;
    engine::KeptPicture::Counts kept_;
    engine::KeptOverlay::Counts overlay_;
};

/// Has the pipeline keep the still picture, or not, at every quality level while it lives, and
/// then sets them back as they were.
class KeepStillPicture {
public:
    explicit KeepStillPicture(bool keep);
    ~KeepStillPicture();
    KeepStillPicture(const KeepStillPicture&) = delete;
    KeepStillPicture& operator=(const KeepStillPicture&) = delete;

private:
    std::vector<bool> before_;
};

/// Each iteration is one frame, drawn and finished, timed on the clock, with `beforeEach`, if any,
/// called before it untimed; reports the frame rate.
void MeasureDrawnFrames(benchmark::State& state, host::Session& session,
                        const std::function<void()>& beforeEach = {});

}  // namespace diorama::bench
