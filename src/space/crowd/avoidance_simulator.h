#pragma once

#include <memory>

#include "engine/scene/behaviour.h"
#include "space/crowd/core/simulator.h"

namespace diorama {

/// The crowd simulator of a scene, with 2 workers, stepped once a frame. While enabled it is the
/// `Active` one, which controllers and obstacles find by themselves.
class AvoidanceSimulator final : public engine::Behaviour {
public:
    /// The enabled simulator behaviour, or null.
    static Ref<AvoidanceSimulator> Active();

    /// Built on first use.
    crowd::Simulator& GetSimulator();

    int desiredSimulationFPS = 20;  ///< Steps a second at most; 0 or less is set to 1.
    bool doubleBuffering = false;   ///< Lets a step run on during the frame, published one later.
    float symmetryBreakingBias = 0.1f;  ///< Radians, at most, that a held agent turns aside.

    FIELDS(desiredSimulationFPS, doubleBuffering, symmetryBreakingBias)

private:
    void Wake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    std::unique_ptr<crowd::Simulator> simulator_;
};

}  // namespace diorama
