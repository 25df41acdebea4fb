/*
 * Builds tweens that read a node's placement when they begin and write it at each step. Most go
 * through a Property, a getter and setter pair, so that one helper serves world and local space
 * alike. The closures hold a bare node pointer, which is why each tween is also given the node as
 * its target: Tween checks that the target is still there before it runs them. Values that depend
 * on the start, such as turns, shake places and paths, are worked out once, in the begin function.
 */
#include "engine/tween/node_tweens.h"

#include <algorithm>

#include "base/numbers.h"
#include "base/random.h"

namespace engine {
namespace {

// Holds nothing but two pointers, so closures can copy it freely.
struct Property {
    Vector3 (*get)(const Node&);
    void (Node::*set)(const Vector3&);
};

constexpr Property kPosition{[](const Node& n) { return n.Position(); }, &Node::SetPosition};
constexpr Property kLocalPosition{[](const Node& n) { return n.LocalPosition(); },
                                  &Node::SetLocalPosition};
constexpr Property kScale{[](const Node& n) { return n.LocalScale(); }, &Node::SetLocalScale};
constexpr Property kAngles{[](const Node& n) { return n.EulerAngles(); }, &Node::SetEulerAngles};
constexpr Property kLocalAngles{[](const Node& n) { return n.LocalEulerAngles(); },
                                &Node::SetLocalEulerAngles};

Ref<Tween> Whole(Node* node, Property property, Vector3 end, float duration) {
    return Tween::To(
        node, [=] { return property.get(*node); },
        [=](const Vector3& value) { (node->*property.set)(value); }, end, duration);
}

Ref<Tween> OneAxis(Node* node, Property property, Axis axis, float end, float duration) {
    const int index = static_cast<int>(axis);
    const auto set = [=](float value) {
        // Read afresh at every step, so that what others wrote to the other two axes since the
        // last one is written back unchanged.
        Vector3 whole = property.get(*node);
        whole[index] = value;
        (node->*property.set)(whole);
    };
    return Tween::To(node, [=] { return property.get(*node)[index]; }, set, end, duration);
}

Ref<Tween> Angles(Node* node, Property property, Vector3 end, float duration) {
    return Tween::Make(node, duration, [=]() -> Tween::Apply {
        const Vector3 start = property.get(*node);
        Vector3 turn;
        // The turn is fixed once, at the start: from 350 to 10 degrees it is 20, and the angle
        // runs up to 370 instead of back through 180.
        for (int axis = 0; axis < 3; ++axis) turn[axis] = DeltaAngle(start[axis], end[axis]);
        return [=](float t) { (node->*property.set)(start + turn * t); };
    });
}

/// A line of short straight steps, measured so that it can be walked at an even speed.
class Polyline {
public:
    // Needs at least one knot. With just one, the loops do not run and `points_` holds that knot
    // alone, with the distance 0.
    Polyline(const std::vector<Vector3>& knots, bool smooth) {
        constexpr int kStepsPerCurve = 16;
        const int steps = smooth ? kStepsPerCurve : 1;
        const int last = static_cast<int>(knots.size()) - 1;
        // Half the way between the two neighbours, or the plain step to the one neighbour at an
        // end: knots at 0, 2 and 6 get the slopes 2, 3 and 4. It must not be called for a lone
        // knot, where it would divide by 0.
        const auto slope = [&](int i) {
            const int before = std::max(i - 1, 0);
            const int after = std::min(i + 1, last);
            return (knots[after] - knots[before]) / static_cast<float>(after - before);
        };
        points_ = {knots.front()};
        for (int i = 0; i < last; ++i) {
            for (int step = 1; step <= steps; ++step) {
                const float t = static_cast<float>(step) / steps;
                // With a single step `t` is 1, where Hermite gives the next knot exactly and the
                // slopes drop out, so the line is straight.
                const Vector3 point = Hermite(knots[i], slope(i), knots[i + 1], slope(i + 1), t);
                // Keeps `distances_[i]` the length walked up to `points_[i]`; the two lists must
                // stay equally long.
                distances_.push_back(distances_.back() + glm::distance(points_.back(), point));
                points_.push_back(point);
            }
        }
    }

