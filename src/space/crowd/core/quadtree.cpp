/*
 * Sorts the agents into a tree of quarters by their step positions, and walks it to offer an agent
 * its possible neighbours. Nodes do not store their rectangles: inserting and querying both derive
 * them from the bounds on the way down, so the bounds must be set before the first insert and stay
 * unchanged until the last query. Speeds are worked out after the last insert, because a query
 * takes its reach from them.
 */
#include "space/crowd/core/quadtree.h"

#include <cmath>
#include <limits>

#include "space/crowd/core/agent.h"

namespace diorama::crowd {
namespace {

// Splitting never parts agents that stand on the same spot, so this limit is what ends the descent
// for them.
constexpr int kMaxSplitDepth = 10;

Quadtree::Rect Quarter(const Quadtree::Rect& rect, bool highX, bool highY) {
    const Vector2 mid = rect.Center();
    return {{highX ? mid.x : rect.min.x, highY ? mid.y : rect.min.y},
            {highX ? rect.max.x : mid.x, highY ? rect.max.y : mid.y}};
}

}  // namespace

Quadtree::Quadtree() : nodes_(16) {
    Clear();
}

void Quadtree::Clear() {
    nodes_[0] = SNode{};
    filledNodes_ = 1;
}

// Growing moves the array, so a node reference held across this call would dangle; go back through
// the index. With 16 nodes, blocks start at 1, 5 and 9; the next request finds 13 + 4 >= 16 and
// doubles the array first.
int Quadtree::GetNodeIndex() {
    if (filledNodes_ + 4 >= static_cast<int>(nodes_.size())) nodes_.resize(nodes_.size() * 2);
    const int first = filledNodes_;
    for (int i = 0; i < 4; ++i) nodes_[first + i] = SNode{first + i, nullptr, 0, 0};
    filledNodes_ += 4;
    return first;
}

void Quadtree::Distribute(int index, const Rect& rect) {
    const Vector2 mid = rect.Center();
    const int child00 = nodes_[index].child00;
    for (Agent* agent = nodes_[index].linked; agent;) {
        // Read first, because the relinking below overwrites it.
        Agent* next = agent->next_;
        SNode& child =
            nodes_[child00 + 2 * (agent->position_.x > mid.x) + (agent->position_.y > mid.y)];
        agent->next_ = child.linked;
        child.linked = agent;
        agent = next;
    }
    nodes_[index].linked = nullptr;
    nodes_[index].count = 0;
}

void Quadtree::Insert(Agent* agent) {
    agent->next_ = nullptr;
    int index = 0;
    Rect rect = bounds_;
    for (int depth = 1;; ++depth) {
        if (nodes_[index].child00 == index) {
            // The sixteenth agent to reach the root finds a count of 15: the root splits, its
            // chain moves to the children, and the descent goes on with the new agent.
            if (depth <= kMaxSplitDepth && nodes_[index].count >= kLeafSize) {
                const int children = GetNodeIndex();
                nodes_[index].child00 = children;
                Distribute(index, rect);
            } else {
                SNode& leaf = nodes_[index];
                agent->next_ = leaf.linked;
                leaf.linked = agent;
                ++leaf.count;
                return;
            }
        }
        const Vector2 mid = rect.Center();
        const bool highX = agent->position_.x > mid.x;
        const bool highY = agent->position_.y > mid.y;
        // An agent exactly on a middle line goes to the low side. This child order must match that
        // of Distribute and QueryRec.
        index = nodes_[index].child00 + 2 * highX + highY;
        rect = Quarter(rect, highX, highY);
    }
}

void Quadtree::CalculateSpeeds() {
    CalculateMaxSpeed(0);
}

float Quadtree::CalculateMaxSpeed(int index) {
    float speed = 0;
    SNode& node = nodes_[index];
    if (node.child00 == index) {
        for (const Agent* agent = node.linked; agent; agent = agent->next_)
            speed = std::max(speed, agent->CalculatedSpeed());
    } else {
        const int first = node.child00;
        for (int i = 0; i < 4; ++i) speed = std::max(speed, CalculateMaxSpeed(first + i));
    }
    nodes_[index].maxSpeed = speed;
    return speed;
}

void Quadtree::Query(const Vector2& position, float speed, float timeHorizon, float agentRadius,
                     Agent* agent) const {
    SQuadtreeQuery query{
        position, speed,        timeHorizon, agentRadius, std::numeric_limits<float>::infinity(),
        agent,    nodes_.data()};
    QueryRec(query, 0, bounds_);
}

void Quadtree::QueryRec(SQuadtreeQuery& query, int index, const Rect& rect) {
    const SNode& node = query.nodes[index];
    // The distance both agents can close within the look-ahead, but no less than the radius, plus
    // the radius. Speeds 1 and 2, horizon 2 and radius 0.5 give max(6, 0.5) + 0.5 = 6.5, unless
    // maxRadius is already smaller.
    float reach =
        std::min(std::max((node.maxSpeed + query.speed) * query.timeHorizon, query.agentRadius) +
                     query.agentRadius,
                 query.maxRadius);
    if (node.child00 == index) {
        for (Agent* other = node.linked; other; other = other->next_) {
            const float kept = query.agent->InsertAgentNeighbour(other, reach * reach);
            if (kept < query.maxRadius * query.maxRadius) query.maxRadius = std::sqrt(kept);
        }
        return;
    }
    const Vector2 mid = rect.Center();
    const Vector2 p = query.pos;
    const int first = node.child00;
    // Only the middle lines are tested, so the outer edges cut nothing off. Each visited quarter
    // may have lowered maxRadius, which narrows the tests after it.
    if (p.x - reach < mid.x && p.y - reach < mid.y) {
        QueryRec(query, first, Quarter(rect, false, false));
        reach = std::min(reach, query.maxRadius);
    }
    if (p.x - reach < mid.x && p.y + reach > mid.y) {
        QueryRec(query, first + 1, Quarter(rect, false, true));
        reach = std::min(reach, query.maxRadius);
    }
    if (p.x + reach > mid.x && p.y - reach < mid.y) {
        QueryRec(query, first + 2, Quarter(rect, true, false));
        reach = std::min(reach, query.maxRadius);
    }
    if (p.x + reach > mid.x && p.y + reach > mid.y) {
        QueryRec(query, first + 3, Quarter(rect, true, true));
        reach = std::min(reach, query.maxRadius);
    }
}

}  // namespace diorama::crowd
