#pragma once

#include <boost/describe/enum.hpp>
#include <span>
#include <vector>

#include "engine/scene/behaviour.h"
#include "space/crowd/core/r_obstacle.h"

namespace diorama {

class AvoidanceSimulator;

/// An outline that the agents of the active `AvoidanceSimulator` walk around. From its first frame
/// it follows its node when it uses local coordinates, and enabling and disabling it adds and
/// removes its outlines. The base class adds `vertices`, a closed ring of local points, when it
/// has at least two; subclasses make other shapes.
class AvoidanceObstacle : public engine::Behaviour {
public:
    enum class EObstacleVertexWinding { KeepOut = 0, KeepIn = 1 };
    BOOST_DESCRIBE_NESTED_ENUM(EObstacleVertexWinding, KeepOut, KeepIn)

    /// Whether the outline keeps agents out or in.
    EObstacleVertexWinding obstacleMode = EObstacleVertexWinding::KeepOut;
    std::vector<Vector3> vertices;

    FIELDS(obstacleMode, vertices)

    /// The node's local-to-world matrix with local coordinates, else the identity.
    virtual Matrix4 GetMatrix() const;

    /// The outlines in the simulator, first vertex each.
    std::span<const Ref<crowd::RObstacle>> AddedObstacles() const { return addedObstacles_; }

    /// Reverses `points` unless they wind as `obstacleMode` wants: clockwise to keep agents in,
    /// counter-clockwise to keep them out, judged at the vertex of smallest x after the matrix.
    void WindCorrectly(std::vector<Vector3>& points) const;

protected:
    virtual bool ExecuteInEditor() const { return false; }
    virtual bool LocalCoordinates() const { return true; }
    virtual bool StaticObstacle() const { return false; }
    virtual void CreateObstacles();

    /// Adds a closed outline; more than two points are wound first. Throws ArgumentError for fewer
    /// than two, and InvalidOperationError without an active simulator.
    void AddObstacle(std::vector<Vector3> points);

private:
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    AvoidanceSimulator& FindSimulator();
    /// Throws InvalidOperationError if no simulator was ever found.
    Ref<AvoidanceSimulator> StartedSimulator() const;
    void AddObstacleInternal(std::vector<Vector3> points);

    Weak<AvoidanceSimulator> simulate_;
    std::vector<Ref<crowd::RObstacle>> addedObstacles_;
    std::vector<std::vector<Vector3>> sourceObstacles_;
    Matrix4 prevUpdateMatrix_{1};
    bool started_ = false;
    bool foundSimulator_ = false;
};

/// A rectangle of `size` around `center`, in local ground-plane coordinates.
class AvoidanceSquareObstacle final : public AvoidanceObstacle {
public:
    Vector2 size{1, 1};
    Vector2 center{0, 0};

    FIELDS(size, center, (AvoidanceObstacle))

protected:
    bool ExecuteInEditor() const override { return true; }
    bool LocalCoordinates() const override { return true; }
    bool StaticObstacle() const override { return false; }
    void CreateObstacles() override;
};

}  // namespace diorama
