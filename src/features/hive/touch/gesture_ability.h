#pragma once

#include "entity/ability.h"
#include "space/document/kind_markers.h"
#include "space/forward.h"
#include "space/gestures/zone_space_gesture_tools.h"

namespace diorama {

class HiveZoneInputType;

/// Turns the apartment's touches into tool actions: it builds the input layer (the table, the
/// gesture receiver and the recognisers) once the hive camera's node exists, anew whenever that
/// node changes, and polls it every frame. Removing the ability disposes the layer.
class HiveZoneGestureAbility final : public CSOAbilityComponent {
public:
    /// The camera tool on or off, and the camera unlocked or locked with it.
    void OnSetInputCameraEnable(bool enableInputCamera);
    /// All touch input, on or off.
    void OnSetInputEnable(bool enableInput);
    /// Whether the current touch lies over a panel.
    bool IsOverUI() const;
    /// With it set, a drag that starts on an object with a brush drives that brush, not the camera.
    void SetDragBrush(bool dragBrush);
    /// The brush that a drag drives now, or null.
    Ref<IZoneSpaceGestureBrush> GetCurrentBrush() const;
    /// The object under that screen point through the current selection; null without a layer.
    Ref<CObject> SelectCSObject(const Vector2& position) const;
    /// Runs the click tool of that kind on the target, as a tap would.
    void TriggerOperationClick(CSOType csoType, const Ref<CObject>& target);

    /// The layer's parts, null before it is built.
    const Ref<ZoneSpacePlayerInputGesture>& Receiver() const { return hiveSpacePlayerInput_; }
    const Ref<PlayerInputGesture>& Recognisers() const { return playerInputGesture_; }

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnRemove() override;

    void FindCamera();
    void OnCameraCOBjectDirty();
    void DisposeInputLayer();

    Ref<PlayerInputGesture> playerInputGesture_;
    Ref<ZoneSpacePlayerInputGesture> hiveSpacePlayerInput_;
    Ref<HiveZoneInputType> hiveInputBrushAndOperation_;
    Ref<CameraDataComponent> cameraDataComponent_;
    Ref<CObject> cameraCso_;
    bool cameraInput_ = true;
    bool dragBrush_ = false;
};

}  // namespace diorama
