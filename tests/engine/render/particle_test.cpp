/*
 * Runs particle systems through set times and frames, then checks how many particles live, where
 * they are and what is drawn. `Make` splices JSON fields into a node resource, loads it and hands
 * back the system of a fresh instance, so a test states just the settings it is about. The first
 * tests step the clock by hand with `Simulate`; the last lets frames run, so that triggers and
 * drawing take part.
 */
#include "engine/render/particle_system_renderer.h"
#include "engine/scene/assets.h"
#include "stage.h"
#include "support/near.h"

namespace engine {
namespace {

using test::Near;

class ParticleTest : public Stage {
protected:
    Ref<ParticleSystem> Make(const std::string& fields) {
        // The same resource name is written again on each call, so a test that loops over cases
        // relies on the load after it seeing the new text.
        WriteResource("puff.json", R"({"components": {"ParticleSystemRenderer": {},
                                       "ParticleSystem": {)" +
                                       fields + "}}}");
        return BuiltInResources().Load<Node>("puff")->Instantiate()->GetComponent<ParticleSystem>();
    }
};

TEST_F(ParticleTest, EmissionFollowsRateBurstsDelayAndLimit) {
    // Each count follows from 2.55 seconds of time. Ten a second gives 25, a delay of 1 leaves
    // 1.55 seconds and so 15, and one run of 1.05 seconds gives 10. A burst of 4 comes at 0, 1 and
    // 2 seconds, which makes 12. The last case has an enormous rate and no duration, and must
    // still end at its limit of 7.
    const std::pair<const char*, int> cases[] = {
        {R"("rateOverTime": 10)", 25},
        {R"("rateOverTime": 10, "startDelay": 1)", 15},
        {R"("rateOverTime": 10, "duration": 1.05, "loop": false)", 10},
        {R"("rateOverTime": 0, "duration": 1, "bursts": [{"count": 4}])", 12},
        {R"("rateOverTime": 1e30, "duration": 0, "maxParticles": 7)", 7}};
    for (const auto& [fields, count] : cases) {
        // A lifetime of 9 seconds outlasts the simulated time, so no particle dies and the count
        // is the number emitted.
        const auto system = Make(fields + std::string(R"(, "startLifetime": 9)"));
        system->Simulate(2.55f);
        EXPECT_EQ(system->Particles().size(), count) << fields;
    }
}

TEST_F(ParticleTest, SimulatingToATimeIsRepeatableReachesChildrenAndPauses) {
    const auto system = Make(R"("startSpeed": [1, 3], "gravity": [0, -1, 0])");
    const auto child = Node::Create("Child", system->GetNode())->AddComponent<ParticleSystem>();
    system->Simulate(1);
    const Vector3 first = system->Particles()[0].position;
    system->Simulate(3);
    // Going back from 3 to 1 has to start over and give the same random speeds, or the position
    // would differ. The frames that follow must not move anything.
    system->Simulate(1);
    RunFrames(5);
    EXPECT_THAT(system->Particles()[0].position, Near(first));
    EXPECT_FALSE(child->Particles().empty());

    system->Play();
    system->Stop();
    RunSeconds(2.1);
    EXPECT_FALSE(system->IsPlaying());
}

TEST_F(ParticleTest, ParticlesAreDrawnWhereTheyFlyAndATriggerCanStopThem) {
    const auto system = Make(R"("rateOverTime": 0, "bursts": [{"count": 1}], "shape": {"angle": 0},
        "startSpeed": 4, "startSize": 2, "startColors": ["#FF0000"], "worldSpace": true)");
    const auto box = Node::Create()->AddComponent<BoxCollider>();
    box->center = {0, 3, 0};
    system->triggers = {box};
    int entries = 0;
    system->triggerEntered += [&](std::span<Particle> entered) {
        entries += int(entered.size());
        // At speed 4 the particle would be 6 units up after 1.5 seconds. Clearing its velocity
        // through the span has to reach the live particle for it to be found near the box.
        entered[0].velocity = {};
    };
    RunSeconds(1.5);
    // In world space a particle already born stays at x = 0 when its system moves to x = 2.
    system->GetNode()->SetPosition({2, 0, 0});
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(Drawn(0, 2.6f), kRed);
    EXPECT_EQ(Drawn(0.9f, 3.5f), kBlack);
}

}  // namespace
}  // namespace engine
