#pragma once

#include <array>
#include <vector>

#include "engine/scene/behaviour.h"

namespace engine {

/// Calls the per-frame hooks of the running behaviours. Internal to the engine.
class Scheduler {
public:
    static Scheduler& Get();

    /// Puts the behaviour on the lists that its state calls for, and takes it off the others.
    void Reschedule(Behaviour& behaviour);

    /// Takes it off one list for good.
    void Retire(Behaviour& behaviour, Behaviour::Hook hook);

    /// Each first starts the behaviours that are new.
    void FixedUpdate();
    void Update();
    void LateUpdate();

private:
    /// A behaviour that leaves is replaced by null, so that a walk is never disturbed.
    struct List {
        std::vector<Behaviour*> behaviours;
        bool hasGaps = false;
    };

    void SetListed(Behaviour& behaviour, Behaviour::Hook hook, bool listed);
    void CloseGaps(Behaviour::Hook hook);
    void StartNew();

    template <class Call>
    void Run(Behaviour::Hook hook, Call call);

    std::array<List, Behaviour::kHookCount> lists_;
};

}  // namespace engine
