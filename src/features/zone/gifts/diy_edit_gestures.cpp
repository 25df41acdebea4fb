/*
 * Polls the touches once a frame and turns them into edits of the prop. The two-finger behaviour
 * compares the frame with the values it stored on the last two-touch frame and hands the
 * differences to `GestureChanged`; the pan behaviour keeps a dragging flag and rotates `PanTarget`
 * itself. Each returns at once unless the number of touches is its own, so one frame never drives
 * both.
 */
#include "features/zone/gifts/diy_edit_gestures.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/rect_transform.h"
#include "engine/input/input.h"
#include "engine/platform/clock.h"
#include "engine/platform/platform.h"
#include "kit/rect_transform_extension.h"

namespace diorama {
namespace {

constexpr float kRadToDeg = 57.29578f;
/// A change of the fingers' distance by the whole diagonal is ten steps of tiling.
constexpr float kScalePerDiagonal = 10;
/// The prop turns about its own axis pointing down, so a drag to the right turns it clockwise as
/// seen from above.
constexpr Vector3 kSpinAxis{0, -1, 0};

}  // namespace

REGISTER_TYPE(PersonalZoneDiyEditTwoFingerGesture);
REGISTER_TYPE(PersonalZoneDiyEditPanGesture);

// Two fingers

float PersonalZoneDiyEditTwoFingerGesture::AngleOf(const Vector2& span) {
    // acos yields only 0 to 180 degrees, so the sign of y picks the half: a span of (0, -5) has
    // cosine 0, hence 90, and returns -90. The clamp stops rounding from pushing the cosine past
    // 1, where acos would give NaN.
    const float length = glm::length(span);
    if (length < 1e-15f) return 0;
    const float cosine = std::clamp(span.x / length, -1.0f, 1.0f);
    const float angle = std::acos(cosine) * kRadToDeg;
    return span.y < 0 ? -angle : angle;
}

void PersonalZoneDiyEditTwoFingerGesture::Wake() {
    const auto& screen = engine::Platform::Get().screen;
    // On a 300 x 400 screen this is 500, so fingers spreading by 50 pixels report 50 / 500 * 10 =
    // 1.
    screenDistance_ = std::sqrt(float(screen.width) * float(screen.width) +
                                float(screen.height) * float(screen.height));
    // `Update` divides by this, so it must stay above 0.
    if (screenDistance_ <= 0) screenDistance_ = 1;
}

void PersonalZoneDiyEditTwoFingerGesture::Update() {
    const auto touches = engine::Input::Touches();
    if (touches.size() != 2) return;
    const Vector2 first = touches[0].position;
    const Vector2 second = touches[1].position;
    const Vector2 centre = (first + second) * 0.5f;
    const float distance = glm::length(first - second);
    const float angle = AngleOf(second - first);
    const bool began = touches[0].phase == engine::TouchPhase::Began ||
                       touches[1].phase == engine::TouchPhase::Began;
    // When a finger has just landed, the stored values belong to an earlier pair and would give a
    // false jump; that frame only records. The angle may leap as the span crosses the negative x
    // axis, 179 to -179 reporting -358, which has the same sine and cosine as a turn of 2.
    if (!began && GestureChanged) {
        GestureChanged((distance - previousDistance_) / screenDistance_ * kScalePerDiagonal,
                       angle - previousAngle_, centre - previousCentre_);
    }
    previousFirst_ = first;
    previousSecond_ = second;
    previousCentre_ = centre;
    previousDistance_ = distance;
    previousAngle_ = angle;
}

// One finger

void PersonalZoneDiyEditPanGesture::Update() {
    const auto touches = engine::Input::Touches();
    if (touches.size() != 1) return;
    const engine::Touch& touch = touches[0];
    switch (touch.phase) {
        case engine::TouchPhase::Began: {
            // Only a touch that begins inside this node's rectangle starts a drag; later moves may
            // leave it.
            const auto area = GetNode()->GetComponent<engine::RectTransform>();
            if (area && PanTarget &&
                RectTransformExtension::WorldRect(area).Contains(touch.position)) {
                startPosition_ = touch.position;
                dragging_ = true;
            }
            break;
        }
        case engine::TouchPhase::Moved:
            if (dragging_ && PanTarget) {
                // With `rotSpeed` 10, a frame of 0.02 s and 50 pixels to the right, this is 10
                // degrees. The new turn is multiplied on the right, so it is about the target's
                // own axis.
                const float degrees = rotSpeed * engine::Time::Delta() * touch.delta.x;
                PanTarget->SetLocalRotation(PanTarget->LocalRotation() *
                                            AngleAxis(degrees, kSpinAxis));
            }
            break;
        // A touch the system takes away ends the drag as a lifted one does.
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Canceled: dragging_ = false; break;
        case engine::TouchPhase::Stationary: break;
    }
}

}  // namespace diorama
