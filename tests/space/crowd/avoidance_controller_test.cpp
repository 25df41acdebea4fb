/*
 * Runs avoidance components on engine nodes and checks that they stay in step with the one
 * simulator on the stage node. A walker's controller works out a displacement each frame and Walk
 * applies it, while obstacles enter the simulator's list and follow their node as frames run. The
 * later tests lock an agent, change the simulation rate and take the simulator away.
 */
#include "space/crowd/avoidance_controller.h"

#include "engine/platform/clock.h"
#include "engine/scene/node.h"
#include "space/crowd/avoidance_obstacle.h"
#include "space/crowd/avoidance_simulator.h"
#include "support/engine_test.h"

namespace diorama {
namespace {

using engine::Node;

/// A walker that moves its node as its controller says, each frame.
class Walk final : public engine::Behaviour {
    // Asking the controller moves nothing by itself; adding its answer to the position does. The
    // controller must sit on the same node.
    void Update() override {
        const auto controller = GetComponent<AvoidanceController>();
        const auto node = GetNode();
        node->SetPosition(node->Position() +
                          controller->CalculateMovementDelta(engine::Time::Delta()));
    }
};

class AvoidanceTest : public test::EngineTest {
protected:
    Ref<AvoidanceController> Walker(Vector3 from, Vector3 to) {
        const auto node = Node::Create("walker");
        node->SetPosition(from);
        const auto controller = node->AddComponent<AvoidanceController>();
        node->AddComponent<Walk>();
        controller->SetTarget(to, 1, 1);
        return controller;
    }

    // Declared before simulator_, whose initialiser uses it: members are initialised in the order
    // of declaration.
    Ref<Node> stage_ = Node::Create("stage");
    Ref<AvoidanceSimulator> simulator_ = stage_->AddComponent<AvoidanceSimulator>();
};

TEST_F(AvoidanceTest, WalkersCrossAroundASquare) {
    const auto planter = Node::Create("planter");
    planter->SetPosition({0, 0, 0.2f});
    const auto square = planter->AddComponent<AvoidanceSquareObstacle>();
    square->size = {-2, 2};
    // The two walk the same line in opposite directions, and its midpoint (0, 0, 0.2) is the
    // planter's centre, so they have to get round both the square and each other.
    const auto a = Walker({-4, 0, 1.4f}, {4, 0, -1});
    const auto b = Walker({4, 0, -1}, {-4, 0, 1.4f});
    float closest = INFINITY;
    ASSERT_TRUE(RunUntil(
        [&] {
            closest = std::min(closest,
                               glm::distance(a->GetNode()->Position(), b->GetNode()->Position()));
            return glm::distance(a->GetNode()->Position(), Vector3(4, 0, -1)) < 0.05f &&
                   glm::distance(b->GetNode()->Position(), Vector3(-4, 0, 1.4f)) < 0.05f;
        },
        900));
    // Each radius is 0.5 at scale 1, so the walkers touch at a distance of 1; the limit leaves 0.1
    // for a slight overlap.
    EXPECT_GT(closest, 0.9f);
    EXPECT_EQ(square->size, Vector2(2, 2));
    ASSERT_EQ(square->AddedObstacles().size(), 1u);
    // The negative width has been made positive, so half the size is 1 each way: from the centre
    // (0, 0, 0.2) the first corner is x = 0 + 1 and z = 0.2 - 1.
    EXPECT_EQ(square->AddedObstacles()[0]->position, Vector3(1, 0, -0.8f));
}

TEST_F(AvoidanceTest, ObstaclesFollowTheirNodeAndLeaveWhenDisabled) {
    const auto hedge = Node::Create("hedge");
    const auto obstacle = hedge->AddComponent<AvoidanceObstacle>();
    // Clockwise, so it is turned round to keep agents out.
    obstacle->vertices = {{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}};
    RunFrames(1);
    auto& simulator = simulator_->GetSimulator();
    ASSERT_EQ(simulator.Obstacles().size(), 1u);
    // Turned round, the outline begins with the vertex that was given last.
    EXPECT_EQ(simulator.Obstacles()[0]->position, Vector3(1, 0, -1));

    hedge->SetPosition({3, 0, 0});
    RunFrames(1);
    EXPECT_EQ(simulator.Obstacles()[0]->position, Vector3(4, 0, -1));
    // Leaving and coming back both take effect at once, with no frame run in between.
    obstacle->SetEnabled(false);
    EXPECT_TRUE(simulator.Obstacles().empty());
    obstacle->SetEnabled(true);
    EXPECT_EQ(simulator.Obstacles().size(), 1u);

    const auto keepIn = hedge->AddComponent<AvoidanceObstacle>();
    keepIn->obstacleMode = AvoidanceObstacle::EObstacleVertexWinding::KeepIn;
    std::vector<Vector3> ring{{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}};
    keepIn->WindCorrectly(ring);
    EXPECT_EQ(ring[0], Vector3(-1, 0, -1)) << "already clockwise";
    std::vector<Vector3> two{{0, 0, 0}, {1, 0, 0}};
    keepIn->WindCorrectly(two);
    EXPECT_EQ(two[0], Vector3(0, 0, 0)) << "two vertices are never turned round";

    // With no outline it never looked for a simulator.
    RunFrames(1);
    keepIn->SetEnabled(false);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("should not happen")));
}

