/*
 * Runs particles from birth to death. A step moves and ages the live ones, then emits those that
 * are due, then reports the ones that entered a trigger. LateUpdate takes one step as long as the
 * frame, while Simulate and prewarming go through Advance, which cuts a longer time into fixed
 * steps. Begin resets the clock and the random numbers but keeps live particles, so a true restart
 * clears them first.
 */
#include "engine/render/particle_system.h"

#include <algorithm>

#include "base/snapshot.h"
#include "engine/platform/clock.h"

namespace engine {
namespace {

constexpr int kMostParticles = 65536;
constexpr float kShortestCycle = 0.05f;
constexpr float kLongestAdvance = 600;
constexpr float kSwayRate = 2;  // Radians a second.

template <class Visit>
void ForEachSystem(const ParticleSystem& top, Visit visit) {
    // Gathered before the visits, so that a visit that changes the nodes does not do so in the
    // middle of the walk.
    ScratchVector<Ref<ParticleSystem>> systems;
    top.GetNode()->ForEachNode(
        [&](const Node& node) {
            if (auto system = node.GetComponent<ParticleSystem>()) systems.push_back(system);
        },
        Inactive::Skip);
    for (const Ref<ParticleSystem>& system : systems) {
        if (system) visit(*system);
    }
}

bool Holds(const Collider::Shape& shape, const Vector3& point) {
    return std::visit([&](const auto& solid) { return solid.Overlaps(OrientedBox{point}); }, shape);
}

}  // namespace

REGISTER_TYPE(ParticleSystem);

void ParticleSystem::Play() {
    ForEachSystem(*this, [](ParticleSystem& system) {
        // The pause is lifted in either case. A system that was paused goes on from its place in
        // the cycle, even if its emission had ended.
        if (!std::exchange(system.paused_, false) && !system.emitting_) system.Begin();
    });
}

void ParticleSystem::Pause() {
    // One that is paused already stays so, and an idle one is not marked, so that a later Play
    // begins it.
    ForEachSystem(*this, [](ParticleSystem& system) { system.paused_ |= system.IsPlaying(); });
}

void ParticleSystem::Stop() {
    ForEachSystem(*this, [](ParticleSystem& system) { system.emitting_ = system.paused_ = false; });
}

void ParticleSystem::Clear() {
    ForEachSystem(*this, [](ParticleSystem& system) { system.particles_.clear(); });
}

void ParticleSystem::Simulate(float seconds, bool restart) {
    ForEachSystem(*this, [=](ParticleSystem& system) {
        if (restart) {
            system.particles_.clear();
            system.Begin();
        }
        // Steps without regard to paused_, so repeated calls can move a paused system onwards.
        system.Advance(seconds);
        system.paused_ = true;
    });
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Begin();
}

void ParticleSystem::OnDisable() {
    particles_.clear();
    emitting_ = paused_ = false;
}

void ParticleSystem::OnDestroy() {
    triggerEntered.Clear();
}

void ParticleSystem::LateUpdate() {
    if (IsPlaying()) Step(Time::Delta());
}

void ParticleSystem::Begin() {
    random_ = Random(InstanceId());
    // The delay is time below zero: a delay of 2 starts the clock at -2. Prewarming skips it.
    time_ = prewarm && loop ? 0 : -startDelay;
    owed_ = 0;
    emitting_ = true;
    // After the longest lifetime the first particles are dying as new ones come. Emission has to
    // be on by now, or the steps would add none.
    if (prewarm && loop) Advance(std::max(startLifetime.min, startLifetime.max));
}

void ParticleSystem::Advance(float seconds) {
    // The last step takes the remainder: with a fixed step of 0.02, 0.05 seconds become 0.02, 0.02
    // and 0.01. Zero or less takes no step.
    for (float left = std::min(seconds, kLongestAdvance); left > 0; left -= Time::kFixedStep) {
        Step(std::min(left, Time::kFixedStep));
    }
}

void ParticleSystem::Step(float seconds) {
    // Moving comes first, so that new particles are not aged or moved in the step that emits them.
    Move(seconds);
    if (emitting_) EmitDue(seconds);
    if (!triggers.empty()) RaiseTriggers();
}

void ParticleSystem::Move(float seconds) {
    // Gravity is given in the world, so for particles in the node's space it is turned back by the
    // node's rotation.
    const Vector3 pull = worldSpace ? gravity : glm::inverse(GetNode()->Rotation()) * gravity;
    // An exponential decays alike however time is cut: two half steps multiply to the factor of a
    // whole one.
    const float damping = std::exp(-drag * seconds);
    for (Particle& particle : particles_) {
        particle.remainingLifetime -= seconds;
        particle.velocity = particle.velocity * damping + pull * seconds;
        particle.phase += kSwayRate * seconds;
        const Vector3 drift(std::sin(particle.phase), 0, std::cos(0.7f * particle.phase));
        particle.position += (particle.velocity + drift * sway) * seconds;
        particle.rotation += particle.angularVelocity * seconds;
    }
    // Written as a negation so that a lifetime that is not a number goes too. The rest keep their
    // order, oldest first.
    std::erase_if(particles_, [](const Particle& each) { return !(each.remainingLifetime > 0); });
}

void ParticleSystem::EmitDue(float seconds) {
    // The lower limit keeps the loop below moving on when the duration is zero or negative.
    const float cycle = std::max(duration, kShortestCycle);
    // Each pass covers time within one cycle. With a looping cycle of 5, the clock at 4.9 and a
    // step of 0.3, the first covers 4.9 to 5 and the second 0 to 0.2.
    while (seconds > 0 && emitting_) {
        const float from = time_, to = std::min(time_ + seconds, cycle);
        for (const ParticleBurst& burst : bursts) {
            // The end is left out, so that a burst on the border of two steps goes off once.
            if (burst.time >= from && burst.time < to) Emit(burst.count);
        }
        owed_ += std::max(rateOverTime, 0.f) * std::max(to - std::max(from, 0.f), 0.f);
        Emit(int(std::min(owed_, float(kMostParticles))));
        // Keeps the fraction: 2.5 owed emits 2 and carries 0.5. Particles for which there was no
        // room are dropped, not owed.
        owed_ -= std::floor(owed_);

        time_ = to;
        if (to < cycle) return;
        // If the duration was cut to less than the clock, `to` lies before `from`, and the wrap
        // uses up no time.
        seconds -= std::max(to - from, 0.f);
        time_ = 0;
        emitting_ = loop;
    }
}

void ParticleSystem::Emit(int count) {
    // May be negative after maxParticles was lowered; the loop then adds nothing.
    const int room = Clamp(maxParticles, 0, kMostParticles) - int(particles_.size());
    const Matrix4 placement = worldSpace ? GetNode()->LocalToWorld() : Matrix4();
    for (count = std::min(count, room); count > 0; --count) {
        const Ray start = shape.Pick(random_);
        const float lifetime = startLifetime.Pick(random_);
        // Braced initializers run in order, so the random draws do too; moving one changes what a
        // seed produces.
        particles_.push_back(
            {.position = MultiplyPoint(placement, start.origin),
             .velocity = MultiplyVector(placement, start.direction) * startSpeed.Pick(random_) *
                         startSpeedMultiplier,
             .remainingLifetime = lifetime,
             .startLifetime = lifetime,
             .startSize = startSize.Pick(random_),
             .startColor = startColors.empty()
                               ? Color::White()
                               : startColors[random_.Range(0, int(startColors.size()))],
             .rotation = startRotation.Pick(random_),
             .angularVelocity = angularVelocity.Pick(random_),
             .phase = random_.Range(0.f, 100.f)});
    }
}

void ParticleSystem::RaiseTriggers() {
    ScratchVector<Collider::Shape> shapes;
    for (const Weak<Collider>& trigger : triggers) {
        if (trigger && trigger->IsActiveAndEnabled()) shapes.push_back(trigger->WorldShape());
    }

    const Matrix4 toWorld = ToWorld();
    ScratchVector<Particle> entered;
    ScratchVector<std::size_t> places;
    for (std::size_t index = 0; index < particles_.size(); ++index) {
        const Vector3 point = MultiplyPoint(toWorld, particles_[index].position);
        const bool inside =
            std::ranges::any_of(shapes, [&](const auto& solid) { return Holds(solid, point); });
        // Stores the new state and tests the old one, so just the change from outside to inside
        // passes. Going straight from one trigger into another is no entry.
        if (std::exchange(particles_[index].insideTrigger, inside) || !inside) continue;
        entered.push_back(particles_[index]);
        places.push_back(index);
    }
    if (entered.empty()) return;

    // The listeners get copies, since they may emit or clear.
    triggerEntered(entered);
    // The places ascend, so the first one past the end of a list that the listeners shortened ends
    // the loop.
    for (std::size_t at = 0; at < places.size() && places[at] < particles_.size(); ++at) {
        particles_[places[at]] = entered[at];
    }
}

}  // namespace engine
