#pragma once

#include "base/math.h"
#include "base/record.h"
#include "engine/scene/behaviour.h"

namespace diorama {

/// Flies an icon on a curve between its resting place in the fold look and the avatar: along the
/// quadratic curve whose control point stands above the avatar at the icon's height.
class HomeMatchIconAnimation final : public engine::Behaviour {
public:
    /// Where the icon rests in the fold look, in world units.
    Vector2 iconPosition{0, 0};
    /// Seconds of a move.
    float duration = 0.1f;
    /// Where the icon goes when unfolding.
    Vector2 avatarPosition{0, 0};

    /// Shows the icon and flies it to its resting place, or puts it there at once.
    void StartFoldAnimation(bool animated);
    /// Flies it to the avatar, where it hides.
    void StartUnfoldAnimation();

    bool IsAnimating() const { return isAnimating_; }

    static Vector2 CalculateQuadraticBezierPoint(float t, Vector2 p0, Vector2 control, Vector2 p2);

    FIELDS(iconPosition, duration, avatarPosition)

private:
    void Update() override;
    void FinishAnimation();
    void Place(Vector2 point) const;

    float elapsedTime_ = 0;
    bool isAnimating_ = false;
    bool isFoldAnimation_ = false;
};

}  // namespace diorama
