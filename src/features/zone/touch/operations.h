#pragma once

#include "base/task.h"
#include "space/gestures/zone_space_gesture_tools.h"

// The click tools of a personal zone: what a tap or a double tap on each kind of element does in
// each zone state. The input table names them; the gesture receiver makes one of each and
// re-targets it at each use.

namespace diorama {

/// Every zone click tool: it finds, and keeps until the next target, the room of its target.
class PersonalZoneOperationBase : public ZoneSpaceZoneSpaceGestureOperation {
public:
    using ZoneSpaceZoneSpaceGestureOperation::ZoneSpaceZoneSpaceGestureOperation;

    /// The room keyed by the target's space id; the cached one without a target or space id.
    Ref<CObject> GetSpaceCObject();

protected:
    void OnReset() override { spaceCObject = nullptr; }
    void OnStop() override {}

    Ref<CObject> spaceCObject;
};

/// A tap focuses and selects an avatar; a double tap on another user's avatar pokes it.
class PersonalZoneOperationAvatar final : public PersonalZoneOperationBase {
public:
    using PersonalZoneOperationBase::PersonalZoneOperationBase;

private:
    void OnStart() override;
    void OnStartDouble() override;
};

/// Selects a room block while decorating.
class PersonalZoneOperationBlock final : public PersonalZoneOperationBase {
public:
    using PersonalZoneOperationBase::PersonalZoneOperationBase;

private:
    void OnStart() override;
    void OnStartDouble() override {}
};

/// Opens a photo wall's feed in the visit page, or its publish page when it is empty and one's own.
class PersonalZoneOperationContainer final : public PersonalZoneOperationBase {
public:
    using PersonalZoneOperationBase::PersonalZoneOperationBase;

private:
    void OnStart() override;
    void OnStartDouble() override {}
};

/// Selects a DIY photo container, and while decorating opens its editing.
class PersonalZoneOperationDiyContainer final : public PersonalZoneOperationBase {
public:
    using PersonalZoneOperationBase::PersonalZoneOperationBase;

private:
    void OnStart() override;
    void OnStartDouble() override { OnStart(); }
};

/// In the visit page opens a wrapped gift or reads a note, else selects a seat; while decorating
/// selects the furniture for editing.
class PersonalZoneOperationFurniture final : public PersonalZoneOperationBase {
public:
    using PersonalZoneOperationBase::PersonalZoneOperationBase;

    /// Selects an element for editing: the operation bar, the room's grid and the selection.
    static void SelectFurnitureCSO(const Ref<CObject>& zone, const Ref<CObject>& room,
                                   const Ref<CObject>& obj);

    bool OnOpening = false;  ///< A note page is being opened.

private:
    void OnStart() override;
    void OnStartDouble() override { OnStart(); }
    bool TryOpenGift();
    bool TryReadNote();
    Task<> OpenNote(Ref<CObject> zone, std::string contentId);
};

/// A tap on nothing: while decorating, clears the selection.
class PersonalZoneOperationNone final : public PersonalZoneOperationBase {
public:
    PersonalZoneOperationNone(Ref<CObject> zone, Ref<CObject> target);

private:
    void OnStart() override;
    void OnStartDouble() override { OnStart(); }

    Ref<engine::Camera> mainCamera_;
};

/// Makes its target the zone's selection. No input table names it.
class PersonalZoneOperationSwitchLight final : public PersonalZoneOperationBase {
public:
    using PersonalZoneOperationBase::PersonalZoneOperationBase;

private:
    void OnStart() override;
    void OnStartDouble() override { OnStart(); }
};

/// Opens the music wall's or the praise board's page in the visit page.
class PersonalZoneOperationWallOrnament final : public PersonalZoneOperationBase {
public:
    using PersonalZoneOperationBase::PersonalZoneOperationBase;

private:
    void OnStart() override;
    void OnStartDouble() override {}
};

}  // namespace diorama
