/*
 * Drives the engine from start to stop, one frame at a time. RunFrame alternates the scheduler's
 * passes with the phase events, which live in a global Loop along with the fixed time still owed.
 */
#include "engine/scene/frame.h"

#include <array>

#include "base/global.h"
#include "base/raise_guarded.h"
#include "base/random.h"
#include "engine/platform/preferences.h"
#include "engine/platform/web_request.h"
#include "engine/scene/scene.h"
#include "engine/scene/scheduler.h"

namespace engine {
namespace {

struct Loop {
    std::array<Event<>, static_cast<int>(Phase::EndOfFrame) + 1> phases;
    float fixedTimeOwed = 0;
};

void Raise(Phase phase) {
    RaiseGuarded(OnPhase(phase));
}

}  // namespace

Event<>& OnPhase(Phase phase) {
    return Global<Loop>::Get().phases[static_cast<int>(phase)];
}

void Start(StartOptions options) {
    // Assigns only the base part of Platform; the rest of it stays as it was.
    static_cast<PlatformFacts&>(Platform::Get()) = std::move(options.platform);
    Time::Configure(std::move(options.clock));
    Random::Shared() = Random(options.seed);
}

void RunFrame(bool render) {
    Scheduler& scheduler = Scheduler::Get();
    Time::BeginFrame();
    Raise(Phase::Touches);
    Raise(Phase::Input);

    float& owed = Global<Loop>::Get().fixedTimeOwed;
    // The remainder carries over: with a step of 0.02 and 0.05 owed, this runs twice and leaves
    // 0.01.
    for (owed += Time::Delta(); owed >= Time::kFixedStep; owed -= Time::kFixedStep) {
        scheduler.FixedUpdate();
        Raise(Phase::FixedUpdate);
    }

    PumpWebRequests();
    Raise(Phase::Waits);
    scheduler.Update();
    detail::ResumeRoutinesAfterUpdate();
    Raise(Phase::Update);
    Raise(Phase::Tween);
    Raise(Phase::Animation);
    scheduler.LateUpdate();
    Raise(Phase::LateUpdate);
    // Before layout and rendering, so that doomed objects are not drawn.
    detail::DestroyDoomed();

    Raise(Phase::Layout);
    if (render) Raise(Phase::Render);
    detail::ResumeRoutinesAtEndOfFrame();
    Raise(Phase::EndOfFrame);
    detail::DestroyDoomed();
}

void SetPaused(bool paused) {
    RaiseGuarded(Platform::Get().focusChanged, !paused);
    RaiseGuarded(Platform::Get().pauseChanged, paused);
    if (paused) Preferences::Get().Save();
}

void Stop() {
    RaiseGuarded(Platform::Get().quitting);
    Scene::UnloadAll();
    // Hooks run by the unloading may doom more objects, which must go while the globals still
    // exist.
    detail::DestroyDoomed();
    ResetGlobals();
}

}  // namespace engine
