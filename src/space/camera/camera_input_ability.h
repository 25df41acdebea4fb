#pragma once

#include "engine/render/forward.h"
#include "entity/ability.h"
#include "space/camera/camera_data_component.h"

namespace diorama {

class CameraUpdateAbility;

/// On the space camera: turns the gestures that reach it into targets. One finger orbits, two pinch
/// and pan, a tap releases what the last gestures left, and an object dragged to the screen's edge
/// pans. It never moves the camera; the update ability does. Positions are pixels.
class CameraInputAbility : public CSOAbilityComponent {
public:
    /// Degrees that a drag over the screen's height turns the view.
    static constexpr float kTurnPerScreen = 320;

    virtual void Click();
    virtual void DragStart(const Vector2& pos);
    virtual void Draging(const Vector2& pos);
    virtual void DragEnd();
    virtual void TwoDragStart(const Vector2& pos1, const Vector2& pos2);
    virtual void TwoDraging(const Vector2& pos1, const Vector2& pos2);
    virtual void TwoDragEnd();
    virtual void OnDragEnd();
    virtual void OnTwoDragEnd();
    virtual void OnRotate(float dx, float dy);
    virtual void OnMove(float dx, float dy);
    virtual Vector3 GetMoveVector(float dx, float dy);

    /// Pans while an element is dragged near an edge; called every frame of the drag.
    void AutoAdjustCameraPos(bool isActive, const Ref<CObject>& cObject);

protected:
    void OnStart() override;

    const Ref<engine::Camera>& Camera();
    static float ScreenHeight();

    Vector2 inputPos1_{0};
    Vector2 inputPos2_{0};
    bool swipingAngle_ = false;
    bool swipingPos_ = false;
    bool recordSwipingAngle_ = false;
    bool recordsSwipingPos_ = false;
    Ref<CameraDataComponent> CameraDataComponent;
    Ref<diorama::CameraUpdateAbility> CameraUpdateAbility;
    bool isStartTwoDrag = false;

private:
    void CheckLockSpring();

    Ref<engine::Camera> camera_;
};

}  // namespace diorama
