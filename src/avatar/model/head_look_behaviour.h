#pragma once

#include <optional>
#include <vector>

#include "avatar/model/head_look_records.h"
#include "engine/scene/behaviour.h"
#include "engine/tween/curve.h"

namespace diorama {

/// Turns parts of an avatar toward a target, easing the turn along the shared configuration's
/// curve. Scene data places it; `HeadLookConfig` must be registered before it wakes.
class HeadLookBehaviourBase : public engine::Behaviour {
public:
    Weak<engine::Node> target;
    bool smoothLookAt = false;
    float smoothTime = 0;  ///< The turn's progress along the curve, 0 to 1.
    Vector3 smoothTarget{0, 0, 0};
    engine::Curve animationCurve;

protected:
    void Wake() override;
    /// Moves `smoothTarget` toward the target by the curve's weight.
    void FollowTarget();
};

/// Turns the head bone "Head_M" toward nearby objects in front of the avatar: one request at a
/// time, each for `lookAtDuration` seconds after a cool-down and a random delay, then a 0.6 s tween
/// back to the rest rotation. The queue draws its targets from a candidate list, never the same
/// twice running, from the injected random source.
class HeadLookBehaviour : public HeadLookBehaviourBase {
public:
    static inline const Vector3 MLookAtRotationOffset{180, 90, 90};
    static constexpr float MLookAtDuration = 10;  ///< Seconds.
    static constexpr float MCDTime = 5;           ///< Seconds.
    static constexpr float kReturnSeconds = 0.6f;

    virtual void OnLookAtComplete() {}

    /// One request: false, with nothing changed, without a target or a parent, while a look runs;
    /// false, with the look state cleared, beyond `Radius` or behind the avatar. Angles in degrees,
    /// seconds for `duration` and `cd`.
    virtual bool LookAt(const Ref<engine::Node>& to, float minRotation, float maxRotation,
                        float duration, float cd, float minRotationZ, float maxRotationZ);

    /// Starts the look-at queue over `list` (or the candidates built before).
    void LookAt(std::vector<Ref<engine::Node>> list, bool allCanLook, float delayTime);
    void StopLook(bool stopLoop);
    void ReStartLook();
    void StopLookAt();
    void InitHead();
    static void InitConfig(float minRotation, float maxRotation, float minRotationZ,
                           float maxRotationZ);

    /// The candidates, made by the first request with a list.
    const std::optional<std::vector<Weak<engine::Node>>>& CanLookObjects() const {
        return canLookObjects_;
    }
    int GetRandomIndex();
    /// The limit that every behaviour shares, made by the first request. Null before.
    static const LimitRotation* SharedLimit();

    bool IsLooking() const { return looking_; }
    bool HasEvent() const { return hasEvent_; }
    const std::optional<Part>& Head() const { return head; }

    std::optional<Part> head;
    std::vector<Part> chestParts;            ///< Not turned by this behaviour.
    float Radius = 12;                       ///< World units.
    float cdTime = MCDTime;                  ///< Seconds after a stop before the next look.
    float lookAtDuration = MLookAtDuration;  ///< Seconds.
    bool alwaysLookAt = false;
    float delayLookAtMaxTime = 0;  ///< Seconds; negative or not finite, no delay.
    int lastIndex = -1;
    Quaternion lastQuaternion{1, 0, 0, 0};

    FIELDS(chestParts, Radius, cdTime, lookAtDuration, alwaysLookAt, delayLookAtMaxTime)

private:
    void LateUpdate() override;
    void OnDestroy() override { StopLook(true); }

    const std::optional<std::vector<Weak<engine::Node>>>& GetCanLookObjects(
        const std::vector<Ref<engine::Node>>& list, bool allCanLook);
    Routine LookAtQueue(std::vector<Ref<engine::Node>> list, bool allCanLook, float delayTime);
    void ClearLookState();
    bool HasDelay() const;

    float lastStopLookAtTime_ = 0;
    float lookAtTime_ = 0;
    bool hasEvent_ = false;
    bool looking_ = false;
    float delayLookAtTime_ = 0;
    float randomDelayLookAtTime_ = 0;
    float radius_ = 0;
    std::optional<std::vector<Weak<engine::Node>>> canLookObjects_;
    engine::RoutineHandle lookAtRoutine_;
};

/// Turns sprite parts about the view axis toward the target: each chest part, then the head.
class HeadLookBehaviour2D : public HeadLookBehaviourBase {
public:
    std::optional<Part2D> head;
    std::vector<Part2D> chestParts;
    FIELDS(head, chestParts)

private:
    void LateUpdate() override;
};

}  // namespace diorama
