/*
 * Turns the host's plain C configuration into the engine's start options and checks it on the way.
 * ReadStartOptions drives the other readers, which take one part of the configuration each, and
 * ReadScreen can also be called alone. Unset folders, impossible screen sizes and times off the
 * calendar raise ArgumentError, while null device texts become empty and safe areas are clamped.
 * Nothing is kept between calls.
 */
#include "app/start_options.h"

#include <cmath>
#include <random>

namespace diorama {
namespace {

constexpr int kMaxScreenSize = 16384;
constexpr int kMaxZoneOffset = 18 * 3600;
constexpr std::int64_t kYear9999 = 253'370'764'800'000;

// A std::string must not be built from a null pointer, so texts that the host may leave out pass
// through here.
std::string TextOrEmpty(const char* text) {
    return text ? text : "";
}

Path ReadFolder(const char* folder, std::string_view name) {
    if (!folder || !*folder) throw ArgumentError("folders.{} is not set", name);
    return folder;
}

engine::Folders ReadFolders(const DioramaFolders& folders) {
    const Path builtIn = ReadFolder(folders.built_in, "built_in");
    // Only this folder has to exist already; the data and cache folders are merely checked for
    // being set.
    if (!is_directory(builtIn)) throw ArgumentError("{} is no folder", builtIn.string());
    return {builtIn / "Resources", builtIn, ReadFolder(folders.data, "data"),
            ReadFolder(folders.cache, "cache")};
}

engine::DeviceFacts ReadDevice(const DioramaDevice& device) {
    return {.model = TextOrEmpty(device.model),
            .uniqueId = TextOrEmpty(device.unique_id),
            .operatingSystem = TextOrEmpty(device.operating_system),
            .processorCount = std::max(device.processor_count, 1),
            .processorMegahertz = device.processor_mhz,
            .memoryMegabytes = device.memory_mb,
            .gpuVendorId = device.gpu_vendor_id,
            .gpuName = TextOrEmpty(device.gpu_name)};
}

engine::ClockSettings ReadClock(const DioramaTime& time) {
    const int offset = time.utc_offset_seconds;
    // Written as a negation so that NaN, which fails both comparisons, is rejected too.
    if (!(time.fixed_step >= 0 && time.fixed_step <= 1)) {
        throw ArgumentError("time.fixed_step is not from 0 to 1");
    }
    if (time.wall_clock_ms < 0 || time.wall_clock_ms > kYear9999 || offset < -kMaxZoneOffset ||
        offset > kMaxZoneOffset) {
        throw ArgumentError("time.wall_clock_ms or its zone is not on the calendar");
    }
    engine::ClockSettings clock;
    if (time.fixed_step > 0) clock.frameSeconds = time.fixed_step;
    // Zero leaves the clock's default time source, and the zone offset, though checked above, then
    // goes unused.
    if (time.wall_clock_ms != 0) {
        clock.unixMilliseconds = time.wall_clock_ms;
        // The offset is captured by value because the closure outlives this call. It ignores the
        // moment it is asked about, so the zone has no daylight saving.
        clock.zoneOffset = [offset](std::int64_t) { return offset; };
    }
    return clock;
}

std::uint64_t FreshSeed() {
    std::random_device entropy;
    return std::uniform_int_distribution<std::uint64_t>()(entropy);
}

}  // namespace

engine::ScreenFacts ReadScreen(const DioramaScreen& screen) {
    if (std::min(screen.width, screen.height) < 1 ||
        std::max(screen.width, screen.height) > kMaxScreenSize) {
        throw ArgumentError("a screen cannot be {}x{}", screen.width, screen.height);
    }
    // With a height of 2000, a safe_top of -5 becomes 0 and one of 2500 becomes 2000.
    engine::ScreenFacts facts{.width = screen.width,
                              .height = screen.height,
                              .safeTop = std::clamp(screen.safe_top, 0, screen.height),
                              .safeBottom = std::clamp(screen.safe_bottom, 0, screen.height)};
    // NaN, infinity, zero and negative values leave the default dpi.
    if (std::isfinite(screen.dpi) && screen.dpi > 0) facts.dpi = screen.dpi;
    return facts;
}

engine::StartOptions ReadStartOptions(const DioramaConfig& config) {
    engine::StartOptions options{.platform = {.folders = ReadFolders(config.folders),
                                              .screen = ReadScreen(config.screen),
                                              .device = ReadDevice(config.device),
                                              .buildId = TextOrEmpty(config.build_id)},
                                 .clock = ReadClock(config.time),
                                 .seed = config.time.seed != 0 ? config.time.seed : FreshSeed()};
    // A null list is accepted with a count of 0: the span is then empty and the loop does nothing.
    if (config.setting_count > 0 && !config.settings) throw ArgumentError("settings is NULL");
    for (const auto& [key, value] : std::span(config.settings, config.setting_count)) {
        if (!key || !value) throw ArgumentError("a setting's key or value is NULL");
        options.platform.settings[key] = value;
    }
    return options;
}

}  // namespace diorama
