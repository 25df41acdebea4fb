/*
 * Runs the start and per-frame hooks of behaviours from one list per hook. Each behaviour keeps
 * its index in every list, so joining and leaving need no search. Leaving only nulls the entry, as
 * the list may be in the middle of a walk; CloseGaps later packs it and renumbers the indices.
 * Each per-frame walk first starts the behaviours that wait.
 */
#include "engine/scene/scheduler.h"

#include "base/global.h"
#include "base/log.h"

namespace engine {

Scheduler& Scheduler::Get() {
    return Global<Scheduler>::Get();
}

void Scheduler::Reschedule(Behaviour& behaviour) {
    const bool running = behaviour.IsActiveAndEnabled();
    // Retire leaves kUnused in the start slot, so the per-frame hooks stay unlisted until StartNew
    // has taken the behaviour up.
    const bool started = behaviour.slots_[Behaviour::kStart] == Behaviour::kUnused;
    SetListed(behaviour, Behaviour::kStart, running);
    for (const auto hook : {Behaviour::kFixedUpdate, Behaviour::kUpdate, Behaviour::kLateUpdate}) {
        SetListed(behaviour, hook, running && started);
    }
}

void Scheduler::Retire(Behaviour& behaviour, Behaviour::Hook hook) {
    SetListed(behaviour, hook, false);
    behaviour.slots_[hook] = Behaviour::kUnused;
}

void Scheduler::SetListed(Behaviour& behaviour, Behaviour::Hook hook, bool listed) {
    List& list = lists_[hook];
    int& slot = behaviour.slots_[hook];
    // A slot marked kUnused matches neither branch, so a retired hook is not listed again.
    if (listed && slot == Behaviour::kUnlisted) {
        slot = static_cast<int>(list.behaviours.size());
        list.behaviours.push_back(&behaviour);
    } else if (!listed && slot >= 0) {
        list.behaviours.at(std::exchange(slot, Behaviour::kUnlisted)) = nullptr;
        list.hasGaps = true;
    }
}

void Scheduler::CloseGaps(Behaviour::Hook hook) {
    List& list = lists_[hook];
    if (!std::exchange(list.hasGaps, false)) return;
    std::erase(list.behaviours, nullptr);
    int slot = 0;
    for (Behaviour* behaviour : list.behaviours) behaviour->slots_[hook] = slot++;
}

void Scheduler::StartNew() {
    // The list grows while it is walked: behaviours that a Start makes are started too.
    const auto& waiting = lists_[Behaviour::kStart].behaviours;
    for (std::size_t i = 0; i < waiting.size(); ++i) {
        const Ref<Behaviour> behaviour = waiting[i];
        if (!behaviour) continue;
        // Retiring first makes Reschedule see the behaviour as started, so the Run that called
        // this already reaches its hook.
        Retire(*behaviour, Behaviour::kStart);
        Reschedule(*behaviour);
        Guarded([&] { behaviour->Start(); });
    }
    CloseGaps(Behaviour::kStart);
}

template <class Call>
void Scheduler::Run(Behaviour::Hook hook, Call call) {
    StartNew();
    CloseGaps(hook);
    const auto& behaviours = lists_[hook].behaviours;
    // The count is fixed up front: with 3 entries, one that joins during the walk gets index 3 and
    // waits for the next pass.
    for (std::size_t i = 0, count = behaviours.size(); i < count; ++i) {
        Behaviour* behaviour = behaviours[i];
        if (!behaviour) continue;
        // The list holds plain pointers, so this reference keeps the behaviour alive through its
        // own call.
        const Ref pin(behaviour);
        Guarded([&] { call(*behaviour); });
    }
}

void Scheduler::FixedUpdate() {
    Run(Behaviour::kFixedUpdate, [](Behaviour& behaviour) { behaviour.FixedUpdate(); });
}

void Scheduler::Update() {
    Run(Behaviour::kUpdate, [](Behaviour& behaviour) { behaviour.Update(); });
}

void Scheduler::LateUpdate() {
    Run(Behaviour::kLateUpdate, [](Behaviour& behaviour) { behaviour.LateUpdate(); });
}

}  // namespace engine
