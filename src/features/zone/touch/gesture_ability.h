#pragma once

#include <vector>

#include "base/event.h"
#include "entity/ability.h"
#include "features/zone/forward.h"
#include "space/document/kind_markers.h"
#include "space/forward.h"
#include "space/gestures/space_selection_ability.h"

namespace diorama {

/// Turns a zone's touches into tool actions: it builds the zone's input layer (the tool table, the
/// gesture receiver and the recognisers) once the zone camera's node exists, anew whenever that
/// node changes, and polls it every frame while the zone is active. Removing the ability disposes
/// the layer.
class PeronalZoneGestureAbility final : public CSOAbilityComponent {
public:
    using ClickDown = Delegate<void(const Ref<CObject>&)>;

    /// Hears every touch-down with the element under the finger. Before the layer exists the
    /// handler waits, and is attached to each layer that is built.
    void RegisetClickDownEvent(const ClickDown& clickDown);
    void UnRegisetClickDownEvent(const ClickDown& clickDown);

    /// All touch input of the zone, on or off.
    void OnSetInputEnable(bool enableInput);
    /// The camera tool on or off, and the camera unlocked or locked with it.
    void OnSetInputCameraEnable(bool enableInputCamera);
    bool CameraInput() const { return cameraInput_; }
    /// Whether the current touch lies over the interface.
    bool IsOverUI() const;
    /// Seconds a finger must rest before a drag starts.
    void SetDragCheckTime(float dragCheckTime);
    /// Runs the click tool of that kind on the target, as a tap would; nothing before the layer
    /// exists.
    void TriggerOperationClick(CSOType csoType, const Ref<CObject>& target);

    /// The layer's parts, null before it is built.
    const Ref<ZoneSpacePlayerInputGesture>& Receiver() const { return zoneSpacePlayerInput_; }
    const Ref<PlayerInputGesture>& Recognisers() const { return pesonalPlayerInputGesture_; }

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnRemove() override;

    /// Finds the zone camera once it exists, and follows its node.
    void FindCamera();
    void BuildInputLayer();
    void DisposeInputLayer();

    Ref<CameraDataComponent> cameraDataComponent_;
    Ref<PersonalZoneInputType> zoneSpaceInputBrushAndOperation_;
    Ref<ZoneSpacePlayerInputGesture> zoneSpacePlayerInput_;
    Ref<PlayerInputGesture> pesonalPlayerInputGesture_;
    Ref<CObject> cameraCso_;
    std::vector<ClickDown> onClickDowns_;
    bool cameraInput_ = true;
};

}  // namespace diorama
