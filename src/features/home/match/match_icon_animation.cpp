/*
 * Moves the icon once per frame while a flight runs, then snaps it to its exact end. An animated
 * start sets direction and clock and leaves the moving to Update; given during a flight, it begins
 * at that direction's first point, not where the icon is.
 */
#include "features/home/match/match_icon_animation.h"

#include "engine/platform/clock.h"

namespace diorama {

REGISTER_TYPE(HomeMatchIconAnimation);

Vector2 HomeMatchIconAnimation::CalculateQuadraticBezierPoint(float t, Vector2 p0, Vector2 control,
                                                              Vector2 p2) {
    // The weights sum to 1: at t = 0.5 they are 0.25, 0.5 and 0.25.
    const float u = 1 - t;
    return u * u * p0 + 2 * t * u * control + t * t * p2;
}

void HomeMatchIconAnimation::StartFoldAnimation(bool animated) {
    GetNode()->SetActive(true);
    if (!animated) {
        isAnimating_ = false;
        elapsedTime_ = 0;
        Place(iconPosition);
        return;
    }
    isFoldAnimation_ = true;
    isAnimating_ = true;
    elapsedTime_ = 0;
}

void HomeMatchIconAnimation::StartUnfoldAnimation() {
    isFoldAnimation_ = false;
    isAnimating_ = true;
    elapsedTime_ = 0;
}

void HomeMatchIconAnimation::Update() {
    if (!isAnimating_) return;
    // Tested before the division below, so a duration of 0 ends the move at once.
    if (elapsedTime_ >= duration) {
        FinishAnimation();
        return;
    }
    const float t = elapsedTime_ / duration;
    const Vector2 from = isFoldAnimation_ ? avatarPosition : iconPosition;
    const Vector2 to = isFoldAnimation_ ? iconPosition : avatarPosition;
    // Both directions share this control point, so unfolding retraces the fold path backwards.
    Place(CalculateQuadraticBezierPoint(t, from, {avatarPosition.x, iconPosition.y}, to));
    elapsedTime_ += engine::Time::Delta();
    if (elapsedTime_ >= duration) FinishAnimation();
}

void HomeMatchIconAnimation::FinishAnimation() {
    isAnimating_ = false;
    elapsedTime_ = 0;
    if (isFoldAnimation_) {
        Place(iconPosition);
    } else {
        Place(avatarPosition);
        GetNode()->SetActive(false);
    }
}

void HomeMatchIconAnimation::Place(Vector2 point) const {
    GetNode()->SetPosition({point.x, point.y, 0});
}

}  // namespace diorama
