/*
 * Turns lists of points into obstacle outlines in the crowd simulator and keeps them in step with
 * the node. Start creates the outlines, and Update sends the kept source points again under the
 * new matrix once the node has moved. The lists of added outlines and of source points run in
 * parallel, so both must grow together and in the same order. The simulator is held weakly after
 * the first lookup, so it may go before the obstacle does.
 */
#include "space/crowd/avoidance_obstacle.h"

#include <algorithm>

#include "base/error.h"
#include "base/record.h"
#include "engine/scene/node.h"
#include "space/crowd/avoidance_math.h"
#include "space/crowd/avoidance_simulator.h"

namespace diorama {

Matrix4 AvoidanceObstacle::GetMatrix() const {
    return LocalCoordinates() ? OwnNode().LocalToWorld() : Matrix4(1);
}

void AvoidanceObstacle::WindCorrectly(std::vector<Vector3>& points) const {
    if (points.size() < 3) return;
    const Matrix4 matrix = GetMatrix();
    std::vector<Vector3> placed(points.size());
    // Winding is judged on the placed points, because a mirroring matrix flips it, but the
    // reversal is done on the local ones.
    std::ranges::transform(points, placed.begin(),
                           [&](const Vector3& p) { return MultiplyPoint(matrix, p); });
    // The vertex of smallest x is an outer corner, so its turn tells the winding of the whole ring
    // even when other corners bend inward.
    std::size_t left = 0;
    for (std::size_t i = 1; i < placed.size(); ++i) {
        if (placed[i].x < placed[left].x) left = i;
    }
    const std::size_t count = placed.size();
    const bool clockwise = AvoidanceMath::IsClockwiseXZ(placed[(left + count - 1) % count],
                                                        placed[left], placed[(left + 1) % count]);
    // A clockwise ring in KeepOut mode compares true with false and is reversed; in KeepIn mode it
    // stays.
    if (clockwise != (obstacleMode == EObstacleVertexWinding::KeepIn)) std::ranges::reverse(points);
}

void AvoidanceObstacle::CreateObstacles() {
    if (vertices.size() >= 2) AddObstacle(vertices);
}

void AvoidanceObstacle::AddObstacle(std::vector<Vector3> points) {
    if (points.size() < 2) throw ArgumentError("an obstacle needs two vertices");
    FindSimulator();
    if (points.size() > 2) WindCorrectly(points);
    AddObstacleInternal(std::move(points));
}

void AvoidanceObstacle::AddObstacleInternal(std::vector<Vector3> points) {
    crowd::Simulator& simulator = FindSimulator().GetSimulator();
    addedObstacles_.push_back(simulator.AddObstacle(points, GetMatrix(), true));
    // Kept in local coordinates, already wound, so that Update can apply a new matrix to them.
    sourceObstacles_.push_back(std::move(points));
}

AvoidanceSimulator& AvoidanceObstacle::FindSimulator() {
    if (const auto found = simulate_.Lock()) return *found;
    const auto active = AvoidanceSimulator::Active();
    if (!active) {
        throw InvalidOperationError(
            "No AvoidanceSimulator was found in the scene. Add one to a scene object.");
    }
    simulate_ = active;
    foundSimulator_ = true;
    return *active;
}

void AvoidanceObstacle::Start() {
    // Taken before the outlines are made, so the first Update sends nothing unless the node has
    // moved since.
    prevUpdateMatrix_ = GetMatrix();
    CreateObstacles();
    // Set last: if creating the outlines throws, enabling and disabling keep returning early.
    started_ = true;
}

void AvoidanceObstacle::Update() {
    if (StaticObstacle() || addedObstacles_.empty()) return;
    const Matrix4 matrix = GetMatrix();
    if (matrix == prevUpdateMatrix_) return;
    crowd::Simulator& simulator = FindSimulator().GetSimulator();
    for (std::size_t i = 0; i < addedObstacles_.size(); ++i)
        simulator.UpdateObstacle(addedObstacles_[i], sourceObstacles_[i], matrix);
    prevUpdateMatrix_ = matrix;
}

void AvoidanceObstacle::OnEnable() {
    // Before Start there are no outlines to add; Start adds them itself.
    if (!started_) return;
    if (const auto simulator = StartedSimulator()) {
        for (const auto& obstacle : addedObstacles_)
            simulator->GetSimulator().AddObstacle(obstacle);
    }
}

void AvoidanceObstacle::OnDisable() {
    if (!started_) return;
    if (const auto simulator = StartedSimulator()) {
        for (const auto& obstacle : addedObstacles_)
            simulator->GetSimulator().RemoveObstacle(obstacle);
    }
}

Ref<AvoidanceSimulator> AvoidanceObstacle::StartedSimulator() const {
    if (!foundSimulator_) {
        throw InvalidOperationError(
            "An obstacle was enabled or disabled without a simulator, which should not happen: the "
            "enabling and disabling steps must not be overridden.");
    }
    // Null once the simulator has gone, as when the scene closes; its obstacles went with it.
    return simulate_.Lock();
}

void AvoidanceSquareObstacle::CreateObstacles() {
    size = glm::abs(size);
    std::vector<Vector3> corners{{1, 0, -1}, {1, 0, 1}, {-1, 0, 1}, {-1, 0, -1}};
    for (Vector3& corner : corners) {
        // The y of `size` and `center` runs along z. With size (4, 2) and center (1, 0), the first
        // corner becomes (3, 0, -1).
        corner = {0.5f * size.x * corner.x + center.x, 0, 0.5f * size.y * corner.z + center.y};
    }
    AddObstacle(std::move(corners));
}

REGISTER_TYPE(AvoidanceObstacle);
REGISTER_TYPE(AvoidanceSquareObstacle);

}  // namespace diorama
