/*
 * Owns a crowd simulator, steps it each frame and announces itself through one global weak
 * reference. The behaviour enabled last holds that reference.
 */
#include "space/crowd/avoidance_simulator.h"

#include "base/global.h"
#include "base/record.h"
#include "engine/platform/clock.h"

namespace diorama {
namespace {

struct ActiveSimulator {
    Weak<AvoidanceSimulator> simulator;
};

constexpr int kWorkers = 2;

}  // namespace

Ref<AvoidanceSimulator> AvoidanceSimulator::Active() {
    return Global<ActiveSimulator>::Get().simulator.Lock();
}

crowd::Simulator& AvoidanceSimulator::GetSimulator() {
    // `doubleBuffering` is read only here, on first use; Update passes on the other two settings
    // but not this one.
    if (!simulator_) simulator_ = std::make_unique<crowd::Simulator>(kWorkers, doubleBuffering);
    return *simulator_;
}

void AvoidanceSimulator::Wake() {
    GetSimulator();
}

void AvoidanceSimulator::OnEnable() {
    Global<ActiveSimulator>::Get().simulator = Ref(this);
}

void AvoidanceSimulator::Update() {
    // Guards the division below and is stored back into the field; 20 gives a step time of 0.05
    // seconds.
    if (desiredSimulationFPS <= 0) desiredSimulationFPS = 1;
    crowd::Simulator& simulator = GetSimulator();
    simulator.SetDesiredDeltaTime(1.0f / static_cast<float>(desiredSimulationFPS));
    simulator.symmetryBreakingBias = symmetryBreakingBias;
    simulator.Update(engine::Time::Now());
}

void AvoidanceSimulator::OnDestroy() {
    auto& active = Global<ActiveSimulator>::Get().simulator;
    // Another simulator enabled since may hold the reference, and it must keep it.
    if (active.Lock().get() == this) active = nullptr;
    simulator_.reset();
}

REGISTER_TYPE(AvoidanceSimulator);

}  // namespace diorama
