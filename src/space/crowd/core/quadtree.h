#pragma once

#include <cstdint>
#include <vector>

#include "base/math.h"

namespace diorama::crowd {

class Agent;

/// The agents of one step by place, for the neighbour search. Nodes are values in one array that
/// only grows; a leaf chains its agents through `Agent::next_`. Rebuilt on the calling thread at
/// the start of each step and only read while workers run.
class Quadtree {
public:
    static constexpr int kLeafSize = 15;

    struct Rect {
        Vector2 min{}, max{};
        Vector2 Center() const { return (min + max) * 0.5f; }
    };

    struct SNode {
        int child00 = 0;  ///< The first of its four children; its own index while it is a leaf.
        Agent* linked = nullptr;
        std::uint8_t count = 0;
        float maxSpeed = 0;
    };

    Quadtree();

    /// Node 0 becomes an empty leaf, the only one in use.
    void Clear();
    void SetBounds(const Rect& bounds) { bounds_ = bounds; }
    void Insert(Agent* agent);
    /// Works out every node's largest published speed.
    void CalculateSpeeds();

    /// Offers `agent` every agent that it may meet within `timeHorizon`, nearest first as far as
    /// the pruning allows.
    void Query(const Vector2& position, float speed, float timeHorizon, float agentRadius,
               Agent* agent) const;

    int FilledNodes() const { return filledNodes_; }
    const Rect& Bounds() const { return bounds_; }
    const SNode& Node(int index) const { return nodes_[index]; }

private:
    struct SQuadtreeQuery {
        Vector2 pos;
        float speed;
        float timeHorizon;
        float agentRadius;
        float maxRadius;
        Agent* agent;
        const SNode* nodes;
    };

    int GetNodeIndex();
    void Distribute(int index, const Rect& rect);
    float CalculateMaxSpeed(int index);
    static void QueryRec(SQuadtreeQuery& query, int index, const Rect& rect);

    std::vector<SNode> nodes_;
    int filledNodes_ = 1;
    Rect bounds_;
};

}  // namespace diorama::crowd
