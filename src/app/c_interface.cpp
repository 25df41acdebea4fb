#include <dlfcn.h>

#include <cstddef>
#include <cstring>
#include <optional>
#include <thread>

#include "app/application.h"
#include "app/call_gate.h"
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

/// The GL context that a run of the library belongs to, and its GL objects live in. Its thread,
/// on which alone everything it holds is touched, is the CallGate's.
struct Binding {
    /// The EGL context, or null where the process has no EGL and only the thread is checked.
    void* context = nullptr;
    /// The context has been lost: the next call with a context current takes it, and its thread.
    bool lost = false;
};

/// What has to outlast a run of the library, and so cannot be a Global. Only a call that its gate
/// let through touches the rest.
struct Process {
    CallGate gate;
    std::optional<Application> application;
    Binding binding;
    std::string inspection;
};

// Never freed: a host that exits without stopping us may have no GL context left by then.
Process& ThisProcess() {
    static Process& process = *new Process;
    return process;
}

/// Why the last call on this thread failed: each thread has its own, so that one that is refused
/// does not overwrite what the library's own thread was told.
std::string& LastError() {
    thread_local std::string lastError;
    return lastError;
}

template <class F>
DioramaStatus Caught(F&& action) noexcept {
    const auto failure = [](DioramaStatus status) {
        LastError() = DescribeError().message;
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

constexpr std::string_view kOnItsThread =
    "call it there, or, if that thread's context has been lost, call diorama_context_lost first";

/// Refuses a call on another thread than the run's before anything is touched. After a loss any
/// thread may call, until a context is current again.
template <class F>
DioramaStatus OnItsThread(std::string_view call, F&& action,
                          std::string_view advice = kOnItsThread) noexcept {
    if (!ThisProcess().gate.MayCall()) {
        return Caught([&] {
            throw StateError(
                "{} was called on another thread than the one that started the library; {}", call,
                advice);
        });
    }
    return Caught(action);
}

/// For the calls that a callback may not make.
template <class F>
DioramaStatus Exclusive(std::string_view call, F&& action,
                        std::string_view advice = kOnItsThread) noexcept {
    return OnItsThread(
        call,
        [&] {
            CallGate& gate = ThisProcess().gate;
            if (!gate.Enter()) throw StateError("a callback may not make this call");
            const struct Leave {
                CallGate& gate;
                ~Leave() { gate.Leave(); }
            } leave{gate};
            action();
        },
        advice);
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

/// The EGL context current on this thread. The library does not link EGL, which is the host's
/// business: it asks the EGL that the host has loaded, if any.
std::optional<void*> CurrentEglContext() {
    using GetCurrent = void* (*)();
    static const auto get =
        reinterpret_cast<GetCurrent>(dlsym(RTLD_DEFAULT, "eglGetCurrentContext"));
    if (!get) return std::nullopt;
    return get();
}

/// Binds a run to the context current now, and to this thread.
void BindHere() {
    ThisProcess().binding = {.context = CurrentEglContext().value_or(nullptr)};
    ThisProcess().gate.Own();
}

/// Binds the run to nothing, so that any thread may call.
void Unbind() {
    ThisProcess().binding = {};
    ThisProcess().gate.Release();
}

/// Refuses a call that would reach GL in a context that is not the run's, and one that `needs` a
/// context when none is current. After a loss, the context current now is taken as the run's.
void CheckContext(std::string_view call, bool needs) {
    const bool current = engine::HasGlContext();
    Binding& binding = ThisProcess().binding;
    if (binding.lost && current) {
        BindHere();
        Log::Info("Drawing in a new GL context: the lost one's objects are made again");
        return;
    }
    if (!current) {
        if (!needs) return;
        throw StateError("{} needs an OpenGL ES 3.1 context current on this thread, and none is",
                         call);
    }
    if (binding.lost) return;
    const std::optional<void*> context = CurrentEglContext();
    if (context && binding.context && *context != binding.context) {
        throw StateError(
            "{} found an OpenGL ES context current that is not the one the library started with; "
            "if that one has been lost, call diorama_context_lost first",
            call);
    }
}

Application& Running() {
    if (!ThisProcess().application) throw StateError("the library is not running");
    return *ThisProcess().application;
}

// The sizes of the structs that a host hands over by pointer, as the first header with each call
// had them. A host built against any header from then on passes at least this much.
constexpr std::size_t kFirstWishesSize =
    offsetof(DioramaWishes, quit) + sizeof(DioramaWishes::quit);
constexpr std::size_t kFirstScreenSize =
    offsetof(DioramaScreen, safe_bottom) + sizeof(DioramaScreen::safe_bottom);

void CheckSize(std::string_view name, std::size_t size, std::size_t oldest, std::size_t newest) {
    if (size < oldest || size > newest) {
        throw ArgumentError(
            "the size of {} is {}, but this library, version {}.{}.{}, takes {} to {}: the host "
            "was built against a diorama.h that does not fit it",
            name, size, DIORAMA_VERSION_MAJOR, DIORAMA_VERSION_MINOR, DIORAMA_VERSION_PATCH, oldest,
            newest);
    }
}

void RequireGlContext(std::string_view call) {
    CheckContext(call, true);
}

/// For the calls that need a run and may reach GL, though they need no context to do so.
template <class F>
DioramaStatus WhileRunning(std::string_view call, F&& action) noexcept {
    return Exclusive(call, [&] {
        Running();
        CheckContext(call, false);
        action();
    });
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
    if (topic == "gift_boxes") return Running(), InspectGiftBoxes();
    if (topic == "heads") return Running(), InspectHeads();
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
    return Exclusive("diorama_start", [&] {
        std::optional<Application>& application = ThisProcess().application;
        if (application) throw StateError("the library is running already");
        const DioramaConfig config = ReadConfig(given);
        if (!engine::HasGlContext()) {
            throw StateError(
                "diorama_start needs an OpenGL ES 3.1 context current on this "
                "thread, and none is");
        }
        BindHere();
        try {
            application.emplace(config).LoadFirstScene(config.first_scene ? config.first_scene
                                                                          : "");
        } catch (...) {
            application.reset();
            Unbind();
            throw;
        }
    });
}

DioramaStatus diorama_stop() {
    return Exclusive("diorama_stop", [] {
        Running();
        // What it frees lives in its context; after a loss there is none, and nothing to free.
        if (!ThisProcess().binding.lost) RequireGlContext("diorama_stop");
        ThisProcess().application.reset();
        Unbind();
    });
}

DioramaStatus diorama_context_lost() {
    // Only the thread that draws can tell that its context is gone; from any other thread this
    // would hand the library over to whoever calls next.
    constexpr std::string_view advice = "call it there, where the lost context was current";
    return Exclusive(
        "diorama_context_lost",
        [] {
            Running();
            if (std::exchange(ThisProcess().binding.lost, true)) return;
            ThisProcess().gate.Release();
            engine::GlObject::ForgetAll();
            Log::Info("The GL context has been lost: its objects are forgotten until the next one");
        },
        advice);
}

DioramaStatus diorama_run_frame(uint32_t flags) {
    return Exclusive("diorama_run_frame", [&] {
        Application& application = Running();
        const bool draw = !(flags & DIORAMA_SKIP_DRAWING);
        CheckContext("a frame that draws", draw);
        application.RunFrame(draw);
    });
}

DioramaStatus diorama_get_wishes(DioramaWishes* wishes) {
    return diorama_read_wishes(wishes, kFirstWishesSize);
}

DioramaStatus diorama_read_wishes(DioramaWishes* wishes, size_t wishes_size) {
    return WhileRunning("diorama_read_wishes", [&] {
        if (!wishes) throw ArgumentError("wishes is NULL");
        CheckSize("wishes", wishes_size, kFirstWishesSize, sizeof(DioramaWishes));
        const engine::Platform& platform = engine::Platform::Get();
        const DioramaWishes all{.frame_rate = std::max(platform.targetFrameRate, 0),
                                .quit = platform.quitRequested};
        std::memcpy(wishes, &all, wishes_size);
    });
}

DioramaStatus diorama_deliver_frame(const char* frame, size_t size) {
    // A callback may deliver one.
    return OnItsThread("diorama_deliver_frame", [&] {
        if (!frame) throw ArgumentError("frame is NULL");
        Running().Deliver({frame, size});
    });
}

DioramaStatus diorama_deliver_touch(int32_t finger, DioramaTouchPhase phase, float x, float y) {
    return WhileRunning("diorama_deliver_touch", [&] {
        const auto height = static_cast<float>(engine::Platform::Get().screen.height);
        engine::Input::Deliver(finger, ReadPhase(phase), {x, height - y});
    });
}

DioramaStatus diorama_resize(DioramaScreen screen) {
    return diorama_resize_screen(&screen, kFirstScreenSize);
}

DioramaStatus diorama_resize_screen(const DioramaScreen* screen, size_t screen_size) {
    return WhileRunning("diorama_resize_screen", [&] {
        if (!screen) throw ArgumentError("screen is NULL");
        CheckSize("screen", screen_size, kFirstScreenSize, sizeof(DioramaScreen));
        DioramaScreen given{};
        std::memcpy(&given, screen, screen_size);
        engine::Platform::Get().screen = ReadScreen(given);
    });
}

DioramaStatus diorama_pause() {
    return WhileRunning("diorama_pause", [] { engine::SetPaused(true); });
}

DioramaStatus diorama_resume() {
    return WhileRunning("diorama_resume", [] { engine::SetPaused(false); });
}

DioramaStatus diorama_low_memory() {
    return WhileRunning("diorama_low_memory", [] {
        for (const auto& listener : engine::Platform::Get().lowMemory.Listeners())
            Guarded(listener);
    });
}

const char* diorama_inspect(const char* topic) {
    std::string& answer = ThisProcess().inspection;
    const DioramaStatus status =
        Exclusive("diorama_inspect", [&] { answer = DumpJson(Inspect(topic ? topic : "")); });
    return status == DIORAMA_OK ? answer.c_str() : nullptr;
}

const char* diorama_last_error() {
    return LastError().c_str();
}
