/*
 * Keeps the game's time, which advances once a frame in BeginFrame, and the date. Time comes
 * either from the machine's steady clock or, if `frameSeconds` is set, from fixed steps. All
 * functions share one global Clock, which Configure replaces. Between frames Now and Delta stay
 * constant, while RealSinceStart can move on.
 */
#include "engine/platform/clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "base/global.h"

namespace engine::Time {
namespace {

namespace chrono = std::chrono;

// After a stall the game goes on from where it was, instead of leaping.
constexpr double kLongestDelta = 1.0 / 3;

struct Clock {
    double Real() const {
        // In simulation the machine's clock plays no part: time moves only by what BeginFrame and
        // Skip add.
        if (settings.frameSeconds) return skipped;
        return skipped + chrono::duration<double>(chrono::steady_clock::now() - start).count();
    }

    ClockSettings settings;
    chrono::steady_clock::time_point start = chrono::steady_clock::now();
    double skipped = 0;
    double realAtFrame = 0;
    double scaled = 0;
    float unscaledDelta = 0;
    float delta = 0;
    float scale = 1;
    int frameCount = 0;
};

Clock& TheClock() {
    return Global<Clock>::Get();
}

std::int64_t MachineUnixMilliseconds() {
    return chrono::floor<chrono::milliseconds>(chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

float Now() {
    return static_cast<float>(TheClock().scaled);
}

float Delta() {
    return TheClock().delta;
}

float UnscaledDelta() {
    return TheClock().unscaledDelta;
}

float RealSinceStart() {
    return static_cast<float>(TheClock().Real());
}

int FrameCount() {
    return TheClock().frameCount;
}

float Scale() {
    return TheClock().scale;
}

void SetScale(float scale) {
    TheClock().scale = std::max(0.0f, scale);
}

std::int64_t UnixMilliseconds() {
    const Clock& clock = TheClock();
    if (const auto start = clock.settings.unixMilliseconds) {
        // With a given start, the date follows the real time of this clock, so simulated frames
        // move it too.
        return *start + std::llround(clock.Real() * 1000);
    }
    // The machine's clock already runs on by itself, so only the skipped time is added.
    return MachineUnixMilliseconds() + std::llround(clock.skipped * 1000);
}

int ZoneOffset(std::int64_t unixMilliseconds) {
    if (const auto& zone = TheClock().settings.zoneOffset) return zone(unixMilliseconds);
    const std::time_t instant = unixMilliseconds / 1000;
    std::tm local{};
    // The offset is in seconds east of UTC, and 0 if the conversion fails.
    return localtime_r(&instant, &local) ? static_cast<int>(local.tm_gmtoff) : 0;
}

DateTime LocalNow() {
    const std::int64_t now = UnixMilliseconds();
    return DateTime::FromUnixMilliseconds(now, ZoneOffset(now));
}

bool IsSimulated() {
    return TheClock().settings.frameSeconds.has_value();
}

void Configure(ClockSettings settings) {
    if (settings.frameSeconds && !settings.unixMilliseconds) {
        settings.unixMilliseconds = MachineUnixMilliseconds();
    }
    // Everything starts afresh, including the frame count, the scaled time and the scale, which
    // returns to 1.
    TheClock() = Clock{std::move(settings)};
}

void BeginFrame() {
    Clock& clock = TheClock();
    clock.skipped += clock.settings.frameSeconds.value_or(0);
    const double real = clock.Real();
    // The excess is dropped, not carried over, because `realAtFrame` takes the full time. After
    // Skip(10), RealSinceStart gains 10 seconds, but Now gains at most a third of a second at
    // scale 1.
    const double elapsed = std::min(real - clock.realAtFrame, kLongestDelta);
    clock.realAtFrame = real;
    clock.unscaledDelta = static_cast<float>(elapsed);
    clock.delta = clock.unscaledDelta * clock.scale;
    // Summed as a double, so that small steps are not lost in a long session; Now narrows it to
    // float only on the way out.
    clock.scaled += elapsed * clock.scale;
    ++clock.frameCount;
}

void Skip(double seconds) {
    TheClock().skipped += seconds;
}

}  // namespace engine::Time
