/*
 * Turns a head bone, and in the 2D form chest bones too, toward a target each frame. In 3D, LookAt
 * only accepts a target: LateUpdate starts the look once the cooldown has passed, times it, turns
 * and clamps the bone, and ends it through StopLookAt, which eases the bone back. A routine can
 * feed LookAt with random targets from a list. The rotation limits are shared by all the
 * behaviours, while the timers and the target belong to each one.
 */
#include "avatar/model/head_look_behaviour.h"

#include <cmath>

#include "avatar/model/head_look_config.h"
#include "avatar/model/head_look_functions.h"
#include "base/global.h"
#include "base/random.h"
#include "engine/platform/clock.h"
#include "engine/tween/node_tweens.h"
#include "engine/tween/tween.h"

namespace diorama {
namespace {

// Stays empty until the first InitConfig, which lets a reader tell "no limit yet" from a limit of
// zero.
struct SharedLimitSlot {
    std::optional<LimitRotation> limit;
};

/// Where an object stands for looking: its parent's position, or its own without a parent.
Vector3 StandingPoint(const engine::Node& node) {
    const auto parent = node.Parent();
    return parent ? parent->Position() : node.Position();
}

// Compares the directions of two positions as seen from the world's origin: (1, 0, 0) and (0, 0,
// 1) are 90 degrees apart. A position at the origin has no direction and counts as 0.
float AngleFromOrigin(const Vector3& a, const Vector3& b) {
    if (glm::length(a) == 0 || glm::length(b) == 0) return 0;
    return Angle(a, b);
}

}  // namespace

void HeadLookBehaviourBase::Wake() {
    if (const auto config = HeadLookConfig::Instance()) animationCurve = config->animationCurve;
    const auto looked = target.Lock();
    smoothTarget = looked ? looked->Position() : Vector3(0, 0, 0);
}

void HeadLookBehaviourBase::FollowTarget() {
    const auto looked = target.Lock();
    if (!looked) return;
    // Covers a share of the remaining gap each frame, given by the curve at `smoothTime`. Clamping
    // keeps a curve that leaves 0 to 1 from overshooting the target.
    smoothTarget =
        Lerp(smoothTarget, looked->Position(), Clamp01(animationCurve.Evaluate(smoothTime)));
}

const LimitRotation* HeadLookBehaviour::SharedLimit() {
    const SharedLimitSlot* slot = Global<SharedLimitSlot>::Peek();
    return slot && slot->limit ? &*slot->limit : nullptr;
}

void HeadLookBehaviour::InitConfig(float minRotation, float maxRotation, float minRotationZ,
                                   float maxRotationZ) {
    auto& slot = Global<SharedLimitSlot>::Get();
    // The first caller's limits hold for every behaviour; the ranges of later calls are ignored.
    if (slot.limit) return;
    slot.limit = LimitRotation{.x = {true, minRotation, maxRotation},
                               .y = {true, 0, 0},
                               .z = {true, minRotationZ, maxRotationZ}};
}

void HeadLookBehaviour::InitHead() {
    if (!head) {
        const auto bone = GetNode()->FindDeep("Head_M");
        if (!bone) return;
        head = Part{.part = bone};
    }
    const auto bone = head->part.Lock();
    if (!bone) return;
    head->positionOffset = {0, 0, 0};
    head->rotationOffset = MLookAtRotationOffset;
    if (const auto* limit = SharedLimit()) head->limitRotation = *limit;
    // This is the rotation to which StopLookAt returns, so it must be read before the look turns
    // the bone.
    lastQuaternion = bone->Rotation();
}

void HeadLookBehaviour::ClearLookState() {
    hasEvent_ = false;
    looking_ = false;
    target = nullptr;
    lookAtTime_ = 0;
    delayLookAtTime_ = 0;
    smoothTime = 0;
}

void HeadLookBehaviour::StopLookAt() {
    ClearLookState();
    // The cooldown in LateUpdate counts from here.
    lastStopLookAtTime_ = engine::Time::Now();
    OnLookAtComplete();
    if (!head) return;
    if (const auto bone = head->part.Lock()) {
        // A new return replaces the one before it on the same bone.
        engine::Tween::KillTarget(bone);
        engine::TweenRotate(bone, lastQuaternion, kReturnSeconds);
    }
}

bool HeadLookBehaviour::HasDelay() const {
    // Infinity, NaN and values of -1 or below mean that there is no delay.
    return std::isfinite(delayLookAtMaxTime) && std::trunc(delayLookAtMaxTime) >= 0;
}

bool HeadLookBehaviour::LookAt(const Ref<engine::Node>& to, float minRotation, float maxRotation,
                               float duration, float cd, float minRotationZ, float maxRotationZ) {
    const auto parent = GetNode()->Parent();
    // A look in progress is not interrupted, but a target that still waits for the cooldown can be
    // replaced.
    if (!to || !parent || looking_) return false;
    lookAtDuration = duration;
    cdTime = cd;
    InitConfig(minRotation, maxRotation, minRotationZ, maxRotationZ);
    const Vector3 self = parent->Position();
    const Vector3 point = StandingPoint(*to);
    // Holds the squared radius, so distances are compared without a root: a Radius of 3 gives 9.
    // Once it is 1 or more it is not computed again, and later changes to Radius have no effect.
    if (radius_ < 1) radius_ = Radius * Radius;
    const Vector3 way = point - self;
    float front = 0;
    if (glm::dot(way, way) <= radius_ &&
        MathUtils::TargetIsFront(self, parent->Forward(), point, front)) {
        InitHead();
        if (HasDelay()) randomDelayLookAtTime_ = Random::Shared().Range(0.f, delayLookAtMaxTime);
        smoothLookAt = true;
        smoothTime = 0;
        target = to;
        hasEvent_ = true;
        return true;
    }
    // A target out of range or behind also drops one that was waiting.
    ClearLookState();
    return false;
}

const std::optional<std::vector<Weak<engine::Node>>>& HeadLookBehaviour::GetCanLookObjects(
    const std::vector<Ref<engine::Node>>& list, bool allCanLook) {
    // The first list that is not empty is filtered and kept, and later lists are ignored. The
    // result may be present but empty, if nothing passed the filter.
    if (canLookObjects_ || list.empty()) return canLookObjects_;
    canLookObjects_.emplace();
    const Vector3 self = StandingPoint(*GetNode());
    for (const auto& object : list) {
        if (!object) continue;
        if (allCanLook || AngleFromOrigin(self, StandingPoint(*object)) <= 60)
            canLookObjects_->push_back(object);
    }
    return canLookObjects_;
}

int HeadLookBehaviour::GetRandomIndex() {
    const int count = canLookObjects_ ? static_cast<int>(canLookObjects_->size()) : 0;
    if (count == 0) return -1;
    // Drawn again while it equals the last index, so no object comes twice in a row. With a single
    // object that could never end, hence the test of the count.
    int index = Random::Shared().Range(0, count);
    while (count > 1 && index == lastIndex) index = Random::Shared().Range(0, count);
    lastIndex = index;
    return index;
}

Routine HeadLookBehaviour::LookAtQueue(std::vector<Ref<engine::Node>> list, bool allCanLook,
                                       float delayTime) {
    GetCanLookObjects(list, allCanLook);
    while (canLookObjects_ && !canLookObjects_->empty()) {
        if (delayTime > 0) co_yield WaitForGameSeconds{delayTime};
        const int index = GetRandomIndex();
        const float seconds = Random::Shared().Range(3.f, 6.f);
        // The same number serves as duration and cooldown. The wait below is drawn separately, so
        // a call can arrive during a look; it is then refused, and the loop tries again after the
        // next wait. An object that has gone locks to null and is refused too.
        LookAt((*canLookObjects_)[index].Lock(), -30, 30, seconds, seconds, -2, 2);
        co_yield WaitForGameSeconds{Random::Shared().Range(3.f, 6.f)};
    }
}

void HeadLookBehaviour::LookAt(std::vector<Ref<engine::Node>> list, bool allCanLook,
                               float delayTime) {
    lookAtRoutine_ = StartRoutine(LookAtQueue(std::move(list), allCanLook, delayTime));
}

void HeadLookBehaviour::StopLook(bool stopLoop) {
    // Without `stopLoop` only the present look ends, and the routine goes on to choose another.
    if (stopLoop && lookAtRoutine_) {
        lookAtRoutine_.Stop();
        lookAtRoutine_ = {};
    }
    StopLookAt();
}

void HeadLookBehaviour::ReStartLook() {
    // The empty list makes the routine use the objects kept from an earlier call; if there are
    // none, it ends at once.
    if (!lookAtRoutine_) LookAt({}, true, 0);
}

void HeadLookBehaviour::LateUpdate() {
    FollowTarget();
    if (hasEvent_) {
        if (looking_) {
            // With a duration of 5, the look ends in the first frame that finds more than 5
            // seconds counted.
            if (lookAtTime_ > lookAtDuration) {
                StopLookAt();
            } else {
                lookAtTime_ += engine::Time::Delta();
            }
        } else if (engine::Time::Now() - lastStopLookAtTime_ > cdTime) {
            looking_ = true;
        }
    }
    // Locked only now, because StopLookAt above may have cleared the target.
    const auto looked = target.Lock();
    const auto bone = head ? head->part.Lock() : nullptr;
    if ((!alwaysLookAt && !looking_) || !bone || !looked) return;
    // The look's own time runs on during this delay, so a delay of 1 second leaves about 4 of a
    // 5-second look.
    if (HasDelay() && delayLookAtTime_ < randomDelayLookAtTime_) {
        delayLookAtTime_ += engine::Time::Delta();
        return;
    }
    Vector3 point;
    float t = 1;
    if (smoothLookAt) {
        point = smoothTarget - head->positionOffset;
        t = animationCurve.Evaluate(smoothTime);
    } else {
        point = looked->Position() - head->positionOffset;
    }
    HeadLookFunctions::LookAt3D(*bone, point, head->rotationOffset, t);
    // The clamp follows the turn, since it limits the rotation that the turn has just set.
    HeadLookFunctions::CheckClamp3D(*bone, head->limitRotation, head->rotation);
    // At 1.2 a second the curve is run through in about 0.83 seconds. It advances only in frames
    // that turn the bone, so a delay does not use up the easing.
    smoothTime = Clamp01(smoothTime + engine::Time::Delta() * 1.2f);
}

void HeadLookBehaviour2D::LateUpdate() {
    FollowTarget();
    const auto looked = target.Lock();
    if (!looked) return;
    const auto turn = [&](Part2D& part) {
        const auto bone = part.part.Lock();
        if (!bone) return;
        const Vector2 point = smoothLookAt ? Vector2(smoothTarget.x, smoothTarget.y)
                                           : Vector2(looked->Position().x, looked->Position().y);
        HeadLookFunctions::LookAt2D(*bone, point - part.positionOffset, part.rotationOffset);
        HeadLookFunctions::CheckClamp2D(*bone, part.limitRotation, part.rotation);
    };
    // The head comes last, so that a chest bone above it in the skeleton cannot move it once it is
    // aimed.
    for (Part2D& part : chestParts) turn(part);
    if (head) turn(*head);
}

REGISTER_TYPE(HeadLookBehaviour);
REGISTER_TYPE(HeadLookBehaviour2D);

}  // namespace diorama
