#pragma once

#include <optional>
#include <vector>

#include "engine/render/forward.h"
#include "entity/state.h"
#include "space/camera/camera_builder.h"
#include "space/camera/camera_input_ability.h"
#include "space/camera/camera_update_ability.h"
#include "space/camera/space_camera_abilities.h"
#include "space/forward.h"
#include "space/gestures/zone_space_gesture_tools.h"

namespace diorama {

/// Makes the zone camera as the zone's builder adds it: a child of the zone, in its None state
/// until a zone state asks for a framing.
class PersonalZoneCreateCameraAbility final : public SpaceCameraCreateAbility {
public:
    /// The engine camera, fetched from the zone on first use; null until the camera's view made it.
    const Ref<engine::Camera>& Camera();

    Ref<CObject> cameraCObject;

private:
    void CreateCameraBuilderAndEnter() override;
    void OnUpdate() override;
    /// Shows the camera once the room's ground has come, or once nothing from before stays on the
    /// screen in its place; until then the picture of the scene before stands there.
    void RevealWhenGrounded();

    Ref<engine::Camera> camera_;
    bool revealed_ = false;
};

/// The space camera with the zone's update and input abilities and its six states.
class PersonalZoneCameraBuilder final : public CameraBuilder {
protected:
    void BuildDataComponent(const Ref<CObject>& cso) override;
    void BuildAbility(const Ref<CObject>& cso) override;
    void BuildState(const Ref<CObject>& cso) override;
};

/// The space camera's update with one more bound on the pan. While the room is pinched and panned
/// freely (the home and centred framings, with no focus move running), the camera may not be
/// panned or zoomed so that the room's front, its wrapped gifts, sinks under the buttons of the
/// zone's own page at the foot of the screen or past its foot: where the pan box leaves a gift so,
/// the position moves along the camera's up axis just far enough that every gift on the screen
/// stands above the foot controls that it meets across the screen, and the velocity that points
/// further out is dropped. What it holds of the target is given back at the next pinch or pan step
/// that no longer needs it, so that zooming out again brings the room back down to where the pan
/// alone left it. A gift may still stand past the screen's side, or under the top bar where the
/// room is magnified past the screen. Nothing moves where no gift stands so, as at the framings
/// that the states give. The step allocates nothing once its buffers have grown.
class PersonalZoneCameraUpdateAbility final : public CameraUpdateAbility {
public:
    /// The share of the screen's height, from its foot, in which a page button's centre lies when
    /// it belongs to the foot row that bounds the pan; the top bar lies above it.
    static constexpr float kFootShare = 0.5f;
    /// The gap, in pixels of a screen 720 wide, that a gift keeps above a foot control.
    static constexpr float kFootGap = 2;

    using CameraUpdateAbility::ClampPosition;
    void ClampPosition(Vector3& position, Vector3& mmt, float pFactor, float aFactor) override;

    /// How many frames a measured lift holds while the camera stays as it was: the gifts and the
    /// controls are measured again after that, or as soon as the camera moves.
    static constexpr int kRecheckFrames = 15;

private:
    /// Where the camera stands and how it sees, as far as the lift depends on it.
    struct Framing {
        Vector3 position;
        float size, height;
        Quaternion rotation;
        Vector4 area;  ///< The pixels it draws on: x, y, width, height.
        bool operator==(const Framing&) const = default;
    };
    struct Measured {
        Framing framing;
        int frame;
        float lift;
    };

    /// How far, in world units along `liftAxis_`, the camera at `position` with the size and
    /// height of `framing` must move for the bound; 0 where it need not or the bound does not
    /// apply. A camera that stays still is measured again only every kRecheckFrames frames.
    float LiftAboveFootControls(const Vector3& position, const CameraParamters& framing);
    float MeasureLift(const Vector3& position, const CameraParamters& framing);

