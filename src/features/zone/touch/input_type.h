#pragma once

#include "entity/dirty_component.h"
#include "space/gestures/zone_space_gesture_tools.h"

// Which touch tool serves which kind of element in which state of a personal zone, and which
// element lies under the finger.

namespace diorama {

/// The zone-wide switches of selection. The decoration panel sets `IsHardMode` while its
/// hard-decoration menu is open and the preview state clears it; the moment photo clears
/// `IsCanSelect` while it is up, so that taps on the room pick nothing.
struct PersonalZoneSpaceRuntimeDataComponent final : CSODataComponent<> {
    bool IsHardMode = false;
    bool IsCanSelect = true;
};

/// The zone states that the tools tell apart; anything else (loading, special) is Other.
enum class ZoneToolState { Other, Home, Preview, Edit, Gift, ReviewMode };

/// The zone's current state as the tools see it. The edit and gift states are known by their class
/// names, since they belong to the decoration panel and the gifts.
ZoneToolState ZoneStateOf(const Ref<CObject>& zone);

/// The room that holds an element: the zone's child keyed by the element's space id. Null without
/// an element, a space id or such a room.
Ref<CObject> RoomOfElement(const Ref<CObject>& zone, const Ref<CObject>& element);

/// The personal zone's input table: for each kind of element, a rule per gesture that names the
/// tool by zone state and element, or none. Made with each new input layer of the zone's gesture
/// ability, which disposes it with the layer.
class PersonalZoneInputType final : public ZoneSpaceInputRules {
public:
    PersonalZoneInputType();

    CameraToolType GetCameraBursh(const Ref<CObject>& zone) const override;
    OperationToolType GetOperationNone(const Ref<CObject>& zone) const override;
    SelectToolType GetSelection(const Ref<CObject>& zone) const override;

private:
    void OnInitBursh();
    void OnInitOperation();
};

/// Picks in the visit page: an avatar on the "Player" layer, else an element on the "Furniture"
/// layer.
class PersonalZonePreviewSelection final : public IZoneSpaceSelectCObject {
public:
    Ref<CObject> SelectCsObject(const Vector3& position, const Ref<engine::Camera>& camera,
                                const Ref<CObject>& zoneCsoProxy) override;
};

/// Picks elements on the "Furniture" layer only.
class PersonalZoneEditNormalSelection final : public IZoneSpaceSelectCObject {
public:
    Ref<CObject> SelectCsObject(const Vector3& position, const Ref<engine::Camera>& camera,
                                const Ref<CObject>& zoneCsoProxy) override;
};

/// Picks the room block that the ray meets on the "Space" layer, even behind furniture; where it
/// meets none, picks as the normal selection does.
class PersonalZoneEditHardSelection final : public IZoneSpaceSelectCObject {
public:
    Ref<CObject> SelectCsObject(const Vector3& position, const Ref<engine::Camera>& camera,
                                const Ref<CObject>& zoneCsoProxy) override;
};

namespace BrushHelper {

/// Flags the element and all that is stacked on it as being moved, or no longer.
void SetPlaceableObjEdit(const Ref<CObject>& obj, bool edit);

}  // namespace BrushHelper
}  // namespace diorama
