/*
 * Tests how an agent picks its velocity, from the speeds it is given to the shapes that rule
 * velocities out. Gradient returns the direction out of a shape and writes how strongly the
 * velocity is held, with 0 for one that is free. The last tests run the descent and the bias over
 * a buffer of such shapes. Values set on an agent count only after simulator updates, so Stepped
 * runs these first.
 */
#include "space/crowd/core/agent.h"

#include "space/crowd/core/simulator.h"
#include "support/base_test.h"

namespace diorama::crowd {
namespace {

using VO = Agent::VO;

class AgentTest : public test::BaseTest {
protected:
    /// An agent whose step copies hold what its setters gave, after one step that moved nothing.
    Ref<Agent> Stepped(Vector2 target, float speed, float maxSpeed, float radius = 0.5f) {
        auto agent = simulator_.AddAgent(Vector2(0, 0));
        agent->radius = radius;
        agent->SetTarget(target, speed, maxSpeed);
        simulator_.Update(0);
        simulator_.Update(1);
        return agent;
    }

    Simulator simulator_{0, false};
};

TEST_F(AgentTest, SetTargetClampsTheSpeeds) {
    const auto agent = New<Agent>(Vector2(0, 0));
    // The speed is capped by the maximum, so 5 becomes 2. A negative maximum counts as 0, which is
    // why -4 below brings the speed to 0.
    agent->SetTarget({3, 0}, 5, 2);
    simulator_.AddAgent(agent);
    simulator_.Update(0);
    simulator_.Update(1);
    EXPECT_EQ(agent->CalculatedSpeed(), 2);
    agent->SetTarget({3, 0}, 1, -4);
    simulator_.Update(2);
    EXPECT_EQ(agent->CalculatedSpeed(), 0);
}

TEST_F(AgentTest, NothingInTheWayMeansStraightAtTheDesiredSpeed) {
    const auto agent = Stepped({10, 0}, 1, 2);
    EXPECT_EQ(agent->CalculatedTargetPoint(), Vector2(10, 0));
    EXPECT_EQ(agent->CalculatedSpeed(), 1);
}

TEST_F(AgentTest, ANeighbourAtTheSamePointGivesAShapeOfNoDepth) {
    // The last two arguments are inverse times: 0.5 for a look-ahead of 2 s and 20 for a step of
    // 0.05 s. With the neighbour at distance 0 there is no direction to normalise, so the shape
    // holds nothing.
    const VO vo({0, 0}, {0.3f, 0}, 1, 0.5f, 20);
    EXPECT_TRUE(vo.colliding);
    EXPECT_EQ(vo.dir1, Vector2(0, 0));
    for (const Vector2& p : {Vector2(0, 0), Vector2(0.3f, 0), Vector2(-4, 7)}) {
        // Starts off zero to show that Gradient writes the value even when it finds nothing.
        float value = -1;
        EXPECT_EQ(vo.Gradient(p, value), Vector2(0, 0));
        EXPECT_EQ(value, 0);
    }
}

TEST_F(AgentTest, AnOverlapRemovesAPartOfItselfInOneStep) {
    // 0.6 apart with radii adding up to 1: the boundary lies at the velocity that removes 0.3 of
    // the overlap, and 0.001 more, within a step of 0.05 s.
    const VO vo({0.6f, 0}, {0, 0}, 1, 0.5f, 20);
    EXPECT_TRUE(vo.colliding);
    // This comes to -0.401 * 0.3 * 20 = -2.406. Standing still is therefore 2.406 inside the
    // boundary, and a velocity of -3 lies beyond it.
    EXPECT_NEAR(vo.line1.x, (0.6f - 1 - 0.001f) * 0.3f * 20, 1e-5f);
    EXPECT_EQ(vo.line1.y, 0);
    float value = 0;
    const Vector2 escape = vo.Gradient({0, 0}, value);
    EXPECT_NEAR(value, 2.406f, 1e-4f);
    EXPECT_EQ(escape, Vector2(-1, 0)) << "away from the neighbour";
    vo.Gradient({-3, 0}, value);
    EXPECT_EQ(value, 0);
}

TEST_F(AgentTest, AConeHoldsTheVelocitiesThatWouldHit) {
    // A neighbour 4 ahead, radii adding up to 1, look-ahead 2 s.
    const VO vo({4, 0}, {0, 0}, 1, 0.5f, 20);
    EXPECT_FALSE(vo.colliding);
    float value = 0;
    // The gap to close is 4 - 1 = 3. In 2 s a speed of 1.8 covers 3.6 and hits, while 1.0 covers
    // only 2.
    vo.Gradient({1.8f, 0}, value);
    EXPECT_GT(value, 0) << "reaching it in time";
    vo.Gradient({1.0f, 0}, value);
    EXPECT_EQ(value, 0) << "too slow to reach it within the look-ahead";
    vo.Gradient({1.8f, 1.5f}, value);
    EXPECT_EQ(value, 0) << "passing beside it";
    vo.Gradient({-1.8f, 0}, value);
    EXPECT_EQ(value, 0) << "walking away";
}

TEST_F(AgentTest, ASegmentShapeHoldsVelocitiesTowardTheEdge) {
    // An edge from (2, 1) to (-2, 1), with the agent on its left; look-ahead 2 s.
    const VO vo = VO::SegmentObstacle({2, 1}, {-2, 1}, {}, 0.005f, 0.5f, 20);
    EXPECT_TRUE(vo.segment);
    EXPECT_EQ(vo.weightBonus, 40);
    float value = 0;
    // At speed 1 the agent would be at y = 2 after 2 s, past the edge at y = 1, so the way out
    // points back down. At 0.3 it gets only to 0.6.
    const Vector2 escape = vo.Gradient({0, 1}, value);
    EXPECT_GT(value, 0);
    EXPECT_LT(escape.y, 0);
    vo.Gradient({0, -1}, value);
    EXPECT_EQ(value, 0);
    vo.Gradient({0, 0.3f}, value);
    EXPECT_EQ(value, 0) << "not there within the look-ahead";
}

TEST_F(AgentTest, ContactWithAnEdgeHasNoDirectionToDivideBy) {
    // The distance to the edge equals the radius, 0.005, and that already counts as colliding,
    // with a depth of zero.
    const VO vo = VO::SegmentObstacle({-1, 0.005f}, {1, 0.005f}, {}, 0.005f, 0.5f, 20);
    EXPECT_TRUE(vo.colliding);
    EXPECT_EQ(vo.dir1, Vector2(0, 0));
    float value = 0;
    vo.Gradient({0, 1}, value);
    EXPECT_EQ(value, 0);
}

TEST_F(AgentTest, EqualTracesPickTheOneFromTheDesiredVelocity) {
    // With nothing in the way and no wish to move, the traces from mirrored start points end on
    // mirrored points of equal score.
    const auto agent = Stepped({0, 0}, 0, 1, 0.3f);
    const Agent::VOBuffer none(4);
    const Vector2 start{1, 0};
    const auto fromCurrent = agent->Trace(none, start, {});
    const auto fromDesired = agent->Trace(none, -start, {});
    // Both asserts guard the last check: without a tie between two different points, it would not
    // show which one is preferred.
    ASSERT_EQ(fromCurrent.score, fromDesired.score);
    ASSERT_NE(fromCurrent.point, fromDesired.point);
    EXPECT_EQ(agent->GradientDescent(none, start, -start, {}), fromDesired.point);
}

TEST_F(AgentTest, TheBiasTurnsOnlyWhatAShapeHolds) {
    // Room for one shape only, so the second Add has to grow the buffer.
    Agent::VOBuffer vos(1);
    Vector2 velocity{1.8f, 0};
    Vector2 target{10, 0};
    EXPECT_FALSE(Agent::BiasDesiredVelocity(vos, velocity, target, 0.1f));
    EXPECT_EQ(velocity, Vector2(1.8f, 0));
    vos.Add(VO({4, 0}, {0, 0}, 1, 0.5f, 20));
    vos.Add(VO({4, 0}, {0, 0}, 1, 0.5f, 20));
    EXPECT_EQ(vos.Capacity(), 2) << "doubled when full";
    EXPECT_TRUE(Agent::BiasDesiredVelocity(vos, velocity, target, 0.1f));
    EXPECT_FLOAT_EQ(velocity.x, 1.8f);
    // The sideways turn grows with the length: 1.8 * 0.1 = 0.18 for the velocity and 10 * 0.1 = 1
    // for the target, both to the same side.
    EXPECT_FLOAT_EQ(velocity.y, -0.18f) << "by the bias at most";
    EXPECT_FLOAT_EQ(target.y, -1);
}

}  // namespace
}  // namespace diorama::crowd
