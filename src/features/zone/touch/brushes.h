#pragma once

#include <typeinfo>

#include "space/document/placement.h"
#include "space/document/space_models.h"
#include "space/gestures/zone_space_gesture_tools.h"
#include "space/grid/ray_test_ability.h"

// The drag tools of a personal zone: a furniture or a DIY photo container moved while decorating
// (or a gift placed by a visitor), and the user's own avatar moved in the visit page, onto the
// floor or a seat. Positions are grid units of the dragged element's room.

namespace diorama {

/// A screen rectangle in pixels from the lower left.
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;

    bool Contains(const Vector2& p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
};

/// What a drag's steps share: the finger, the zone, the room and the element being moved.
class BaseBrushContext : public Object {
public:
    Vector2 ClickPos{0};
    Ref<CObject> ZoneMainCso;
    Ref<CObject> SpaceCso;
    Ref<CObject> BrushCObject;

    /// Starts the context over for the target set above.
    virtual void Init() = 0;
};

/// One step of a drag.
template <class T>
class BaseBrushStrategy : public Object {
public:
    virtual void Execute(T& context) = 0;
};

/// A brush made of a context and three strategies, chosen for each target at every Reset.
template <std::derived_from<BaseBrushContext> T>
class PersonalZoneBrushBase : public ZoneSpaceZoneSpaceGestureBrush {
public:
    using ZoneSpaceZoneSpaceGestureBrush::ZoneSpaceZoneSpaceGestureBrush;

    /// The room keyed by the target's space id; the cached one without a target or space id.
    Ref<CObject> GetSpaceCObject();

    const Ref<T>& Context() const { return context; }

protected:
    void OnStart(const Vector2& pos) override {
        context->ClickPos = pos;
        if (onStartStrategy) onStartStrategy->Execute(*context);
        OnUpdate(pos);  // The first step runs at the press itself.
    }
    void OnUpdate(const Vector2& pos) override {
        context->ClickPos = pos;
        if (onUpdateStrategy) onUpdateStrategy->Execute(*context);
    }
    void OnEnd() override {
        if (onEndStrategy) onEndStrategy->Execute(*context);
    }
    void OnReset() override;

    /// Sets the strategies for the context's target; runs at each Reset.
    virtual void ChooseStrategies() = 0;

    template <class S>
    void SetOnStart() {
        Keep<S>(onStartStrategy);
    }
    template <class S>
    void SetOnUpdate() {
        Keep<S>(onUpdateStrategy);
    }
    template <class S>
    void SetOnEnd() {
        Keep<S>(onEndStrategy);
    }

    Ref<CObject> spaceCObject;
    Ref<T> context;
    Ref<BaseBrushStrategy<T>> onStartStrategy;
    Ref<BaseBrushStrategy<T>> onUpdateStrategy;
    Ref<BaseBrushStrategy<T>> onEndStrategy;

private:
    /// Leaves a strategy of exactly type S in place.
    template <class S>
    static void Keep(Ref<BaseBrushStrategy<T>>& slot) {
        if (!slot || typeid(*slot) != typeid(S)) slot = New<S>();
    }
};

/// The surfaces a furniture may land on, and how it may face.
enum class FaceType { XYZ, XZ, Y };

/// A furniture's drag.
class XYZBrushContext final : public BaseBrushContext {
public:
    using Flag = RayTestAbilityComponet::Flag;

    FurniturePlacement lastPlacement;  ///< The candidate of the current step.
    FurniturePlacement oldPlacement;   ///< Where it stood as the drag began.
    ScreenRect viewport;               ///< Where the finger steers; pixels.
    Vector2 offset{0};                 ///< Pixels taken off the finger position.
    FurniturePlacement lastCanPlacePlacement;
    diorama::FaceType faceType = diorama::FaceType::Y;
    Flag flag = Flag{};
    bool onlyGround = false;  ///< It may only stand on the floor.
    Ref<CObject> spaceCso;    ///< The zone's first room.

    void Init() override;
    /// The surfaces and facing of the element, by its catalogue row and what is stacked on it.
    void SetBrushParam(bool needLimit);
    /// Onto the floor for a floor-only element, and unturned off the floor.
    FurniturePlacement CheckPlacement(FurniturePlacement placement) const;
};

/// The user's own avatar's drag, or that of the bag seat it sits on.
class AvatarBrushContext final : public BaseBrushContext {
public:
    using Flag = RayTestAbilityComponet::Flag;

    Ref<CObject> avatarCObject_;
    Ref<CObject> oldSeat;  ///< What it sat on as the drag began.
    std::optional<SpaceSitModel> oldSeatData;
    SpaceMotionMap oldMotion;
    Ref<CObject> outlineFurniture;  ///< The seat candidate that is outlined.
    FurniturePlacement oldPlacement;
    FurniturePlacement lastPlacement;
    FurniturePlacement lastCanPlacePlacement;
    Flag flag = Flag{};
    ScreenRect viewport;

    void Init() override;
    /// Outlines that seat, and marks the seat point, in place of the one outlined before.
    void SetOutLine(const Ref<CObject>& furniture, int seatIndex);
    void CloseOutLine();
};

/// Moves a furniture while decorating, or a gift being placed in the gift state. Dropped wholly out
/// of the room it is removed, but a gift goes back to where it was.
class PersonalZoneBrushXYZ : public PersonalZoneBrushBase<XYZBrushContext> {
public:
    PersonalZoneBrushXYZ(Ref<CObject> zone, Ref<CObject> target);

    class OnStartStrategy;
    class OnUpdateStrategy;
    class OnEndStrategy;
    class GiftOnEndStrategy;

private:
    void ChooseStrategies() override;
};

/// Moves a DIY photo container as a furniture is moved.
class PersonalZoneBrushPhoto final : public PersonalZoneBrushXYZ {
public:
    using PersonalZoneBrushXYZ::PersonalZoneBrushXYZ;
};

/// Moves the user's own avatar to a floor spot or onto a seat, and tells the room's live sync.
class PersonalZoneBrushAvatar final : public PersonalZoneBrushBase<AvatarBrushContext> {
public:
    PersonalZoneBrushAvatar(Ref<CObject> zone, Ref<CObject> target);

    class OnStartStrategy;
    class AvatarOnStartStrategy;
    class OnUpdateStrategy;
    class OnEndStrategy;

private:
    void ChooseStrategies() override;
};

/// Hands a holdable prop to the user's own avatar: dropped on the avatar, the avatar holds it;
/// dropped anywhere else it goes back. No input table names it.
class PersonalZoneBrushHoldOn final : public ZoneSpaceZoneSpaceGestureBrush {
public:
    PersonalZoneBrushHoldOn(Ref<CObject> zone, Ref<CObject> target);

    /// The placement rules, the viewport and the candidates of the drag, as a furniture has them.
    const XYZBrushContext& Placement() const { return *placement_; }

private:
    void OnStart(const Vector2& pos) override;
    void OnUpdate(const Vector2& pos) override;
    void OnEnd() override;
    void OnReset() override;

    /// The avatar that the prop would be given to, outlined in place of the one before.
    Ref<CObject> TargetAvatar();
    void HideOutline();

    Ref<XYZBrushContext> placement_ = New<XYZBrushContext>();
    Ref<CObject> outlineEntity_;  ///< The avatar that is outlined.
};

}  // namespace diorama
