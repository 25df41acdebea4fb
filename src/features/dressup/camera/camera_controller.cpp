/*
 * Moves, turns and scales a node by framings, swipes and pinches. Turn, height and size each have
 * an update mode and a target in currentParam_, which the input methods set; shadow_ holds the
 * values now shown. OnUpdate advances the shown values, turns back those outside the framing's
 * limits, and hands them to SetCameraParam, which places the node, the stand and the room
 * together.
 */
#include "features/dressup/camera/camera_controller.h"

#include <algorithm>

#include "engine/platform/platform.h"
#include "engine/scene/node.h"

namespace diorama {
namespace {

// At least 1, because OnMove divides by it.
float ScreenHeight() {
    return static_cast<float>(std::max(engine::Platform::Get().screen.height, 1));
}

constexpr float kSwipeTurn = -1320;  // Degrees for a drag across the screen's height.
constexpr float kSwipeLift = 12;     // Height for the same.

}  // namespace

DressUpCameraController::DressUpCameraController(const Ref<engine::Node>& cameraTransform)
    : transform_(cameraTransform) {}

void DressUpCameraController::SwitchSpriteCamera(LookMode mode, bool immediately) {
    currentMode_ = mode;
    // The mode's integer value is the row's index, so the table must keep the order of the enum.
    const SwitchParameter& row = Parameters[static_cast<int>(mode)];
    currentParam_.Height = row.Height;
    currentParam_.Size = row.Size;
    currentParam_.Rotate = 0;
    heightMode_ = rotateMode_ = scaleMode_ = UpdateMode::Target;
    if (immediately) AplyTarget();
}

// Jumps only the values whose mode is Target and clears their momentum, so that no earlier
// movement carries on after the jump.
void DressUpCameraController::AplyTarget() {
    bool applied = false;
    auto apply = [&](UpdateMode& mode, float& shown, float& mmt, float target) {
        if (mode != UpdateMode::Target) return;
        shown = target;
        mode = UpdateMode::Free;
        mmt = 0;
        applied = true;
    };
    CameraParameter shown = shadow_;
    apply(rotateMode_, shown.Rotate, currentMmt_.Rotate, currentParam_.Rotate);
    apply(heightMode_, shown.Height, currentMmt_.Height, currentParam_.Height);
    apply(scaleMode_, shown.Size, currentMmt_.Size, currentParam_.Size);
    if (applied) SetCameraParam(shown);
}

void DressUpCameraController::OnSwipe(float dx, float dy) {
    // The first step starts from what is shown, not from a target that has not been reached yet;
    // otherwise the view would leap.
    if (!swiping_) {
        swiping_ = true;
        currentParam_.Rotate = shadow_.Rotate;
        currentParam_.Height = shadow_.Height;
    }
    OnMove(dx, dy);
}

void DressUpCameraController::OnMove(float dx, float dy) {
    heightMode_ = rotateMode_ = UpdateMode::KalmanKey;
    const float height = ScreenHeight();
    // On a screen 1000 pixels high, a dx of 100 turns by -132 degrees and a dy of 100 lifts by
    // 1.2.
    currentParam_.Rotate += dx / height * kSwipeTurn;
    currentParam_.Height += dy / height * kSwipeLift;
}

void DressUpCameraController::OnPinch(float dp, float dx, float dy) {
    float size = currentParam_.Size;
    if (!piching_) {
        piching_ = true;
        currentParam_.Rotate = shadow_.Rotate;
        currentParam_.Height = shadow_.Height;
        size = shadow_.Size;
    }
    // The factors multiply up over a pinch: 1.2 and then 1.1 take a size of 1 to 1.32.
    currentParam_.Size = size * dp;
    scaleMode_ = UpdateMode::KalmanKey;
    OnMove(dx, dy);
}

void DressUpCameraController::OnSwipeEnd() {
    // An end without a swipe changes nothing, so it cannot break off a move that
    // SwitchSpriteCamera has begun.
    if (!swiping_) return;
    swiping_ = false;
    heightMode_ = rotateMode_ = UpdateMode::Free;
}

void DressUpCameraController::OnPinchEnd() {
    if (!piching_) return;
    piching_ = false;
    scaleMode_ = heightMode_ = rotateMode_ = UpdateMode::Free;
}

// Size is updated before height, because the BODY height limits depend on the new size.
void DressUpCameraController::OnUpdate(float deltaTime) {
    const SwitchParameter& row = Parameters[static_cast<int>(currentMode_)];
    CameraParameter next = shadow_;

    // The short way round: the stored target itself moves.
    while (currentParam_.Rotate > next.Rotate + 180) currentParam_.Rotate -= 360;
    while (currentParam_.Rotate < next.Rotate - 180) currentParam_.Rotate += 360;
    // The target is now within 180 degrees of the shown turn: with 10 shown, a target of 350 has
    // become -10, a turn of 20 degrees instead of 340.
    CameraHelper::UpdateValue(rotateMode_, next.Rotate, currentMmt_.Rotate, currentParam_.Rotate,
                              deltaTime, RotateFactors, KalmanFactor);

    CameraHelper::UpdateValue(scaleMode_, next.Size, currentMmt_.Size, currentParam_.Size,
                              deltaTime, ScaleFactors, KalmanFactor);
    // Too small a size returns to the framing's Size, not to MinSize, while too large a one
    // returns to MaxSize. In KalmanKey mode neither branch applies, so a pinch may go past these
    // limits.
    if (scaleMode_ == UpdateMode::Target) {
        if (currentParam_.Size < row.MinSize) currentParam_.Size = row.Size;
        if (currentParam_.Size > row.MaxSize) currentParam_.Size = row.MaxSize;
    } else if (scaleMode_ == UpdateMode::Free) {
        if (next.Size < row.MinSize) {
            currentParam_.Size = row.Size;
            scaleMode_ = UpdateMode::Target;
        } else if (next.Size > row.MaxSize) {
            currentParam_.Size = row.MaxSize;
            scaleMode_ = UpdateMode::Target;
        }
    }

    CameraHelper::UpdateValue(heightMode_, next.Height, currentMmt_.Height, currentParam_.Height,
                              deltaTime, HeightFactors, KalmanFactor);
    if (heightMode_ == UpdateMode::Free || heightMode_ == UpdateMode::Target) {
        float low = row.MinHeight;
        float high = row.MaxHeight;
        if (currentMode_ == LookMode::BODY) {
            // The body framing's range slides towards the head's as the avatar grows.
            const SwitchParameter& body = Parameters[static_cast<int>(LookMode::BODY)];
            const SwitchParameter& head = Parameters[static_cast<int>(LookMode::HEAD)];
            const float span = head.Size - body.Size;
            // If the body's Size were 1 and the head's 3, a shown size of 2 would give 0.5 and
            // limits midway between the two rows. The head's Size must be the larger, as the span
            // is the divisor.
            const float t = std::clamp(next.Size - body.Size, 0.f, span) / span;
            low = head.MinHeight * t + body.MinHeight * (1 - t);
            high = head.MaxHeight * t + body.MaxHeight * (1 - t);
        }
        // A free height outside the range is not cut off: the limit becomes its target, and later
        // updates bring it back.
        if (heightMode_ == UpdateMode::Target) {
            currentParam_.Height = std::clamp(currentParam_.Height, low, high);
        } else if (next.Height < low) {
            currentParam_.Height = low;
            heightMode_ = UpdateMode::Target;
        } else if (next.Height > high) {
            currentParam_.Height = high;
            heightMode_ = UpdateMode::Target;
        }
    }

    // The outer limits hold in every mode, also during a pinch.
    CameraHelper::Clamp(next.Size, currentMmt_.Size, MinLimitedSize, MaxLimitedSize);
    SetCameraParam(next);
}

void DressUpCameraController::SetStand(const Ref<engine::Node>& stand) {
    stand_ = stand;
    // Applies the shown values again, so a new stand is placed at once.
    SetCameraParam(shadow_);
}

void DressUpCameraController::SetRoom(const Ref<engine::Node>& room, float floorHeight) {
    // The old room gets its own height back before roomHeight_ is overwritten. This also matters
    // when the same room is set again, since its lowered height would otherwise be taken for its
    // own.
    if (const Ref<engine::Node> before = room_.Lock()) {
        Vector3 at = before->Position();
        at.y = roomHeight_;
        before->SetPosition(at);
    }
    room_ = room;
    if (room) roomHeight_ = room->Position().y;
    floorHeight_ = floorHeight;
    SetCameraParam(shadow_);
}

void DressUpCameraController::SetCameraParam(const CameraParameter& param) {
    shadow_ = param;
    const Ref<engine::Node> node = transform_.Lock();
    if (!node) return;
    node->SetLocalScale(Vector3(param.Size));
    Vector3 euler = node->EulerAngles();
    euler.y = param.Rotate + 180;
    node->SetEulerAngles(euler);
    Vector3 position = node->Position();
    // Height 2 and Size 1.5 put the node at 0.5. In an upright node without scaled parents, the
    // point one local unit above its origin thus stays at Height while the size changes.
    position.y = param.Height - param.Size;
    node->SetPosition(position);
    if (const Ref<engine::Node> stand = stand_.Lock()) {
        stand->SetLocalScale(Vector3(param.Size));
        Vector3 at = stand->Position();
        at.y = position.y;
        stand->SetPosition(at);
    }
    if (const Ref<engine::Node> room = room_.Lock()) {
        const float lowestFloor = position.y - kStandShown * param.Size;
        Vector3 at = room->Position();
        // The room only ever sinks: with the floor at 0, a lowestFloor of -0.5 lowers it by 0.5,
        // and one of 0.3 leaves it at its own height. Reckoning from roomHeight_ keeps repeated
        // calls from adding up.
        at.y = roomHeight_ + std::min(0.f, lowestFloor - floorHeight_);
        room->SetPosition(at);
    }
}

}  // namespace diorama
