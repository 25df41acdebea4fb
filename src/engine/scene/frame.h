#pragma once

#include <cstdint>

#include "base/event.h"
#include "engine/platform/clock.h"
#include "engine/platform/platform.h"

namespace engine {

/// The steps of a frame, in order. In each, the engine's own work comes before the listeners.
enum class Phase {
    Touches,      ///< This frame's touches are taken in.
    Input,        ///< The canvas answers them.
    FixedUpdate,  ///< None or several times a frame, once for each Time::kFixedStep.
    Waits,        ///< Tasks resume, and packages load.
    Update,       ///< Behaviours, then routines.
    Tween,
    Animation,
    LateUpdate,  ///< Behaviours; after the listeners, what was doomed by Destroy goes.
    Layout,
    Render,
    EndOfFrame,  ///< Routines that wait for it; after the listeners, what was doomed since goes.
};

/// Raised in that phase of every frame. An exception from a listener is logged, and the rest run.
Event<>& OnPhase(Phase phase);

struct StartOptions {
    PlatformFacts platform;
    ClockSettings clock;
    std::uint64_t seed = 0;  ///< Of Random::Shared.
};

/// Starts the engine, with no scene loaded.
void Start(StartOptions options);

/// Runs one frame. With `render` off, all but Phase::Render.
void RunFrame(bool render = true);

/// Tells listeners that the app has gone to the background or come back, and saves preferences.
void SetPaused(bool paused);

/// Destroys every scene, frees suspended coroutines and resets all globals. Start may follow.
void Stop();

}  // namespace engine
