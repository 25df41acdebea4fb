/*
 * Drives a crowd simulator through its public calls on a hand-fed clock and checks the target
 * points and speeds its agents publish. The simulator does not move agents: a step reads
 * positions, publishes a point and a speed, and the caller then writes new positions for the next
 * step to read. Crowd plays that caller, so most tests set up walkers and obstacles, run it for a
 * number of steps and look at where the agents ended. Tests about the clock, neighbour search or
 * obstacle chains hold a bare Simulator and call Update with times of their own.
 */
#include "space/crowd/core/simulator.h"

#include <cmath>
#include <random>

#include "support/base_test.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include "support/allocations.h"
// Set only under AddressSanitizer, and it alone decides whether the allocation test at the end is
// compiled. The feature check sits in a nested #if because a preprocessor without `__has_feature`
// would fail to parse the call on the same line as the `defined` test.
#define CROWD_COUNTS_ALLOCATIONS 1
#endif
#endif

namespace diorama::crowd {
namespace {

using testing::ElementsAre;

// Serves both as the simulator's interval and as the time agents walk per step, so at speed 1 an
// agent covers at most 0.05 a step and a route of 10 units takes at least 200 steps.
constexpr float kStep = 0.05f;

/// A simulator at 20 steps a second whose agents walk as their owners would move them: toward the
/// published target at the published speed.
class Crowd {
public:
    explicit Crowd(int workers = 0, bool doubleBuffering = false)
        : simulator(workers, doubleBuffering) {
        simulator.SetDesiredDeltaTime(kStep);
        // The first Update starts the clock without computing anything. Spending it here, before
        // there are agents, lets the first Step be a real one.
        simulator.Update(now_);
    }

    // Passing the same point as `from` and `to` gives an agent with nowhere to go, which the tests
    // use as a post or as a fixed centre to measure from.
    Ref<Agent> Walker(Vector2 from, Vector2 to, float speed = 1, float radius = 0.5f) {
        auto agent = simulator.AddAgent(from);
        agent->radius = radius;
        agent->SetTarget(to, speed, speed);
        return agent;
    }

    /// One step, then every agent moves for the step's length.
    void Step() {
        // The order matters: time moves on first, then Update publishes, and only then are
        // positions changed. With double buffering the workers may still be computing while the
        // loop below writes positions.
        now_ += kStep;
        simulator.Update(now_);
        for (const auto& agent : simulator.GetAgents()) {
            const Vector2 toward = agent->CalculatedTargetPoint() - agent->position;
            const float length = glm::length(toward);
            // Capping the travel at the remaining length stops an agent on its point instead of
            // letting it swing past: with 0.02 left at speed 1 it moves 0.02, not 0.05.
            const float travel = std::min(length, agent->CalculatedSpeed() * kStep);
            // An agent already on its point is skipped, since dividing by a length of zero would
            // put NaN into its position and from there into later steps.
            if (length > 1e-6f) agent->position += toward * (travel / length);
        }
    }

    /// The smallest gap between two agents' centres over `steps` steps, relative to the sum of
    /// their radii.
    float Run(int steps) {
        // Stays infinite when there are no steps or fewer than two agents, so a lower bound on the
        // result then passes without having tested anything.
        float closest = INFINITY;
        for (int i = 0; i < steps; ++i) {
            Step();
            const auto agents = simulator.GetAgents();
            for (std::size_t a = 0; a < agents.size(); ++a) {
                for (std::size_t b = a + 1; b < agents.size(); ++b) {
                    const float gap = glm::distance(agents[a]->position, agents[b]->position);
                    // A ratio of 1 means the two circles just touch. Two agents of radius 0.5 with
                    // centres 0.9 apart give 0.9 / (0.5 + 0.5) = 0.9, a slight overlap, which is
                    // the limit the tests accept.
                    closest = std::min(closest, gap / (agents[a]->radius + agents[b]->radius));
                }
            }
        }
        return closest;
    }

