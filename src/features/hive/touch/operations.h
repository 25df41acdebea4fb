#pragma once

#include "space/gestures/zone_space_gesture_tools.h"

// The apartment's click tools: Far, a tap on a room flies to it and one on an empty room invites
// friends; near a room, its avatars, photo walls, furniture and wall ornaments answer, and a tap on
// nothing flies back.

namespace diorama {

/// Every hive click tool: the room of its object, and whether that room is the one in focus.
class HiveZoneOperationBase : public ZoneSpaceZoneSpaceGestureOperation {
public:
    using ZoneSpaceZoneSpaceGestureOperation::ZoneSpaceZoneSpaceGestureOperation;

    /// The zone's room keyed by the object's space id, or null.
    Ref<CObject> GetSpaceCObject() const;
    /// The zone has a room in focus and it is the object's.
    bool IsCurrentSpace() const;

protected:
    void OnStartDouble() override {}
    void OnStop() override {}
};

/// Far: flies to the tapped member's room; on an empty room, an official member invites friends,
/// at most once in `ClickGap`. A double tap does the same.
class HiveZoneOperationSpace final : public HiveZoneOperationBase {
public:
    HiveZoneOperationSpace(Ref<CObject> zone, Ref<CObject> target);

private:
    void OnStart() override;
    void OnStartDouble() override { OnStart(); }
};

/// Near: focuses the camera on an avatar of the room in focus and selects it.
class HiveZoneOperationNearAvatar final : public HiveZoneOperationBase {
public:
    using HiveZoneOperationBase::HiveZoneOperationBase;

private:
    void OnStart() override;
};

/// Near: opens a photo wall's feed, or its publish page when it holds nothing.
class HiveZoneOperationNearContainer final : public HiveZoneOperationBase {
public:
    using HiveZoneOperationBase::HiveZoneOperationBase;

private:
    void OnStart() override;
};

/// Near: selects a furniture that can be interacted with.
class HiveZoneOperationNearFurniture final : public HiveZoneOperationBase {
public:
    using HiveZoneOperationBase::HiveZoneOperationBase;

private:
    void OnStart() override;
};

/// Near: opens a music wall's or a praise board's page.
class HiveZoneOperationNearWallOrnament final : public HiveZoneOperationBase {
public:
    using HiveZoneOperationBase::HiveZoneOperationBase;

private:
    void OnStart() override;
};

/// A tap on nothing: the preview panel's way back to Far, which in Far frames the whole again and
/// during a flight is refused.
class HiveZoneOperationNearNone final : public HiveZoneOperationBase {
public:
    using HiveZoneOperationBase::HiveZoneOperationBase;

private:
    void OnStart() override;
};

/// The tool checks that need the apartment in front: its zone alive, in the Preview state, and
/// the hive module current and visible.
bool HivePageInFront(const Ref<CObject>& zone);

}  // namespace diorama
