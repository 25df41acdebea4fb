#include <cstring>
#include <optional>

#include "app/application.h"
#include "app/inspection.h"
#include "app/start_options.h"
#include "base/log.h"
#include "diorama.h"
#include "engine/input/input.h"
#include "engine/platform/preferences.h"
#include "engine/render/gl/gl_object.h"

namespace diorama {
namespace {

class StateError : public Error {
public:
    using Error::Error;
};

/// What has to outlast a run of the library, and so cannot be a Global.
struct Process {
    std::optional<Application> application;
    bool inside = false;  ///< A call is under way, so another comes from a callback.
    std::string lastError;
    std::string inspection;
};

// Never freed: a host that exits without stopping us may have no GL context left by then.
Process& ThisProcess() {
    static Process& process = *new Process;
    return process;
}

template <class F>
DioramaStatus Caught(F&& action) noexcept {
    const auto failure = [](DioramaStatus status) {
        ThisProcess().lastError = DescribeError().message;
        return status;
    };
    try {
        action();
        return DIORAMA_OK;
    } catch (const ArgumentError&) {
        return failure(DIORAMA_INVALID_ARGUMENT);
    } catch (const StateError&) {
        return failure(DIORAMA_WRONG_STATE);
    } catch (...) {
        return failure(DIORAMA_FAILED);
    }
}

/// For the calls that a callback may not make.
template <class F>
DioramaStatus Exclusive(F&& action) noexcept {
    if (std::exchange(ThisProcess().inside, true)) {
        return Caught([] { throw StateError("a callback may not make this call"); });
    }
    const DioramaStatus status = Caught(action);
    ThisProcess().inside = false;
    return status;
}

// The size of the first DioramaConfig that had `struct_size`. A host built against any header from
// then on passes at least this much; what a later header added at the end reads as zero for it.
constexpr std::size_t kOldestConfigSize = sizeof(DioramaConfig);

DioramaConfig ReadConfig(const DioramaConfig* given) {
    if (!given) throw ArgumentError("config is NULL");
    const std::size_t size = given->struct_size;
    if (size == 0) throw ArgumentError("config.struct_size is 0: set it to sizeof(DioramaConfig)");
    if (size < kOldestConfigSize || size > sizeof(DioramaConfig)) {
        throw ArgumentError(
            "config.struct_size is {}, but this library, version {}.{}.{}, takes {} to {}: the "
            "host "
            "was built against a diorama.h that does not fit it",
            size, DIORAMA_VERSION_MAJOR, DIORAMA_VERSION_MINOR, DIORAMA_VERSION_PATCH,
            kOldestConfigSize, sizeof(DioramaConfig));
    }
    DioramaConfig config{};
    std::memcpy(&config, given, size);
    return config;
}

void RequireGlContext(std::string_view call) {
    if (!engine::HasGlContext()) {
        throw StateError("{} needs an OpenGL ES 3.1 context current on this thread, and none is",
                         call);
    }
}

Application& Running() {
    if (!ThisProcess().application) throw StateError("the library is not running");
    return *ThisProcess().application;
}

template <class F>
DioramaStatus WhileRunning(F&& action) noexcept {
    return Exclusive([&] { Running(), action(); });
}

engine::TouchPhase ReadPhase(DioramaTouchPhase phase) {
    switch (phase) {
        case DIORAMA_TOUCH_BEGAN: return engine::TouchPhase::Began;
        case DIORAMA_TOUCH_MOVED: return engine::TouchPhase::Moved;
        case DIORAMA_TOUCH_ENDED: return engine::TouchPhase::Ended;
        case DIORAMA_TOUCH_CANCELLED: return engine::TouchPhase::Canceled;
    }
    throw ArgumentError("there is no such touch phase");
}

Json Inspect(std::string_view topic) {
    if (topic == "objects") return InspectObjects();
    if (topic == "resources") return InspectResources();
    if (topic == "widgets") return Running(), InspectWidgets();
    if (topic == "entities") return Running(), InspectEntities();
    if (topic == "tree") return Running(), InspectTree();
    if (topic == "nodes") return Running(), InspectNodes();
    if (topic == "preferences") return Running(), engine::Preferences::Get().Values();
    if (topic == "motions") return Running(), InspectMotions();
    if (topic == "bounds") return Running(), InspectBounds();
    if (topic == "footing") return Running(), InspectFooting();
    if (topic == "diy") return Running(), InspectDiy();
    throw ArgumentError("there is no topic \"{}\"", topic);
}

}  // namespace
}  // namespace diorama

using namespace diorama;

uint32_t diorama_version() {
    return DIORAMA_VERSION;
}

DioramaStatus diorama_start(const DioramaConfig* given) {
    return Exclusive([&] {
        std::optional<Application>& application = ThisProcess().application;
        if (application) throw StateError("the library is running already");
        const DioramaConfig config = ReadConfig(given);
        RequireGlContext("diorama_start");
        try {
            application.emplace(config).LoadFirstScene(config.first_scene ? config.first_scene
                                                                          : "");
        } catch (...) {
            application.reset();
            throw;
        }
    });
}

DioramaStatus diorama_stop() {
    return WhileRunning([] { ThisProcess().application.reset(); });
}

DioramaStatus diorama_run_frame(uint32_t flags) {
    return Exclusive([&] {
        Application& application = Running();
        const bool draw = !(flags & DIORAMA_SKIP_DRAWING);
        if (draw) RequireGlContext("a frame that draws");
        application.RunFrame(draw);
    });
}

DioramaStatus diorama_get_wishes(DioramaWishes* wishes) {
    return WhileRunning([&] {
        if (!wishes) throw ArgumentError("wishes is NULL");
        const engine::Platform& platform = engine::Platform::Get();
        *wishes = {std::max(platform.targetFrameRate, 0), platform.quitRequested};
    });
}

DioramaStatus diorama_deliver_frame(const char* frame, size_t size) {
    return Caught([&] {
        if (!frame) throw ArgumentError("frame is NULL");
        Running().Deliver({frame, size});
    });
}

DioramaStatus diorama_deliver_touch(int32_t finger, DioramaTouchPhase phase, float x, float y) {
    return WhileRunning([&] {
        const auto height = static_cast<float>(engine::Platform::Get().screen.height);
        engine::Input::Deliver(finger, ReadPhase(phase), {x, height - y});
    });
}

DioramaStatus diorama_resize(DioramaScreen screen) {
    return WhileRunning([&] { engine::Platform::Get().screen = ReadScreen(screen); });
}

DioramaStatus diorama_pause() {
    return WhileRunning([] { engine::SetPaused(true); });
}

DioramaStatus diorama_resume() {
    return WhileRunning([] { engine::SetPaused(false); });
}

DioramaStatus diorama_low_memory() {
    return WhileRunning([] {
        for (const auto& listener : engine::Platform::Get().lowMemory.Listeners())
            Guarded(listener);
    });
}

const char* diorama_inspect(const char* topic) {
    std::string& answer = ThisProcess().inspection;
    const DioramaStatus status = Exclusive([&] { answer = DumpJson(Inspect(topic ? topic : "")); });
    return status == DIORAMA_OK ? answer.c_str() : nullptr;
}

const char* diorama_last_error() {
    return ThisProcess().lastError.c_str();
}