    Simulator simulator;

private:
    // Tests that call Update on a Crowd's simulator themselves must count from this start, as in
    // 10 + kStep; a smaller time would lie before the clock's first reading.
    float now_ = 10;
};

class SimulatorTest : public test::BaseTest {};

// The agents are mirror images on one line, so the geometry favours neither side. Reaching both
// goals without overlap requires the solver to break the tie.
TEST_F(SimulatorTest, TwoAgentsHeadOnTurnAsideAndPass) {
    Crowd crowd;
    const auto left = crowd.Walker({-5, 0}, {5, 0});
    const auto right = crowd.Walker({5, 0}, {-5, 0});
    float widest = 0;
    float closest = INFINITY;
    for (int i = 0; i < 400; ++i) {
        // Runs one step at a time so that the sideways distance can be sampled after each. The 400
        // steps allow 20 units of travel at speed 1 for a route of 10, which leaves room for the
        // detour.
        closest = std::min(closest, crowd.Run(1));
        widest = std::max(widest, std::abs(left->position.y));
    }
    EXPECT_GT(closest, 0.9f);
    EXPECT_GT(widest, 0.3f) << "they never turned aside";
    EXPECT_LT(glm::distance(left->position, Vector2(5, 0)), 0.05f);
    EXPECT_LT(glm::distance(right->position, Vector2(-5, 0)), 0.05f);
}

TEST_F(SimulatorTest, AgentSkirtsASquareObstacle) {
    Crowd crowd;
    // Counter-clockwise seen from above, so that the outer sides face out.
    const std::array square{Vector3(1, 0, -1), Vector3(1, 0, 1), Vector3(-1, 0, 1),
                            Vector3(-1, 0, -1)};
    // The flag closes the chain, joining the last vertex to the first. Obstacles use x and z of
    // the 3D points as the agents' plane, so this square spans -1 to 1 on both axes.
    crowd.simulator.AddObstacle(square, true);
    // The straight line to the goal runs through the square.
    const auto agent = crowd.Walker({-4, 1.2f}, {4, 0});
    bool entered = false;
    for (int i = 0; i < 600; ++i) {
        crowd.Step();
        // Tests the agent's centre against a square 0.05 smaller on each side, so brushing the
        // edge does not count as entering. The `|=` keeps a single bad step from being forgotten.
        entered |= std::abs(agent->position.x) < 0.95f && std::abs(agent->position.y) < 0.95f;
    }
    EXPECT_FALSE(entered);
    EXPECT_LT(glm::distance(agent->position, Vector2(4, 0)), 0.05f);
}

TEST_F(SimulatorTest, ALockedAgentStaysAndItsNeighbourDoesTheAvoiding) {
    Crowd crowd;
    const auto walker = crowd.Walker({-5, 0}, {5, 0});
    const auto post = crowd.Walker({0, 0}, {0, 0});
    post->locked = true;
    EXPECT_GT(crowd.Run(400), 0.9f);
    // Exact equality holds because a published speed of 0 makes the travel in Step 0, so nothing
    // is added to the position.
    EXPECT_EQ(post->position, Vector2(0, 0));
    EXPECT_EQ(post->CalculatedSpeed(), 0);
    EXPECT_LT(glm::distance(walker->position, Vector2(5, 0)), 0.05f);
}

TEST_F(SimulatorTest, WorkersGiveTheSameStepsBitForBit) {
    Crowd single(0);
    Crowd threaded(2);
    for (Crowd* crowd : {&single, &threaded}) {
        for (int i = 0; i < 24; ++i) {
            // 0.2618 radians is 15 degrees, so 24 agents fill a circle of radius 6. Each heads for
            // the opposite point, which brings them all together near the centre, and speeds from
            // 1 to 1.46 keep the meeting from being symmetric.
            const float angle = static_cast<float>(i) * 0.2618f;
            const Vector2 place{std::cos(angle) * 6, std::sin(angle) * 6};
            crowd->Walker(place, -place, 1 + 0.02f * static_cast<float>(i));
        }
    }
    for (int step = 0; step < 150; ++step) {
        single.Step();
        threaded.Step();
        for (std::size_t i = 0; i < 24; ++i) {
            const auto& one = single.simulator.GetAgents()[i];
            const auto& other = threaded.simulator.GetAgents()[i];
            // Compared exactly, not within a tolerance: positions feed the next step, so a
            // difference in the last bit would grow. The assertion stops at the first agent and
            // step that differ.
            ASSERT_EQ(one->position, other->position) << "agent " << i << " step " << step;
            ASSERT_EQ(one->NeighbourCount(), other->NeighbourCount());
        }
    }
}

TEST_F(SimulatorTest, DoubleBufferingPublishesAStepOneCallLater) {
    Crowd direct(2, false);
    Crowd buffered(2, true);
    for (Crowd* crowd : {&direct, &buffered}) {
        crowd->Walker({-1, 0}, {5, 0});
        crowd->Walker({1, 0.2f}, {-5, 0});
        crowd->Walker({0, 3}, {0, -5}, 0.5f);
    }
    // Update is called directly, not through Step, so no agent moves and both simulators work from
    // the same positions.
    direct.simulator.Update(10 + kStep);
    buffered.simulator.Update(10 + kStep);
    for (const auto& agent : buffered.simulator.GetAgents()) EXPECT_EQ(agent->CalculatedSpeed(), 0);

    // Only the buffered simulator gets a second call. The direct one still shows its first step,
    // which is the result the buffered one publishes now.
    buffered.simulator.Update(10 + 2 * kStep);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(buffered.simulator.GetAgents()[i]->CalculatedTargetPoint(),
                  direct.simulator.GetAgents()[i]->CalculatedTargetPoint());
        EXPECT_EQ(buffered.simulator.GetAgents()[i]->CalculatedSpeed(),
                  direct.simulator.GetAgents()[i]->CalculatedSpeed());
    }
}

// The owner's setters run on the calling thread while the workers compute.
TEST_F(SimulatorTest, SettersDuringABufferedStepDoNotReachIt) {
    Crowd crowd(2, true);
    std::vector<Ref<Agent>> agents;
    for (int i = 0; i < 40; ++i) {
        const float x = static_cast<float>(i % 8) * 1.5f;
        // Integer division gives the row: 40 agents in 8 columns and 5 rows, 1.5 apart. Agent 13
        // starts at (7.5, 1.5) and heads for (2.5, 4.5).
        const float y = static_cast<float>(i / 8) * 1.5f;
        agents.push_back(crowd.Walker({x, y}, {10 - x, 6 - y}));
    }
    crowd.simulator.AddObstacle(Vector3(-1, 0, -1), Vector3(12, 0, -1));
    for (int step = 0; step < 60; ++step) {
        crowd.Step();
        for (const auto& agent : agents) {
            // The values change from step to step, so the setters really write while a step may be
            // running, instead of storing the same number again.
            agent->priority = 0.2f + 0.01f * static_cast<float>(step % 10);
            agent->obstacleTimeHorizon = 1.5f + 0.1f * static_cast<float>(step % 3);
            agent->radius = 0.4f;
            agent->SetTarget({5, 3}, 1, 1.5f);
        }
        agents[step % 40]->ForceSetVelocity({0.1f, 0});
        crowd.simulator.symmetryBreakingBias = 0.1f + 0.01f * static_cast<float>(step % 2);
    }
    // The last Step may have left the workers computing, so this waits for them before the results
    // are read.
    crowd.simulator.BlockUntilSimulationStepIsDone();
    for (const auto& agent : agents) EXPECT_TRUE(std::isfinite(agent->CalculatedTargetPoint().x));
}

TEST_F(SimulatorTest, NeighbourListsKeepTheNearestInOrder) {
    Simulator simulator(0, false);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(-15, 15);
    for (int i = 0; i < 200; ++i) {
        const auto agent = simulator.AddAgent(Vector2(place(random), place(random)));
        agent->radius = 0.5f;
        agent->SetTarget({0, 0}, 3, 3);
    }
    // The second step searches as far as the speeds that the first published.
    for (const float now : {0.0f, 1.0f, 2.0f}) simulator.Update(now);
    const auto agents = simulator.GetAgents();
    int full = 0;
    for (const auto& agent : agents) {
        const auto kept = agent->Neighbours();
        const auto distances = agent->NeighbourDistances();
        // Nobody here sets maxNeighbours, so 10 is the limit an agent starts with.
        ASSERT_LE(kept.size(), 10u);
        EXPECT_EQ(agent->NeighbourCount(), static_cast<int>(kept.size()));
        EXPECT_TRUE(std::ranges::is_sorted(distances));
        // A list with room to spare leaves agents out because they are beyond the search range, so
        // nothing about nearness can be concluded from it.
        if (kept.size() < 10) continue;
        ++full;
        for (const auto& other : agents) {
            if (other == agent || std::ranges::find(kept, other.get()) != kept.end()) continue;
            const Vector2 gap = other->position - agent->position;
            // The distances are squared, hence the dot product: an agent 3 away counts as 9.
            // Equality is allowed because a tie may be left out. Nothing moves the agents in this
            // test, so the positions are those the search saw.
            EXPECT_GE(glm::dot(gap, gap), distances.back()) << "a nearer agent was left out";
        }
    }
    // Guards the loop above, which would pass without checking anything if few lists were full.
    EXPECT_GT(full, 150);
}

TEST_F(SimulatorTest, AFullListTakesOnlyAStrictlyNearerAgent) {
    Crowd crowd;
    const auto centre = crowd.Walker({0, 0}, {0, 0});
    centre->maxNeighbours = 1;
    const auto first = crowd.Walker({1, 0}, {1, 0});
    // As far from the centre as `first`, but added later and so offered first. It takes the one
    // slot, and `first`, being no nearer, cannot push it out.
    const auto tie = crowd.Walker({-1, 0}, {-1, 0});
    crowd.Step();
    // A leaf offers its agents latest first.
    EXPECT_THAT(centre->Neighbours(), ElementsAre(tie.get()));
    // At about half the distance of the other two, it wins the slot whatever the order in which
    // they are offered.
    const auto nearer = crowd.Walker({0, 0.5f}, {0, 0.5f});
    crowd.Step();
    EXPECT_THAT(centre->Neighbours(), ElementsAre(nearer.get()));
}

TEST_F(SimulatorTest, NoNeighboursForALockedAgentOrAZeroLimit) {
    Crowd crowd;
    const auto locked = crowd.Walker({0, 0}, {0, 0});
    locked->locked = true;
    // Each of the three has another agent within 0.5, so the empty lists below come from the lock
    // and the limit, not from distance.
    const auto alone = crowd.Walker({0.5f, 0}, {3, 0});
    alone->maxNeighbours = 0;
    crowd.Walker({1, 0}, {-3, 0});
    crowd.Step();
    EXPECT_EQ(locked->NeighbourCount(), 0);
    EXPECT_EQ(alone->NeighbourCount(), 0);
}

TEST_F(SimulatorTest, TheClockStepsAtMostAtTheDesiredRate) {
    Simulator simulator(0, false);
    simulator.SetDesiredDeltaTime(0.1f);
    const auto agent = simulator.AddAgent(Vector2(0, 0));
    agent->SetTarget({1, 0}, 1, 1);
    simulator.Update(3);
    EXPECT_EQ(simulator.DeltaTime(), 0.1f) << "the first call only starts the clock";
    EXPECT_EQ(agent->CalculatedSpeed(), 0);
    // Only 0.05 has passed of the 0.1 required, so no step is made. The skipped call leaves the
    // clock alone too: the next step measures 0.25 from time 3, not 0.2 from 3.05.
    simulator.Update(3.05f);
    EXPECT_EQ(agent->CalculatedSpeed(), 0);
    simulator.Update(3.25f);
    EXPECT_FLOAT_EQ(simulator.DeltaTime(), 0.25f);
    EXPECT_EQ(agent->CalculatedSpeed(), 1);

    // A negative interval becomes 0, which lets even the tiny advance below make a step. That
    // advance is about 0.0001, and the step length is raised to a floor of 0.0005.
    simulator.SetDesiredDeltaTime(-1);
    EXPECT_EQ(simulator.DesiredDeltaTime(), 0);
    simulator.Update(3.2501f);
    EXPECT_EQ(simulator.DeltaTime(), 0.0005f);
}

TEST_F(SimulatorTest, ForcedVelocityOutlivesTheNextStep) {
    Crowd crowd;
    const auto agent = crowd.Walker({0, 0}, {5, 0});
    crowd.Walker({1, 0}, {-5, 0});
    // Taken before Step, because Step may move the agent while the forced target below is expected
    // to start from this earlier position.
    const Vector2 copied = agent->position;
    crowd.Step();
    agent->ForceSetVelocity({0, 2});
    crowd.simulator.Update(100);
    // The forced velocity is published as a point a thousand times as far along it, (0, 2)
    // becoming (0, 2000), with its length, 2, as the speed.
    EXPECT_EQ(agent->CalculatedTargetPoint(), copied + Vector2(0, 2000));
    EXPECT_EQ(agent->CalculatedSpeed(), 2);
}

TEST_F(SimulatorTest, ObstacleChains) {
    Simulator simulator(0, false);
    const std::array two{Vector3(0, 0, 0), Vector3(2, 0, 0)};
    // Two points closed into a ring give two edges, there and back, and both count: the second
    // vertex leads back to the first with direction (-1, 0).
    const auto ring = simulator.AddObstacle(two, true);
    EXPECT_EQ(ring->next->next, ring.get());
    EXPECT_FALSE(ring->next->ignore);
    EXPECT_EQ(ring->next->direction, Vector2(-1, 0));

    const auto edge = simulator.AddObstacle(Vector3(0, 0, 0), Vector3(0, 5, 3));
    // The two-point overload makes one edge, so its end vertex is marked to be ignored. The height
    // of 5 plays no part in the direction: (0, 3) in the plane normalises to (0, 1).
    EXPECT_TRUE(edge->next->ignore);
    EXPECT_EQ(edge->direction, Vector2(0, 1));

    const std::array open{Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(1, 0, 0)};
    const auto chain = simulator.AddObstacle(open, glm::translate(Matrix4(1), {0, 0, 4}), false);
    EXPECT_EQ(chain->position, Vector3(0, 0, 4));
    EXPECT_EQ(chain->next->direction, Vector2(0, 0)) << "its next vertex is at the same place";
    EXPECT_EQ(chain->next->next->next, nullptr);
    // One entry per chain, not per vertex: the three chains have seven vertices between them.
    EXPECT_EQ(simulator.Obstacles().size(), 3u);
    // The handle outlives its removal and can be added again, which puts it at the end of the
    // list.
    simulator.RemoveObstacle(ring);
    simulator.AddObstacle(ring);
    EXPECT_EQ(simulator.Obstacles().back(), ring);
}

TEST_F(SimulatorTest, DegenerateEdgesAndContactGiveNoNaN) {
    Crowd crowd;
    // An edge without length has no direction to normalise. The agent `onPoint` stands exactly on
    // it.
    crowd.simulator.AddObstacle(Vector3(0, 0, 1), Vector3(0, 0, 1));
    // Standing exactly on an edge, with the agent's obstacle radius of 0.01·radius.
    const std::array wall{Vector3(-3, 0, 0), Vector3(3, 0, 0)};
    crowd.simulator.AddObstacle(wall, false);
    // 0.01 times the radius of 0.5 is 0.005, so this agent just touches the wall, and its target
    // lies on the other side.
    const auto onEdge = crowd.Walker({0, 0.005f}, {0, -3});
    const auto onPoint = crowd.Walker({0, 1}, {2, 1});
    for (int i = 0; i < 20; ++i) crowd.Step();
    for (const auto& agent : {onEdge, onPoint}) {
        EXPECT_TRUE(std::isfinite(agent->CalculatedTargetPoint().x));
        EXPECT_TRUE(std::isfinite(agent->CalculatedTargetPoint().y));
        EXPECT_TRUE(std::isfinite(agent->CalculatedSpeed()));
    }
}

TEST_F(SimulatorTest, AgentsComeAndGo) {
    Simulator simulator(2, true);
    EXPECT_THROW(simulator.AddAgent(Ref<Agent>()), ArgumentError);
    const auto agent = simulator.AddAgent(Vector2(1, 2));
    EXPECT_EQ(agent->GetSimulator(), &simulator);
    simulator.Update(0);
    // The call at 0 starts the clock and this one starts a buffered step, so the removal that
    // follows may meet workers still busy with the agent.
    simulator.Update(2);
    simulator.RemoveAgent(agent);
    EXPECT_EQ(agent->GetSimulator(), nullptr);
    try {
        simulator.RemoveAgent(agent);
        ADD_FAILURE();
    } catch (const ArgumentError& error) {
        EXPECT_STREQ(error.what(), "the agent is not in this simulator");
    }
    simulator.AddAgent(agent);
    simulator.ClearAgents();
    EXPECT_TRUE(simulator.GetAgents().empty());
    EXPECT_EQ(agent->GetSimulator(), nullptr);
}

#ifdef CROWD_COUNTS_ALLOCATIONS
TEST_F(SimulatorTest, AWarmStepAllocatesNothing) {
    for (const int workers : {0, 2}) {
        Crowd crowd(workers);
        std::mt19937 random(3);
        std::uniform_real_distribution<float> place(-12, 12);
        for (int i = 0; i < 200; ++i) crowd.Walker({place(random), place(random)}, {0, 0});
        const std::array square{Vector3(1, 0, -1), Vector3(1, 0, 1), Vector3(-1, 0, 1),
                                Vector3(-1, 0, -1)};
        crowd.simulator.AddObstacle(square, true);
        // The warm-up gives reused buffers the chance to reach their full size, so that growth is
        // not counted below.
        crowd.Run(20);
        // The whole of Step is counted, including the harness's own loop, so GetAgents must not
        // allocate either.
        EXPECT_EQ(test::CountAllocations([&] { crowd.Step(); }), 0) << workers << " workers";
    }
}
#endif

}  // namespace
}  // namespace diorama::crowd
