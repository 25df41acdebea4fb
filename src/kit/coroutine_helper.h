#pragma once

#include "engine/scene/behaviour.h"

namespace diorama {

/// Hosts delayed calls that belong to a node. They never happen if it is inactive when they are
/// asked for, or is deactivated or destroyed before they are due.
class CoroutineHelper final : public engine::Behaviour {
public:
    /// After `frame` ends of frame: 1 is the end of this one, 0 is at once.
    static void DelayCall(const Ref<engine::Node>& node, int frame, Action<> action);

    /// After `second` seconds of game time.
    static void DelaySecondCall(const Ref<engine::Node>& node, float second, Action<> action);
};

/// A host for routines on a node of its own, which survives scene loads.
class EngineCoroutineHelper final : public engine::Behaviour {
public:
    static Ref<EngineCoroutineHelper> Create(std::string name);
};

}  // namespace diorama
