#pragma once

#include "space/gestures/space_selection_ability.h"
#include "space/gestures/zone_space_gesture_tools.h"

// Which touch tool serves which kind of object in which camera state of the apartment, and which
// object lies under the finger. Far over the whole apartment a touch on a room flies there; near
// one room only that room's objects can be picked.

namespace diorama {

/// The apartment's input table: for each kind of object, a rule that names the tool by the camera
/// state at the touch, or none. It caches nothing, so a flight that starts between two touches
/// changes the tools of the second. Made with each new input layer of the gesture ability, which
/// disposes it with the layer.
class HiveZoneInputType final : public ZoneSpaceInputRules {
public:
    /// Fills the operation table for avatar, furniture, block, container, DIY and wall ornament,
    /// and the brush table for the book, blocks and furniture.
    HiveZoneInputType();

    CameraToolType GetCameraBursh(const Ref<CObject>& zone) const override;
    OperationToolType GetOperationNone(const Ref<CObject>& zone) const override;
    SelectToolType GetSelection(const Ref<CObject>& zone) const override;
    /// Clears the operation table only.
    void Dispose() override;
};

/// Far: a block under the ray on the "Space" layer, else a furniture on the "Furniture" layer.
class HiveZoneFarSelection final : public IZoneSpaceSelectCObject {
public:
    Ref<CObject> SelectCsObject(const Vector3& position, const Ref<engine::Camera>& camera,
                                const Ref<CObject>& zoneCsoProxy) override;
};

/// Near: the nearest block, avatar or furniture under the ray, and only when it lies in the room
/// in focus; anything else counts as nothing, which leaves Near.
class HiveZoneNearSelection final : public IZoneSpaceSelectCObject {
public:
    Ref<CObject> SelectCsObject(const Vector3& position, const Ref<engine::Camera>& camera,
                                const Ref<CObject>& zoneCsoProxy) override;
};

/// The zone's selection listener: the apartment shows nothing for a selection.
class HiveZoneSelectCObject final : public ISelectCObject {
public:
    static HiveZoneSelectCObject& Instance();

    void SelectCObject(const Ref<CObject>&, const Ref<CObject>&) override {}
};

}  // namespace diorama