    /// What the bound added to the target at the last pan step and at the one before, along
    /// `liftAxis_` (the camera's down axis), and the target before it did.
    float hold_ = 0;
    float heldBefore_ = 0;
    Vector3 liftAxis_{0, -1, 0};
    Vector3 heldFrom_{0};
    std::optional<Measured> measured_;
    std::vector<Bounds> gifts_;
    std::vector<Rect> controls_;
};

class PersonalZoneCameraInputAbility final : public CameraInputAbility {};

/// An input that lets a swipe settle on one of `spaceAngles` (degrees of yaw) once it has slowed
/// below 10° a second, and keeps a pinch within the camera's size limits. No builder adds it.
class PersonalZoneCameraInputAbility1 final : public CameraInputAbility {
public:
    std::vector<float> spaceAngles;
    Vector3 springAngleVector{0};

    void Click() override;
    void OnDragEnd() override {}
    void OnTwoDragEnd() override;

private:
    void OnUpdate() override;
    /// The listed angle nearest the shown yaw's part of a turn, with its sign, plus its whole
    /// turns.
    float SnappedYaw(float yaw) const;
};

/// No framing yet.
class PersonalZoneCameraNoneState final : public CSOState {};

/// The room framed whole and level, as a visitor first sees it.
class PersonalZoneCameraStateCenter final : public CSOState {
    void OnActive(bool active) override;
};

/// The room as a card: framed from above by `topHeight`, springing back after a swipe.
/// Entry arguments: [skip the tween (bool)], [height (float)]; absent ones keep their values.
class PersonalZoneCameraStateHome final : public CSOState {
public:
    float topHeight = -4;
    bool isSkipTween = true;

private:
    void OnEnter(const Args& args) override;
    void OnActive(bool active) override;
};

/// A framing from above that holds still, for the panels over the room. Entry arguments:
/// [show all (bool)], [raised (bool)]; a raised view false puts the camera level.
class PersonalZoneCameraFramedState : public CSOState {
public:
    float topHeight;
    bool isShowAll = true;

protected:
    PersonalZoneCameraFramedState(float constructionHeight, float enteredHeight)
        : topHeight(constructionHeight), enteredHeight_(enteredHeight) {}

private:
    void OnEnter(const Args& args) override;
    void OnActive(bool active) override;

    float enteredHeight_;
    Ref<CameraDataComponent> cameraData_;
    Ref<CameraShowAllAbility> cameraShowAllAbility_;
};

/// Decorating.
class PersonalZoneCameraStateEdit final : public PersonalZoneCameraFramedState {
public:
    PersonalZoneCameraStateEdit() : PersonalZoneCameraFramedState(-4, -4) {}
};

/// Giving a gift. Its construction height differs from the height that every entry sets.
class PersonalZoneCameraStateGift final : public PersonalZoneCameraFramedState {
public:
    PersonalZoneCameraStateGift() : PersonalZoneCameraFramedState(-6.5f, -4.5f) {}
};

/// Posting a status.
class PersonalZoneCameraStatePost final : public PersonalZoneCameraFramedState {
public:
    PersonalZoneCameraStatePost() : PersonalZoneCameraFramedState(-6.5f, -6.5f) {}
};

/// The zone's camera tool: hands taps and one- and two-finger drags to the zone camera's input,
/// unless the touch began over the interface. Made with the zone, whose camera must exist by then.
class PersonalZoneBrushSpaceCamera final : public IZoneSpaceGestureCameraBrush {
public:
    explicit PersonalZoneBrushSpaceCamera(Ref<CObject> zone);

    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    void OneFingerDown() override;
    void Click() override;
    void DobuleClick() override {}
    void UpdateDrag(const Vector2& pos) override;
    void EndDrag() override;
    void StartTwoFiggerDrag(const Vector2& pos1, const Vector2& pos2) override;
    void UpdateTwoFingerDrag(const Vector2& pos1, const Vector2& pos2) override;
    void EndTwoFingerDrag() override;

private:
    bool IsOverUI() const;
    bool Forwarding() const { return enabled_ && !isOverUI_; }

    bool isDragging_ = false;
    bool isOverUI_ = false;
    bool enabled_ = true;
    Ref<CObject> zoneCsoProxy_;
    Ref<CObject> cameraCSO_;
    Ref<CameraInputAbility> cameraInputAbility_;
};

}  // namespace diorama
