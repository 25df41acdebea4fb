#pragma once

#include <vector>

#include "engine/scene/node.h"
#include "engine/tween/tween.h"

// Tweens of a node's placement. The node is their target.

namespace engine {

enum class Axis { X, Y, Z };

Ref<Tween> TweenMove(const Ref<Node>& node, Vector3 position, float duration);
Ref<Tween> TweenLocalMove(const Ref<Node>& node, Vector3 position, float duration);
Ref<Tween> TweenScale(const Ref<Node>& node, Vector3 scale, float duration);

/// These leave the other two axes to whoever else moves them.
Ref<Tween> TweenMove(const Ref<Node>& node, Axis axis, float position, float duration);
Ref<Tween> TweenLocalMove(const Ref<Node>& node, Axis axis, float position, float duration);
Ref<Tween> TweenScale(const Ref<Node>& node, Axis axis, float scale, float duration);

/// Each Euler angle goes its shorter way round.
Ref<Tween> TweenRotate(const Ref<Node>& node, Vector3 degrees, float duration);
Ref<Tween> TweenLocalRotate(const Ref<Node>& node, Vector3 degrees, float duration);

/// Along the shortest arc.
Ref<Tween> TweenRotate(const Ref<Node>& node, Quaternion rotation, float duration);

/// Turns about its own axes by so much, which may be more than a full turn.
Ref<Tween> TweenRotateBy(const Ref<Node>& node, Vector3 degrees, float duration);

/// Jolts it about its place `vibrato` times a second, by up to `strength` and ever less.
Ref<Tween> TweenShake(const Ref<Node>& node, Vector3 strength, float duration, int vibrato = 10);

struct PathOptions {
    bool smooth = true;      ///< A Catmull-Rom spline through the points, else straight lines.
    bool local = false;      ///< The points are in the parent's space, else in the world.
    bool faceAhead = false;  ///< Keeps the node's forward axis along the path.
};

/// From where the node is through `points`, at a speed that only the ease varies.
Ref<Tween> TweenPath(const Ref<Node>& node, std::vector<Vector3> points, float duration,
                     PathOptions options = {});

}  // namespace engine
