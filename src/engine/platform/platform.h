#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <variant>

#include "base/event.h"
#include "base/files.h"
#include "base/ordered_map.h"

namespace engine {

struct Folders {
    Path resources;   ///< Read only: built-in resources, which are loaded by name.
    Path streaming;   ///< Read only: packages and other files that ship with the app.
    Path persistent;  ///< Kept from run to run.
    Path cache;       ///< May be emptied by the system between runs.
};

struct ScreenFacts {
    int width = 720;  ///< Pixels.
    int height = 1280;
    float dpi = 320;
    int safeTop = 0;  ///< Pixels that a notch or a system bar covers.
    int safeBottom = 0;
};

struct DeviceFacts {
    std::string model;
    std::string uniqueId;
    std::string operatingSystem;
    int processorCount = 1;
    int processorMegahertz = 0;
    int memoryMegabytes = 0;
    int gpuVendorId = 0;
    std::string gpuName;
};

/// An argument or the result of a static call into the host.
using HostValue =
    std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, std::string>;

/// The kinds that a call of `T` takes, as the host names them ("INT or LONG").
template <class T>
constexpr std::string_view kHostKindsOf = std::is_same_v<T, bool>          ? "BOOL"
                                          : std::is_same_v<T, std::string> ? "TEXT"
                                          : std::is_floating_point_v<T>    ? "FLOAT, INT or LONG"
                                                                           : "INT or LONG";

/// The kind of an answer, as the host names it ("NONE").
std::string_view HostKindOf(const HostValue& value);

using HostCall = std::function<HostValue(std::string_view hostClass, std::string_view method,
                                         std::span<const HostValue> arguments)>;

/// What the host tells the library when it starts it.
struct PlatformFacts {
    Folders folders;
    ScreenFacts screen;
    DeviceFacts device;
    std::string buildId;  ///< Changes with each build of the app that is installed.
    OrderedMap<std::string, std::string> settings;
    HostCall hostCall;
};

/// The world outside the library, as far as the library knows it.
class Platform : public PlatformFacts {
public:
    static Platform& Get();

    /// A synchronous static call. Throws Error if there is no host.
    HostValue CallHost(std::string_view hostClass, std::string_view method,
                       std::initializer_list<HostValue> arguments = {}) const;

    /// As above, and throws InvalidCastError, naming the method and the kinds, unless the host
    /// answers with a `T`. A whole number does for any kind of number.
    template <class T>
    T CallHost(std::string_view hostClass, std::string_view method,
               std::initializer_list<HostValue> arguments = {}) const {
        HostValue answer = CallHost(hostClass, method, arguments);
        if (T* value = std::get_if<T>(&answer)) return std::move(*value);
        if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
            if (auto* value = std::get_if<std::int32_t>(&answer)) return static_cast<T>(*value);
            if (auto* value = std::get_if<std::int64_t>(&answer)) return static_cast<T>(*value);
        }
        throw InvalidCastError(
            "the host answered the static call {}.{} with {}, where {} was expected", hostClass,
            method, HostKindOf(answer), kHostKindsOf<T>);
    }

    /// The library's wishes, which the host reads after each frame.
    int targetFrameRate = 30;
    int vSyncCount = 0;
    bool quitRequested = false;

    /// Raised between frames.
    Event<bool> pauseChanged;
    Event<bool> focusChanged;
    Event<> lowMemory;
    Event<> quitting;
};

}  // namespace engine