    Vector3 At(float fraction) const {
        // The clamp means that an ease that overshoots waits at the end of the path and does not
        // leave it.
        const float distance = Clamp01(fraction) * distances_.back();
        // The first point farther on than `distance`, so steps of no length are skipped. With
        // distances 0, 1 and 4, half the way is 2, which lies a third of the way from point 1 to
        // point 2.
        const auto next = std::ranges::upper_bound(distances_, distance) - distances_.begin();
        if (next == std::ssize(points_)) return points_.back();
        return Lerp(points_[next - 1], points_[next],
                    InverseLerp(distances_[next - 1], distances_[next], distance));
    }

private:
    std::vector<Vector3> points_;
    std::vector<float> distances_{0};
};

}  // namespace

Ref<Tween> TweenMove(const Ref<Node>& node, Vector3 position, float duration) {
    return Whole(&*node, kPosition, position, duration);
}

Ref<Tween> TweenLocalMove(const Ref<Node>& node, Vector3 position, float duration) {
    return Whole(&*node, kLocalPosition, position, duration);
}

Ref<Tween> TweenScale(const Ref<Node>& node, Vector3 scale, float duration) {
    return Whole(&*node, kScale, scale, duration);
}

Ref<Tween> TweenMove(const Ref<Node>& node, Axis axis, float position, float duration) {
    return OneAxis(&*node, kPosition, axis, position, duration);
}

Ref<Tween> TweenLocalMove(const Ref<Node>& node, Axis axis, float position, float duration) {
    return OneAxis(&*node, kLocalPosition, axis, position, duration);
}

Ref<Tween> TweenScale(const Ref<Node>& node, Axis axis, float scale, float duration) {
    return OneAxis(&*node, kScale, axis, scale, duration);
}

Ref<Tween> TweenRotate(const Ref<Node>& node, Vector3 degrees, float duration) {
    return Angles(&*node, kAngles, degrees, duration);
}

Ref<Tween> TweenLocalRotate(const Ref<Node>& node, Vector3 degrees, float duration) {
    return Angles(&*node, kLocalAngles, degrees, duration);
}

Ref<Tween> TweenRotate(const Ref<Node>& node, Quaternion rotation, float duration) {
    return Tween::Make(node, duration, [node = &*node, rotation]() -> Tween::Apply {
        // The start is captured when the tween begins, not when it is made, so earlier tweens may
        // still move the node.
        return [=, start = node->Rotation()](float t) {
            node->SetRotation(glm::slerp(start, rotation, t));
        };
    });
}

Ref<Tween> TweenRotateBy(const Ref<Node>& node, Vector3 degrees, float duration) {
    return Tween::Make(node, duration, [node = &*node, degrees]() -> Tween::Apply {
        return [=, start = node->LocalRotation()](float t) {
            // The part turn is built from the angles at each step and not by slerp, so 720 degrees
            // really gives two turns: at a quarter of the way it is 180. Multiplying on the right
            // turns about the node's own axes.
            node->SetLocalRotation(start * FromEuler(degrees * t));
        };
    });
}

Ref<Tween> TweenShake(const Ref<Node>& node, Vector3 strength, float duration, int vibrato) {
    // At 10 a second, half a second gives 5 jolts. At least 2 are needed for there to be a place
    // between the first and the last.
    const int jolts = Clamp(TruncateToInt(vibrato * duration), 2, 1000);
    const auto begin = [node = &*node, strength, jolts]() -> Tween::Apply {
        // The first and last places stay the node's own, so it ends where it began.
        std::vector<Vector3> places(jolts + 1, node->LocalPosition());
        for (int i = 1; i < jolts; ++i) {
            Vector3 direction;
            for (int axis = 0; axis < 3; ++axis)
                direction[axis] = Random::Shared().Range(-1.0f, 1.0f);
            // The strength falls in a straight line: with 5 jolts the places between get 1, 0.8,
            // 0.6 and 0.4 of it.
            places[i] += Normalized(direction) * strength * (1 - (i - 1.0f) / jolts);
        }
        return [=](float t) {
            // At `t` = 1 the index would be `jolts`, which has no place after it; the clamp keeps
            // the last pair, and Lerp then gives its end.
            const int i = Clamp(FloorToInt(t * jolts), 0, jolts - 1);
            node->SetLocalPosition(Lerp(places[i], places[i + 1], t * jolts - i));
        };
    };
    return Tween::Make(node, duration, begin)->SetEase(Ease::Linear);
}

Ref<Tween> TweenPath(const Ref<Node>& node, std::vector<Vector3> points, float duration,
                     PathOptions options) {
    const Property place = options.local ? kLocalPosition : kPosition;
    return Tween::Make(node, duration, [=, node = &*node]() mutable -> Tween::Apply {
        const Vector3 start = place.get(*node);
        // The path has to start at the node, but a caller may have listed that point already, and
        // a second copy of it would bend the spline.
        if (points.empty() || !Approximately(points.front(), start))
            points.insert(points.begin(), start);
        return [node, place, options, path = Polyline(points, options.smooth)](float t) {
            (node->*place.set)(path.At(t));
            // A hundredth of the path to either side gives the direction; at an end At clamps one
            // of the two, and the difference still points along the path.
            const Vector3 ahead = Normalized(path.At(t + 0.01f) - path.At(t - 0.01f));
            if (!options.faceAhead || ahead == Vector3()) return;
            const Quaternion facing = LookRotation(ahead);
            options.local ? node->SetLocalRotation(facing) : node->SetRotation(facing);
        };
    });
}

}  // namespace engine