TEST_F(AvoidanceTest, ASlowTargetLocksTheAgent) {
    const auto walker = Walker({0, 0, 0}, {3, 0, 0});
    const auto& agent = walker->Agent();
    ASSERT_TRUE(agent);
    // Just under the limit: 0.0009 locks, while 0.001 below does not. The controller's own flag
    // changes within the call, but the agent takes it over only once frames have run.
    walker->SetTarget({3, 0, 0}, 0.0009f, 1);
    EXPECT_TRUE(walker->locked);
    RunFrames(3);
    EXPECT_TRUE(agent->Locked());
    EXPECT_EQ(agent->CalculatedSpeed(), 0);
    walker->SetTarget({3, 0, 0}, 0.001f, 1);
    EXPECT_FALSE(walker->locked);
    RunFrames(3);
    EXPECT_FALSE(agent->Locked());

    walker->GetNode()->SetLocalScale({2, 2, 2});
    RunFrames(3);
    EXPECT_EQ(agent->Radius(), 1);
    walker->SetEnabled(false);
    EXPECT_EQ(agent->GetSimulator(), nullptr);
    walker->SetEnabled(true);
    EXPECT_EQ(agent->GetSimulator(), &simulator_->GetSimulator());
}

TEST_F(AvoidanceTest, TheRateIsCappedAndZeroMeansOnceASecond) {
    const auto walker = Walker({0, 0, 0}, {30, 0, 0});
    RunSeconds(1);
    const float stepped = simulator_->GetSimulator().DeltaTime();
    // A cap of 20 asks for 0.05 s between steps. One frame of 0.033 s is too short, so a step
    // comes on every second frame, after 0.067 s.
    EXPECT_NEAR(stepped, 1.0f / 15, 1e-3f) << "20 a second at most, on frames of 1/30 s";
    simulator_->desiredSimulationFPS = 0;
    // Long enough for two steps a second apart, so the measured interval lies wholly under the new
    // rate. The tolerance of 0.04 covers one frame of 0.033 s.
    RunSeconds(2.5);
    EXPECT_EQ(simulator_->desiredSimulationFPS, 1);
    EXPECT_NEAR(simulator_->GetSimulator().DeltaTime(), 1, 0.04f);
}

TEST_F(AvoidanceTest, WithoutASimulatorThereIsNoAvoidance) {
    stage_->Destroy();
    RunFrames(1);
    EXPECT_FALSE(AvoidanceSimulator::Active());
    const auto controller = Node::Create("alone")->AddComponent<AvoidanceController>();
    EXPECT_FALSE(controller->Enabled());
    // The controller has switched itself off, yet callers may still ask it and get no movement.
    EXPECT_EQ(controller->CalculateMovementDelta(1), Vector3(0, 0, 0));

    const auto obstacle = Node::Create("box")->AddComponent<AvoidanceSquareObstacle>();
    RunFrames(1);
    // Exactly one error is allowed for the controller and the obstacle together.
    EXPECT_THAT(
        TakeErrors(),
        testing::ElementsAre(testing::HasSubstr("No AvoidanceSimulator was found in the scene")));
}

}  // namespace
}  // namespace diorama
