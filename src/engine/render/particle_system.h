#pragma once

#include "engine/physics/colliders.h"
#include "engine/render/particle_settings.h"
#include "engine/scene/behaviour.h"

namespace engine {

/// Lengths are in the space of the system's node, or in the world if the system says so.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    float remainingLifetime = 0;
    float startLifetime = 0;
    float startSize = 0;
    Color startColor;
    float rotation = 0;
    float angularVelocity = 0;
    float phase = 0;  ///< Of its sway.
    bool insideTrigger = false;

    /// From 0 at birth to 1 at death.
    float Age() const { return Clamp01(1 - remainingLifetime / startLifetime); }
};

/// Emits and moves particles, which a ParticleSystemRenderer on the same node draws. Each run of
/// one system is the same. The calls that start, stop and simulate also reach the systems on the
/// active nodes below this one.
class ParticleSystem : public Behaviour, public ParticleSettings {
public:
    /// Goes on after Pause or Simulate, and otherwise starts a new cycle unless it is emitting.
    void Play();
    void Pause();

    /// Ends the emission; what is in the air lives on.
    void Stop();
    void Clear();

    /// Moves on by `seconds` in fixed steps, from the very start if `restart`, and then pauses.
    void Simulate(float seconds, bool restart = true);

    /// Adds particles now, as far as `maxParticles` allows.
    void Emit(int count);

    /// Whether it is emitting or has particles, and is not paused.
    bool IsPlaying() const { return !paused_ && (emitting_ || !particles_.empty()); }

    /// The live ones, which may be changed.
    std::span<Particle> Particles() { return particles_; }

    /// From the particles' space to the world.
    Matrix4 ToWorld() const { return worldSpace ? Matrix4() : GetNode()->LocalToWorld(); }

    std::vector<Weak<Collider>> triggers;

    /// Raised after a step with the particles that entered a trigger; changes to them are kept.
    Event<std::span<Particle>> triggerEntered;

    FIELDS(triggers, (ParticleSettings))

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

    void Begin();
    void Advance(float seconds);
    void Step(float seconds);
    void Move(float seconds);
    void EmitDue(float seconds);
    void RaiseTriggers();

    std::vector<Particle> particles_;
    Random random_;
    float time_ = 0;  // Into the cycle; negative during the start delay.
    float owed_ = 0;  // The fraction of a particle that the rate has not emitted yet.
    bool emitting_ = false;
    bool paused_ = false;
};

}  // namespace engine
