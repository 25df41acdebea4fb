#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "base/date_time.h"

namespace engine {

/// Where time comes from. What is left unset is taken from the machine.
struct ClockSettings {
    /// Seconds that every frame lasts, on all clocks: it makes a run deterministic.
    std::optional<double> frameSeconds;
    /// The wall clock at the start.
    std::optional<std::int64_t> unixMilliseconds;
    /// Seconds east of UTC at an instant, which is given in Unix milliseconds.
    std::function<int(std::int64_t)> zoneOffset;
};

/// The clocks. Times are in seconds.
namespace Time {

/// Scaled time at the start of this frame, and since the last.
float Now();
float Delta();

/// The last frame's length whatever the scale. Like Delta, it is capped at a third of a second.
float UnscaledDelta();

/// Since the start, whatever the scale, as of this call.
float RealSinceStart();

/// 0 until the first frame.
int FrameCount();

/// How fast scaled time runs: 1 at first, 0 to freeze it.
float Scale();
void SetScale(float scale);

/// Scaled time between two fixed updates.
inline constexpr float kFixedStep = 0.02f;

std::int64_t UnixMilliseconds();

/// Seconds east of UTC at that instant.
int ZoneOffset(std::int64_t unixMilliseconds);
DateTime LocalNow();

/// Whether ClockSettings::frameSeconds is in force. Work that would be spread over frames by a
/// time budget, or left to a thread, should then be done at once.
bool IsSimulated();

/// Restarts the clocks. The engine calls this when it starts, and BeginFrame once a frame.
void Configure(ClockSettings settings);
void BeginFrame();

/// Moves the real and wall clocks on, as if the process had slept.
void Skip(double seconds);

}  // namespace Time
}  // namespace engine
