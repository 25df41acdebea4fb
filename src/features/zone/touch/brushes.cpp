/*
 * Drags furniture, avatars and held props through a room with the finger. A reset fills a brush's
 * context with the zone, the room, the target and its placement; the furniture and avatar brushes
 * then choose start, update and end strategies that share this context, while the hold-on brush
 * runs the same phases itself. The start collects the target from the grid, updates cast rays and
 * move it, and the end settles it: laid down, removed, seated, held, or returned to a remembered
 * placement. The phases must run in that order, since the end reads what the earlier ones stored.
 */
#include "features/zone/touch/brushes.h"

#include <algorithm>

#include "catalog/pavra_schema.pb.h"
#include "engine/canvas/canvas.h"
#include "engine/physics/physics.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "entity/cobject.h"
#include "entity/ui/cso_ui.h"
#include "features/zone/camera/camera.h"
#include "features/zone/decoration/edit_state_panel.h"
#include "features/zone/gifts/gift_state_panel.h"
#include "features/zone/touch/gesture_ability.h"
#include "features/zone/touch/input_type.h"
#include "services/root/host_abilities.h"
#include "services/root/my_app.h"
#include "space/camera/space_camera_abilities.h"
#include "space/document/element_components.h"
#include "space/document/pick_tags.h"
#include "space/document/placement_components.h"
#include "space/document/space_contexts.h"
#include "space/document/space_evt.h"
#include "space/elements/avatar_interact_component.h"
#include "space/elements/block_components.h"
#include "space/elements/cso_faster.h"
#include "space/elements/furniture_move_tween_options.h"
#include "space/elements/furniture_relation.h"
#include "space/elements/gift_components.h"
#include "space/elements/interact_component.h"
#include "space/elements/prop_conf_component.h"
#include "space/elements/space_furniture_ability.h"
#include "space/gestures/layer_helper.h"
#include "space/gestures/space_selection_ability.h"
#include "space/grid/furniture_helper.h"
#include "space/grid/placeable_obj_helper.h"
#include "space/grid/space_grid_ability.h"
#include "space/grid/views/space_grid_view_ability.h"
#include "space/interaction/avatar_builder.h"
#include "space/interaction/avatar_components.h"
#include "space/interaction/avatar_faster.h"
#include "space/interaction/avatar_helper.h"
#include "space/interaction/space_avatar_ability.h"
#include "space/interaction/space_avatar_interact_ability.h"
#include "space/interaction/space_avatar_sync.h"

namespace diorama {
namespace {

using Flag = RayTestAbilityComponet::Flag;

constexpr Flag operator|=(Flag& a, Flag b) {
    return a = a | b;
}

// Bits of a catalogue row's placement directions.
constexpr int kDirX = 1, kDirY = 2, kDirZ = 4;

ScreenRect FullScreen() {
    const auto& screen = engine::Platform::Get().screen;
    return {0, 0, float(screen.width), float(screen.height)};
}

/// The open decoration panel, if any.
Ref<PersonalZoneEditStatePanel> EditPanel() {
    const auto ui = MyApp::UI();
    return ui ? ui->GetFirst<PersonalZoneEditStatePanel>() : nullptr;
}

/// Pixels at the bottom of the screen that a sheet covers. The strip is the sheet's height above
/// where the sheet stands now: in full screen it is lowered out of the way, and the room above it
/// can be steered again.
std::optional<float> SheetBottom(const Ref<engine::RectTransform>& area) {
    const auto canvas = area ? engine::Canvas::RootOf(area->GetNode()) : nullptr;
    if (!canvas) return std::nullopt;
    const float height = static_cast<float>(engine::Platform::Get().screen.height);
    const float scale = canvas->ScaleFactor();
    // The anchors' share of the screen plus the scaled size is the sheet's own height. On a screen
    // 2000 pixels high, with both anchors at 0, a size delta of 400 and a scale of 2, that is 800.
    const float sheet =
        (area->AnchorMax().y - area->AnchorMin().y) * height + area->SizeDelta().y * scale;
    // Where the sheet's lower edge stands, negative once it is pushed below the screen. With an
    // offset of -300 in the same example it is -600, so 200 pixels stay covered.
    const float lowered = area->AnchorMin().y * height + area->OffsetMin().y * scale;
    // A sheet lowered by more than its own height would give a negative strip; the clamp makes
    // that 0.
    return std::clamp(sheet + lowered, 0.0f, height);
}

/// Pixels at the bottom of the screen where a finger steers no drag: those of the open decoration
/// panel's lower area, else of the gift shop's sheet.
std::optional<float> PanelBottom() {
    std::optional<float> bottom;
    if (const auto panel = EditPanel()) {
        // The callback writes a local by reference, so it has to run before CallMyView returns.
        panel->CallMyView([&](const Ref<PersonalZoneEditStatePanelView>& view) {
            bottom = SheetBottom(view->GetDownArea());
        });
        // An open decoration panel decides alone: even when it yields no strip, the gift sheet is
        // not consulted.
        return bottom;
    }
    const auto ui = MyApp::UI();
    if (const auto gifts = ui ? ui->GetFirst<PersonalZoneGiftStatePanel>() : nullptr) {
        bottom = SheetBottom(gifts->downArea);
    }
    return bottom;
}

Ref<engine::Camera> ZoneCamera(const Ref<CObject>& zone) {
    const auto camera = zone ? zone->GetAbility<PersonalZoneCreateCameraAbility>() : nullptr;
    return camera ? camera->Camera() : nullptr;
}

/// The first room of the zone that lives.
Ref<CObject> FirstRoom(const Ref<CObject>& zone) {
    if (!zone) return nullptr;
    for (const auto& room : zone->GetCollection<SpaceIdDataComponent>()->ObjectList()) {
        if (!room->Destroyed()) return room;
    }
    return nullptr;
}

void Select(const Ref<CObject>& zone, Ref<CObject> element) {
    if (const auto selection = zone->GetAbility<SpaceSelectionAbility>()) {
        selection->SetSelectCSObject(std::move(element));
    }
}

void EdgePanning(const Ref<CObject>& zone, bool active, const Ref<CObject>& element) {
    if (const auto focus = zone->GetAbility<SpaceCameraFocusAbility>()) {
        focus->AutoAdjustCameraPos(active, element);
    }
}

void WeakVibration() {
    if (const auto vibration = MyApp::VibrationAbility()) {
        vibration->PhoneVibration(VibrationAbility::VibrationType::Weak);
    }
}

void SetEdit(const Ref<CObject>& element, bool edit) {
    // The edit state is added on first use, so an element that was never edited can be passed as
    // well.
    auto state = element->GetComp<EditStateComponent>();
    if (!state) state = element->AddComp<EditStateComponent>();
    state->SetIsEdit(edit);
}

void SetTween(const Ref<CObject>& element, bool withTween) {
    if (const auto tween = Fast(element).FurnitureMoveTweenOptions()) {
        tween->SetWithTween(withTween);
    }
}

void ShowOutline(const Ref<CObject>& element, bool show, bool red) {
    if (const auto interact = element->GetComp<FurnitureInteractComponent>()) {
        interact->SetShowOutLine(show, red);
    }
}

void HidePlace(const Ref<CObject>& room) {
    if (const auto view = room ? room->GetAbility<SpaceGridViewAbility>() : nullptr) {
        view->HidePlace();
    }
}

void ShowPlace(const Ref<CObject>& room, const Ref<CObject>& element,
               const FurniturePlacement& placement) {
    if (const auto view = room ? room->GetAbility<SpaceGridViewAbility>() : nullptr) {
        view->ShowPlace(element, placement);
    }
}

/// Its room placement; a missing one reads as the floor at the origin, unturned.
FurniturePlacement PlacementOf(const Ref<CObject>& element) {
    const auto placement = element ? element->GetComp<SpacePlacementComponent>() : nullptr;
    return placement ? placement->GetPlacement()
                     : FurniturePlacement{Vector3Int(0), FaceDirection::FaceY, ObjRotation::Zero};
}

std::string ObjectIdOf(const Ref<CObject>& element) {
    // An element without an id gives an empty text instead of failing.
    const auto id = Fast(element).ObjectId();
    return id ? id->Id_string() : "";
}

std::string AssetIdOf(const Ref<CObject>& element) {
    const auto id = Fast(element).AssetId();
    return id ? id->Value() : "";
}

bool IsCubeRow(const Ref<CObject>& element) {
    const auto conf = FastFurniture(element).PropConf();
    return conf && conf->IsCube();
}

/// The candidate under the finger, or nothing while the finger is outside the viewport.
template <class Context>
std::optional<FurniturePlacement> Aim(const Context& context, const Vector2& offset) {
    // Outside the viewport no ray is cast. Callers take the empty result as "no new candidate" and
    // leave the element and the remembered placements as they were.
    if (!context.viewport.Contains(context.ClickPos) || !context.SpaceCso) return std::nullopt;
    const auto rays = context.SpaceCso->template GetAbility<RayTestAbilityComponet>();
    const auto camera = ZoneCamera(context.ZoneMainCso);
    if (!rays || !camera) return std::nullopt;
    return rays->GetPlacementByRay(context.BrushCObject, context.flag, context.ClickPos, offset,
                                   camera);
}

SpaceGridAbility* GridOf(const Ref<CObject>& room) {
    // The pointer owns nothing. Use it within the call, while the room still keeps its grid
    // ability.
    return room ? room->GetAbility<SpaceGridAbility>().get() : nullptr;
}

}  // namespace

// The brush base

template <std::derived_from<BaseBrushContext> T>
Ref<CObject> PersonalZoneBrushBase<T>::GetSpaceCObject() {
    // Without a target, or with one that has no room context, the answer is the room found last.
    // OnReset clears that first, so after a reset such a target has no room.
    if (!BrushCObject || !BrushCObject->GetContext<SpaceIdContext>()) return spaceCObject;
    spaceCObject = RoomOfElement(ZoneMainCso, BrushCObject);
    return spaceCObject;
}

// The order matters: the room lookup and Init read the zone and the target, and Init may replace
// the context's target, which the choice of strategies then looks at. An existing context is
// filled again rather than replaced.
template <std::derived_from<BaseBrushContext> T>
void PersonalZoneBrushBase<T>::OnReset() {
    spaceCObject = nullptr;
    if (!context) context = New<T>();
    context->ZoneMainCso = ZoneMainCso;
    context->SpaceCso = GetSpaceCObject();
    context->BrushCObject = BrushCObject;
    context->Init();
    // Each target has its own strategies: a gift in preview, or a seated avatar, drags its way.
    ChooseStrategies();
}

// The member templates are defined in this source file, so each context type used with the base
// needs its instantiation here; a new one would otherwise fail to link.
template class PersonalZoneBrushBase<XYZBrushContext>;
template class PersonalZoneBrushBase<AvatarBrushContext>;

// The furniture context

void XYZBrushContext::Init() {
    onlyGround = false;
    // Until a ray finds a candidate, the element stays where it stands.
    lastPlacement = oldPlacement = lastCanPlacePlacement = PlacementOf(BrushCObject);
    offset = Vector2(0);
    faceType = FaceType::Y;
    flag = Flag{};
    spaceCso = FirstRoom(ZoneMainCso);
    viewport = FullScreen();
    if (const auto bottom = PanelBottom()) {
        // The strip is cut off at the bottom: with 800 covered pixels on a screen 2000 high, the
        // viewport starts at 800 and is 1200 high.
        viewport = {0, *bottom, viewport.width, viewport.height - *bottom};
    }
    // Adds to the flags, so it has to come after they are cleared above.
    SetBrushParam(false);
}

// Derives from the catalogue row which surfaces the ray may hit and whether the element must end
// on the floor. It only adds flags and only ever sets onlyGround to true, so a caller that changes
// the target clears both first.
void XYZBrushContext::SetBrushParam(bool needLimit) {
    const auto conf = FastFurniture(BrushCObject).PropConf();
    // Without a catalogue row the directions are 0, which leads to the first branch, the one for
    // walls.
    const int directions = conf ? static_cast<int>(conf->GetDirection()) : 0;
    const bool cube = conf && conf->IsCube();
    const bool cloth = conf && conf->IsCloth();
    const bool stacked = BrushCObject && !StackOn(BrushCObject).empty();
    // Directions without the Y bit mean walls only: X and Z together are 5, and 5 & 2 is 0. Cubes
    // and cloth skip this test and the next, whatever their directions say.
    if (!cube && !cloth && (directions & kDirY) == 0) {
        faceType = FaceType::XZ;
        flag |= Flag::XZGround | Flag::XZPlatform | Flag::Wall;
        if (needLimit) flag |= Flag::XZLimit;
    } else if (!cube && !cloth && (directions & (kDirX | kDirZ)) == 0) {
        // Y alone, a value of 2, means floor only. Wall surfaces stay among the flags, so a finger
        // over a wall still finds a candidate, which CheckPlacement then turns to the floor.
        faceType = FaceType::Y;
        onlyGround = true;
        flag |= Flag::YGround | Flag::YPlatform | Flag::XZGround | Flag::Wall;
        if (needLimit) flag |= Flag::YLimit;
    } else if (!stacked || cube) {
        // Both kinds of direction are open, for example 7, and nothing is stacked: floor and walls
        // are allowed. A cube comes here even when it is stacked.
        faceType = FaceType::XYZ;
        flag |= Flag::YGround | Flag::YPlatform | Flag::XZGround | Flag::Wall;
        if (needLimit) flag |= Flag::YLimit | Flag::XZLimit;
    } else if (PlacementOf(BrushCObject).Direction == FaceDirection::FaceY) {
        // A stacked element keeps to the kind of surface it is on now. This one faces Y, so it
        // stays on the floor, and onlyGround turns a wall hit back.
        faceType = FaceType::XYZ;
        onlyGround = true;
        flag |= Flag::YGround | Flag::Wall;
        if (needLimit) flag |= Flag::YLimit | Flag::XZLimit;
    } else {
        // The stacked element hangs on a wall, so the floor is left out of its surfaces.
        faceType = FaceType::XYZ;
        flag |= Flag::XZGround | Flag::Wall;
        if (needLimit) flag |= Flag::YLimit | Flag::XZLimit;
    }
}

// Makes a raw ray result fit the element. The raw result stays in lastPlacement during the drag,
// so the end of the drag has to pass it through here again before it is used.
FurniturePlacement XYZBrushContext::CheckPlacement(FurniturePlacement placement) const {
    if (onlyGround && placement.Direction != FaceDirection::FaceY) {
        // The direction is changed before the fall, so that the grid looks for the resting place
        // of an element that already faces Y.
        placement.Direction = FaceDirection::FaceY;
        if (const auto grid = GridOf(SpaceCso)) placement = grid->FallDown(BrushCObject, placement);
    }
    // On a wall the rotation is dropped; only a placement on the floor keeps its turn.
    if (placement.Direction != FaceDirection::FaceY) placement.Rotation = ObjRotation::Zero;
    return placement;
}

// The furniture brush

class PersonalZoneBrushXYZ::OnStartStrategy final : public BaseBrushStrategy<XYZBrushContext> {
public:
    // Settles first which element is dragged, because selection, edit state, remembered placements
    // and the grid all have to concern the same one.
    void Execute(XYZBrushContext& context) override {
        const Ref<CObject>& zone = context.ZoneMainCso;
        const auto selection = zone->GetAbility<SpaceSelectionAbility>();
        const auto selected = selection ? selection->SelectCSObject() : nullptr;
        if (selected && selected != context.BrushCObject) TakeSelectedOnRay(context, selected);

        const Ref<CObject>& obj = context.BrushCObject;
        Select(zone, obj);
        BrushHelper::SetPlaceableObjEdit(obj, true);
        // The move tween is off while the finger leads; Finish turns it on again for an element
        // laid down inside the room.
        SetTween(obj, false);
        // Taken again, although Init did it, because the target may just have been swapped for the
        // selected element. These are the fallbacks if no later candidate is valid.
        context.lastPlacement = context.oldPlacement = context.lastCanPlacePlacement =
            PlacementOf(obj);
        // Collected before the first update, so that the checks during the drag are made with the
        // element out of the grid.
        if (const auto grid = GridOf(context.SpaceCso)) grid->CollectObject(obj);
        zone->SendEvt(CSOSpaceEvt::moveSpaceFurniture, {false});
        WeakVibration();
    }

private:
    /// A press anywhere on the ray through the selected element drags that one, even behind
    /// another.
    static void TakeSelectedOnRay(XYZBrushContext& context, const Ref<CObject>& selected) {
        const auto camera = ZoneCamera(context.ZoneMainCso);
        if (!camera) return;
        const Ray ray = camera->ScreenPointToRay(context.ClickPos);
        // Goes through all the hits rather than the nearest one, since the selected element may be
        // hidden behind others.
        for (const auto& hit : engine::Physics::RaycastAll(ray, LayerHelper::FurnitureLayer())) {
            const auto tag = hit.node->GetComponentInChildren<BoxGetFurniture>();
            if (!tag) continue;
            if (context.ZoneMainCso->GetChildByKey<ObjectIdComponent>(tag->m_strEntityUid) !=
                selected) {
                continue;
            }
            // Only the context's target changes; the brush's own BrushCObject stays the one it was
            // made for until the next reset.
            context.BrushCObject = selected;
            context.SpaceCso = RoomOfElement(context.ZoneMainCso, selected);
            // The surfaces are the selected element's own.
            context.flag = Flag{};
            context.onlyGround = false;
            context.SetBrushParam(false);
            return;
        }
    }
};

class PersonalZoneBrushXYZ::OnUpdateStrategy final : public BaseBrushStrategy<XYZBrushContext> {
public:
    void Execute(XYZBrushContext& context) override {
        const auto landed = Aim(context, context.offset);
        const auto grid = GridOf(context.SpaceCso);
        if (!landed || !grid) return;
        // The raw landing is kept for the end of the drag, while the corrected candidate is what
        // the element shows now.
        context.lastPlacement = *landed;
        const Ref<CObject>& obj = context.BrushCObject;
        const FurniturePlacement candidate = context.CheckPlacement(context.lastPlacement);
        SpacePlaceableObjHelper::SetObjectPlacement(obj, candidate);

        const Ref<CObject>& zone = context.ZoneMainCso;
        // Entirely outside the room: the element still follows the finger, but with a red outline
        // and no footprint. The early return also keeps this candidate out of
        // lastCanPlacePlacement.
        if (grid->CheckPlacementInRoomSpace(obj, candidate) == OverlapType::Allout) {
            ShowOutline(obj, true, true);
            HidePlace(context.SpaceCso);
            zone->SendEvt(CSOSpaceEvt::setSelectArrowColor, {false});
            EdgePanning(zone, true, obj);
            return;
        }
        ShowOutline(obj, false, false);
        ShowPlace(context.SpaceCso, obj, candidate);
        const bool valid = grid->CheckSpace(obj, candidate);
        // Only a candidate that the grid accepts becomes the fallback. One that overlaps something
        // is shown, with the arrow in its other colour, but not remembered.
        if (valid) context.lastCanPlacePlacement = candidate;
        zone->SendEvt(CSOSpaceEvt::setSelectArrowColor, {valid});
    }
};

// Ends a furniture drag. The placement is corrected here and settled in Finish, which the gift's
// strategy shares.
class PersonalZoneBrushXYZ::OnEndStrategy : public BaseBrushStrategy<XYZBrushContext> {
public:
    void Execute(XYZBrushContext& context) override {
        WeakVibration();
        BrushHelper::SetPlaceableObjEdit(context.BrushCObject, false);
        context.lastPlacement = context.CheckPlacement(context.lastPlacement);
        Finish(context);
    }

protected:
    /// From the test for a drop outside the room on.
    static void Finish(XYZBrushContext& context) {
        const Ref<CObject>& obj = context.BrushCObject;
        const Ref<CObject>& room = context.SpaceCso;
        const auto grid = GridOf(room);
        if (!grid) return;
        if (grid->CheckPlacementInRoomSpace(obj, context.lastPlacement) == OverlapType::Allout) {
            // Dragged out of the room, it goes.
            if (const auto furniture = room->GetAbility<SpaceFurnitureAbility>()) {
                furniture->FurnitureRemove(ObjectIdOf(obj));
            }
        } else {
            // Three choices in order: the drop itself, the nearest free spot, the last valid
            // candidate. FindFreeSpot runs only when the drop is refused, and writes the spot into
            // lastPlacement when it succeeds.
            if (!grid->CheckSpace(obj, context.lastPlacement) && !FindFreeSpot(context, *grid)) {
                context.lastPlacement = context.lastCanPlacePlacement;
            }
            // A cube is laid down facing Y, even if the free spot or the ray gave another
            // direction.
            if (IsCubeRow(obj)) context.lastPlacement.Direction = FaceDirection::FaceY;
            SpacePlaceableObjHelper::SetObjectPlacement(obj, context.lastPlacement);
            // The tween is switched on after the element has been set to its final placement, so
            // this last step is not made under it.
            SetTween(obj, true);
            grid->LayDownObject(obj, context.lastPlacement);
        }

        const Ref<CObject>& zone = context.ZoneMainCso;
        HidePlace(room);
        ShowOutline(obj, false, false);
        Select(zone, obj);
        EdgePanning(zone, false, nullptr);
        zone->SendEvt(CSOSpaceEvt::editSpaceOperationVisible, {true});
        zone->SendEvt(CSOSpaceEvt::moveSpaceFurniture, {true});
        zone->SendEvt(CSOSpaceEvt::setSelectArrowColor, {true});
        // Saved last, when the element has already been laid down or removed.
        if (const auto panel = EditPanel()) panel->SaveZoneData();
    }

private:
    /// The free spot nearest the drop, on a wall that holds no container where it would hang.
    static bool FindFreeSpot(XYZBrushContext& context, SpaceGridAbility& grid) {
        const Ref<CObject>& obj = context.BrushCObject;
        const auto conf = FastFurniture(obj).PropConf();
        if (!conf) return false;
        const bool note = FurnitureHelper::Test(conf->GetStackType(), StackType::IsNote);
        const Weak<SpaceGridAbility> weakGrid = &grid;
        // Vetoes spots on an occupied wall. A note may hang anywhere, and a spot without a block,
        // or a grid that is gone, raises no objection. The grid is held weakly, so the check does
        // not keep it alive.
        const SpecialCheck check = [note, weakGrid](const IntBounds& bounds, bool isLeft) {
            const auto grid = weakGrid.Lock();
            if (note || !grid) return true;
            const auto block = grid->FindPlacementBlock(bounds.min);
            if (!block) return true;
            const auto wall = WallSlot(block, isLeft);
            return !(wall && wall->Container());
        };
        // The size includes the element's children, so the spot has room for what it carries, and
        // the search starts from where the finger let go.
        const auto found =
            grid.GetFreeBounds(conf->GetDirection(), SpaceGridAbility::GetOriginSizeWithChilds(obj),
                               context.lastPlacement.Position, check);
        if (!found) return false;
        // Direction and rotation come from the spot found, so an element may end up on another
        // surface than the one it was dropped on.
        context.lastPlacement = {found->bounds.min, found->direction, found->rotation};
        return true;
    }
};

// The end of a drag for a gift in preview. It tests for a drop outside before it calls Finish,
// because Finish would remove the element there, while a gift must return to where it was.
class PersonalZoneBrushXYZ::GiftOnEndStrategy final : public PersonalZoneBrushXYZ::OnEndStrategy {
public:
    void Execute(XYZBrushContext& context) override {
        const Ref<CObject>& obj = context.BrushCObject;
        BrushHelper::SetPlaceableObjEdit(obj, false);
        context.lastPlacement = context.CheckPlacement(context.lastPlacement);
        const auto grid = GridOf(context.SpaceCso);
        if (grid &&
            grid->CheckPlacementInRoomSpace(obj, context.lastPlacement) != OverlapType::Allout) {
            WeakVibration();
            Finish(context);
            return;
        }
        // A gift dropped outside goes back; it is not in the grid while it is only previewed.
        if (const auto placement = obj->GetComp<SpacePlacementComponent>()) {
            placement->SetPlacement(context.oldPlacement);
        }
        SetTween(obj, false);
    }
};

PersonalZoneBrushXYZ::PersonalZoneBrushXYZ(Ref<CObject> zone, Ref<CObject> target)
    : PersonalZoneBrushBase(std::move(zone), std::move(target)) {
    // Called from this constructor and not from the base's: ChooseStrategies is overridden here,
    // and a virtual call made while the base is being built would not reach it.
    OnReset();
}

void PersonalZoneBrushXYZ::ChooseStrategies() {
    SetOnStart<OnStartStrategy>();
    SetOnUpdate<OnUpdateStrategy>();
    const auto gift =
        BrushCObject ? FastFurniture(BrushCObject).PersonalZoneFurnitureGiftStatusData() : nullptr;
    // The status is read when the strategies are chosen. If a gift leaves its preview later, the
    // end strategy stays the same until the next reset.
    if (gift && (gift->CurrentStatus() == GiftStatus::Preview ||
                 gift->CurrentStatus() == GiftStatus::BeforePreview)) {
        SetOnEnd<GiftOnEndStrategy>();
    } else {
        SetOnEnd<OnEndStrategy>();
    }
}

// The avatar context

void AvatarBrushContext::Init() {
    // The avatar is remembered before the loop below may make its seat the dragged element. From
    // then on avatarCObject_ is who sits, and BrushCObject is what moves; both are the avatar when
    // no such seat exists.
    avatarCObject_ = BrushCObject;
    oldSeat = nullptr;
    oldSeatData.reset();
    oldMotion = {};
    outlineFurniture = nullptr;
    viewport = FullScreen();
    // Wall surfaces are included so that a finger over a wall still gives a candidate; the update
    // turns it to face Y.
    flag = Flag::YGround | Flag::XZGround | Flag::XZLimit | Flag::Wall;
    if (ZoneMainCso) Select(ZoneMainCso, nullptr);
    // An avatar on a seat it brought along is dragged together with that seat.
    if (const auto bag = FastAvatar(avatarCObject_).AvatarBagSitFurniture()) {
        for (const auto& [objectId, sit] : bag->Furniture()) {
            const auto seat = ZoneMainCso->GetChildByKey<ObjectIdComponent>(objectId);
            // The loop does not stop at a match, so with several seats the last one found is
            // dragged.
            if (seat && AvatarHelper::IsSitProp(AssetIdOf(seat))) BrushCObject = seat;
        }
    }
    // Read after the loop, so that these are the placements of the element that really moves, the
    // seat included.
    lastPlacement = oldPlacement = lastCanPlacePlacement = PlacementOf(BrushCObject);
}

// Marks the seat the avatar would take if it were dropped now. It is called again on later updates
// over the same seat, where just the index can change; moving to another seat clears the first
// one.
void AvatarBrushContext::SetOutLine(const Ref<CObject>& furniture, int seatIndex) {
    const auto interact = FastFurniture(furniture).FurnitureInteract();
    if (!interact) return;
    if (outlineFurniture != furniture) CloseOutLine();
    outlineFurniture = furniture;
    interact->SetShowOutLine(true, false);
    interact->SetShowSitView(true);
    interact->SetShowSitIndex(seatIndex);
}

// Undoes SetOutLine and forgets the furniture, so a second call does nothing.
void AvatarBrushContext::CloseOutLine() {
    if (!outlineFurniture) return;
    if (const auto interact = outlineFurniture->GetComp<FurnitureInteractComponent>()) {
        interact->SetShowOutLine(false, false);
        interact->SetShowSitView(false);
    }
    outlineFurniture = nullptr;
}

// The avatar brush

class PersonalZoneBrushAvatar::OnStartStrategy : public BaseBrushStrategy<AvatarBrushContext> {
public:
    void Execute(AvatarBrushContext& context) override {
        if (const auto grid = GridOf(context.SpaceCso)) grid->CollectObject(context.BrushCObject);
        SetEdit(context.BrushCObject, true);
        context.ZoneMainCso->SendEvt(CSOSpaceEvt::moveSpaceAvatar, {false});
    }
};

class PersonalZoneBrushAvatar::AvatarOnStartStrategy final
    : public PersonalZoneBrushAvatar::OnStartStrategy {
public:
    void Execute(AvatarBrushContext& context) override {
        OnStartStrategy::Execute(context);
        const Ref<CObject>& avatar = context.avatarCObject_;
        const auto interact = FastAvatar(avatar).AvatarInteract();
        // Seat, seat data and motion are stored before StopInteract below ends the binding and the
        // motion is replaced. RecoverOldPlacement needs all of them to seat the avatar again.
        if (const auto first = interact ? interact->GetFirstSitInfo() : std::nullopt;
            first && !first->first.empty()) {
            context.oldSeat = context.ZoneMainCso->GetChildByKey<ObjectIdComponent>(first->first);
            context.oldSeatData = first->second;
            if (const auto motion = FastAvatar(avatar).AvatarMotion()) {
                context.oldMotion = motion->Motion();
            }
        }
        const auto rules =
            context.SpaceCso ? context.SpaceCso->GetAbility<SpaceAvatarInteractAbility>() : nullptr;
        // The default motion is set only if an interaction really ended; otherwise the avatar
        // keeps the motion it has.
        if (rules && rules->StopInteract(avatar, false)) {
            if (const auto motion = FastAvatar(avatar).AvatarMotion()) {
                AvatarHelper::SetAvatarDefaultMotion(*motion);
            }
        }
        if (const auto size = avatar->GetComp<SizeComponent>()) {
            // Calculated after the seat and the motion have changed, so the checks of the drag use
            // the size the avatar has now.
            size->SetSize(AvatarHelper::CalculateAvatarSize(avatar));
        }
    }
};

class PersonalZoneBrushAvatar::OnUpdateStrategy final
    : public BaseBrushStrategy<AvatarBrushContext> {
public:
    void Execute(AvatarBrushContext& context) override {
        const auto landed = Aim(context, Vector2(0));
        const auto grid = GridOf(context.SpaceCso);
        if (!landed || !grid) return;
        context.lastPlacement = *landed;
        // An avatar stands on the floor, so a wall hit is turned to face Y, and FallDown then
        // finds where it comes to rest.
        context.lastPlacement.Direction = FaceDirection::FaceY;
        const Ref<CObject>& obj = context.BrushCObject;
        const FurniturePlacement candidate = grid->FallDown(obj, context.lastPlacement);
        if (const auto placement = obj->GetComp<SpacePlacementComponent>()) {
            placement->SetPlacement(candidate);
        }
        // The test takes the landing itself, not the fallen candidate, although the candidate is
        // what the element shows.
        if (grid->CheckPlacementInRoomSpace(obj, context.lastPlacement) == OverlapType::Allout) {
            EdgePanning(context.ZoneMainCso, true, obj);
            return;
        }
        const auto rules = context.SpaceCso->GetAbility<SpaceAvatarInteractAbility>();
        // A seat within reach goes before a free place: the footprint is hidden and the seat
        // outlined, and the candidate is not remembered. The search looks from the avatar, so the
        // element has to be moved first.
        if (const auto seat =
                rules ? rules->SelectInteractFurniture(context.avatarCObject_, context.oldSeat)
                      : nullptr) {
            HidePlace(context.SpaceCso);
            context.SetOutLine(seat, rules->GetTrap(context.avatarCObject_, seat, -1));
            return;
        }
        ShowPlace(context.SpaceCso, obj, candidate);
        // Reached only when no seat was chosen, so the fallback is a place where the avatar can
        // stand by itself.
        if (grid->CheckSpace(obj, candidate)) context.lastCanPlacePlacement = candidate;
        context.CloseOutLine();
    }
};

class PersonalZoneBrushAvatar::OnEndStrategy final : public BaseBrushStrategy<AvatarBrushContext> {
public:
    void Execute(AvatarBrushContext& context) override {
        // A failure anywhere in the drop must not leave the avatar collected and homeless, so each
        // exception leads to the same recovery as a refused drop.
        try {
            Drop(context);
        } catch (const std::exception&) {
            // Whatever failed, the avatar goes back where it may stand.
            RecoverOldPlacement(context);
        }
        // The sync hears of the avatar in every case.
        if (const auto sync =
                context.SpaceCso ? context.SpaceCso->GetAbilityByBaseClass<SpaceAvatarSyncAbility>()
                                 : nullptr) {
            // What is sent is the dragged element: for an avatar on a seat that it brought, this
            // is the seat. After SitOn it follows the message that was already sent there.
            sync->SendModelChange(context.BrushCObject, {});
        }
    }

private:
    // Ends the visible part of the drag first, since the outcomes below return early. They are
    // tried in order: outside the room, a seat, the drop itself, the nearest free floor, and last
    // the recovery.
    static void Drop(AvatarBrushContext& context) {
        const Ref<CObject>& obj = context.BrushCObject;
        const Ref<CObject>& avatar = context.avatarCObject_;
        const Ref<CObject>& zone = context.ZoneMainCso;
        const auto grid = GridOf(context.SpaceCso);
        if (!grid) throw Error("the dragged avatar has no room");

        context.CloseOutLine();
        SetEdit(obj, false);
        // The landing is unfallen until here; the tests and the grid below need the place where
        // the element comes to rest.
        context.lastPlacement = grid->FallDown(obj, context.lastPlacement);
        HidePlace(context.SpaceCso);
        if (const auto gestures = zone->GetAbility<PeronalZoneGestureAbility>()) {
            gestures->OnSetInputEnable(true);
        }
        EdgePanning(zone, false, obj);
        zone->SendEvt(CSOSpaceEvt::moveSpaceAvatar, {true});

        if (grid->CheckPlacementInRoomSpace(obj, context.lastPlacement) == OverlapType::Allout) {
            RecoverOldPlacement(context);
            return;
        }
        const auto rules = context.SpaceCso->GetAbility<SpaceAvatarInteractAbility>();
        if (const auto seat =
                rules ? rules->SelectInteractFurniture(avatar, context.oldSeat) : nullptr) {
            SitOn(context, *rules, seat);
            return;
        }
        if (grid->CheckSpace(obj, context.lastPlacement)) {
            grid->LayDownObject(obj, context.lastPlacement);
            return;
        }
        const auto size = Fast(obj).Size();
        // The mask holds just the Y bit, so the search offers floor and no walls. An element
        // without a size is searched for with the avatar's default size.
        if (const auto found =
                grid->GetFreeBounds(::Asset::FaceDirection(kDirY),
                                    size ? size->size() : AvatarHelper::GetAvatarDefaultSize(),
                                    context.lastPlacement.Position)) {
            context.lastPlacement = {found->bounds.min, found->direction, found->rotation};
            grid->LayDownObject(obj, context.lastPlacement);
            return;
        }
        RecoverOldPlacement(context);
    }

    static void SitOn(AvatarBrushContext& context, const SpaceAvatarInteractAbility& rules,
                      const Ref<CObject>& seat) {
        const Ref<CObject>& avatar = context.avatarCObject_;
        // Works out what the avatar keeps once it uses this seat. The result is moved out piece by
        // piece below, so no piece can be read from it again.
        auto resolved = rules.InteractConflic(avatar, AssetIdOf(seat), 0);
        if (const auto motion = FastAvatar(avatar).AvatarMotion()) {
            motion->SetValue(std::move(resolved.motion));
        }
        if (const auto bag = FastAvatar(avatar).AvatarBagSitFurniture()) {
            bag->SetValue(std::move(resolved.bagFurniture));
        }
        const auto interact = FastAvatar(avatar).AvatarInteract();
        // The exception is caught in Execute, which then puts the avatar back.
        if (!interact) throw Error("the dragged avatar has no seats");
        interact->SetValue(std::move(resolved.sit), std::move(resolved.hold));
        const int seatIndex = rules.GetTrap(avatar, seat, -1);
        // Set after SetValue, which replaces the seats and would wipe out this one.
        interact->SetSit(ObjectIdOf(seat), seatIndex, 0);
        // The seat's side of the binding. Mind the order: SetSit takes the seat index before the
        // animation index, Interact takes the animation index first.
        rules.Interact(seat, avatar, 0, seatIndex);
        if (const auto sync = context.SpaceCso->GetAbilityByBaseClass<SpaceAvatarSyncAbility>()) {
            sync->SendAvatarSitOnFurniture(avatar, {});
        }
    }

    // Prefers the seat from before the drag. Without one, or when it was destroyed meanwhile, the
    // element is laid down at the last valid candidate, which is its starting place if no
    // candidate was valid.
    static void RecoverOldPlacement(AvatarBrushContext& context) {
        context.lastPlacement = context.lastCanPlacePlacement;
        const Ref<CObject>& avatar = context.avatarCObject_;
        const auto interact = FastAvatar(avatar).AvatarInteract();
        if (context.oldSeat && !context.oldSeat->Destroyed() && context.oldSeatData && interact) {
            const SpaceSitModel& sit = *context.oldSeatData;
            // The stored indices go back in as they were, so the avatar returns to the same
            // position on the seat and not to the first free one.
            interact->SetSit(ObjectIdOf(context.oldSeat), sit.PosIndex, sit.AnimIndex);
            if (const auto motion = FastAvatar(avatar).AvatarMotion()) {
                // The start may have put in the default motion, so the one from the seat is
                // restored.
                motion->SetValue(context.oldMotion);
            }
            // The seat's side of the binding went at the drag's start; it is made again.
            if (const auto rules = context.SpaceCso
                                       ? context.SpaceCso->GetAbility<SpaceAvatarInteractAbility>()
                                       : nullptr) {
                rules->Interact(context.oldSeat, avatar, sit.AnimIndex, sit.PosIndex);
            }
            return;
        }
        if (const auto grid = GridOf(context.SpaceCso)) {
            grid->LayDownObject(context.BrushCObject, context.lastPlacement);
        }
    }
};

PersonalZoneBrushAvatar::PersonalZoneBrushAvatar(Ref<CObject> zone, Ref<CObject> target)
    : PersonalZoneBrushBase(std::move(zone), std::move(target)) {
    OnReset();
}

void PersonalZoneBrushAvatar::ChooseStrategies() {
    // Asks the context's target, which Init may have replaced by the seat. In that case the plain
    // start is chosen, and the avatar keeps its seat while both move together.
    if (context->BrushCObject && context->BrushCObject->HasComp<AvatarUserIdComponent>()) {
        SetOnStart<AvatarOnStartStrategy>();
    } else {
        SetOnStart<OnStartStrategy>();
    }
    SetOnUpdate<OnUpdateStrategy>();
    SetOnEnd<OnEndStrategy>();
}

// The hold-on brush

PersonalZoneBrushHoldOn::PersonalZoneBrushHoldOn(Ref<CObject> zone, Ref<CObject> target)
    : ZoneSpaceZoneSpaceGestureBrush(std::move(zone), std::move(target)) {
    OnReset();
}

// Fills the context by hand instead of calling Init: viewport and flags stay empty here, and
// OnStart sets them when a drag begins.
void PersonalZoneBrushHoldOn::OnReset() {
    XYZBrushContext& placement = *placement_;
    placement.ZoneMainCso = ZoneMainCso;
    placement.BrushCObject = BrushCObject;
    placement.SpaceCso = RoomOfElement(ZoneMainCso, BrushCObject);
    placement.onlyGround = false;
    placement.lastPlacement = placement.oldPlacement = placement.lastCanPlacePlacement =
        PlacementOf(BrushCObject);
    placement.viewport = {};
    placement.offset = Vector2(0);
    placement.faceType = FaceType::Y;
    placement.flag = Flag{};
    outlineEntity_ = nullptr;
}

// Prepares everything the first update needs and then runs it with the same position, so the prop
// reacts to the press before the finger moves.
void PersonalZoneBrushHoldOn::OnStart(const Vector2& pos) {
    XYZBrushContext& placement = *placement_;
    const Ref<CObject>& prop = BrushCObject;
    SetEdit(prop, true);
    Select(ZoneMainCso, prop);
    // The whole screen steers this drag; no strip is cut off for a panel.
    placement.viewport = FullScreen();
    placement.oldPlacement = placement.lastCanPlacePlacement = PlacementOf(prop);
    if (const auto grid = GridOf(placement.SpaceCso)) grid->CollectObject(prop);
    if (const auto gestures = ZoneMainCso->GetAbility<PeronalZoneGestureAbility>()) {
        // The camera stops listening so that the finger moves the prop alone; OnEnd turns it on
        // again.
        gestures->OnSetInputCameraEnable(false);
    }
    EdgePanning(ZoneMainCso, true, prop);
    // Unlike the furniture brush, this one asks for the limit flags. It must come before OnUpdate,
    // whose ray uses the flags.
    placement.SetBrushParam(true);
    OnUpdate(pos);
    ZoneMainCso->SendEvt(CSOSpaceEvt::moveSpaceFurniture, {false});
}

void PersonalZoneBrushHoldOn::OnUpdate(const Vector2& pos) {
    XYZBrushContext& placement = *placement_;
    placement.ClickPos = pos;
    const auto landed = Aim(placement, placement.offset);
    const auto grid = GridOf(placement.SpaceCso);
    if (!landed || !grid) return;
    placement.lastPlacement = *landed;
    const Ref<CObject>& prop = BrushCObject;
    const FurniturePlacement candidate = placement.CheckPlacement(placement.lastPlacement);
    // The prop is moved before TargetAvatar is asked, because the avatar is looked up from the
    // prop and not from the finger.
    SpacePlaceableObjHelper::SetObjectPlacement(prop, candidate);
    BrushHelper::SetPlaceableObjEdit(prop, true);
    // Over an avatar the drop means taking the prop, so no footprint is shown.
    if (TargetAvatar()) {
        HidePlace(placement.SpaceCso);
        return;
    }
    if (grid->CheckPlacementInRoomSpace(prop, candidate) == OverlapType::Allout) {
        HidePlace(placement.SpaceCso);
    } else {
        ShowPlace(placement.SpaceCso, prop, candidate);
    }
}

// Hands the prop to the avatar it is over. In both outcomes the prop is laid down at its old
// placement, so a drag never leaves it at a new place in the room.
void PersonalZoneBrushHoldOn::OnEnd() {
    XYZBrushContext& placement = *placement_;
    const Ref<CObject>& prop = BrushCObject;
    const Ref<CObject>& room = placement.SpaceCso;
    Select(ZoneMainCso, nullptr);
    SetEdit(prop, false);
    if (const auto gestures = ZoneMainCso->GetAbility<PeronalZoneGestureAbility>()) {
        gestures->OnSetInputCameraEnable(true);
    }
    EdgePanning(ZoneMainCso, false, nullptr);
    placement.lastPlacement = placement.CheckPlacement(placement.lastPlacement);
    const auto grid = GridOf(room);
    // Asked again at the drop rather than remembered. It may outline the avatar once more, which
    // HideOutline below clears.
    const auto avatar = TargetAvatar();
    if (avatar && grid) {
        const auto rules = room->GetAbility<SpaceAvatarInteractAbility>();
        const auto avatars = room->GetAbility<SpaceAvatarAbility>();
        if (rules && avatars) {
            const std::string assetId = AssetIdOf(prop);
            // Worked out twice from the avatar as it is now: this result lists the furniture to
            // give up, and the model below is what the avatar becomes. Both come before the avatar
            // is changed.
            const auto resolved = rules->InteractConflic(avatar, assetId, 0);
            const auto model =
                AvatarHelper::InteractConflic(room, *AvatarBuilder::Export(avatar), assetId, 0);
            // The avatar leaves the displaced furniture before the new model is applied, so that
            // the old bindings do not outlast it.
            rules->LeaveAndRemoveFurniture(resolved.needRemoveFurnitures);
            avatars->UpdateAvatar(model, avatar);
            SpacePlaceableObjHelper::SetObjectPlacement(prop, placement.oldPlacement);
            grid->LayDownObject(prop, placement.oldPlacement);
            // The binding comes last, when the avatar has its new state and the prop is back in
            // the grid.
            rules->Interact(prop, avatar, 0, 0);
        }
    } else if (grid) {
        // Only an avatar takes the prop: dropped anywhere else, it goes back.
        placement.lastPlacement = placement.oldPlacement;
        SpacePlaceableObjHelper::SetObjectPlacement(prop, placement.oldPlacement);
        grid->LayDownObject(prop, placement.oldPlacement);
    }
    HideOutline();
    HidePlace(room);
    ZoneMainCso->SendEvt(CSOSpaceEvt::moveSpaceFurniture, {true});
}

// Finds the avatar that would take the prop and keeps the outline in step with the answer, so
// calling it has a visible effect. At most one avatar is outlined.
Ref<CObject> PersonalZoneBrushHoldOn::TargetAvatar() {
    const auto rules = placement_->SpaceCso
                           ? placement_->SpaceCso->GetAbility<SpaceAvatarInteractAbility>()
                           : nullptr;
    const auto avatar = rules ? rules->SelectInteractAvatar(BrushCObject) : nullptr;
    // This covers a change to another avatar and also the loss of the last one, when the result is
    // null.
    if (avatar != outlineEntity_) HideOutline();
    if (avatar) {
        outlineEntity_ = avatar;
        if (const auto interact = FastAvatar(avatar).AvatarInteract()) {
            interact->SetShowOutLine(true);
        }
    }
    return avatar;
}

void PersonalZoneBrushHoldOn::HideOutline() {
    if (!outlineEntity_) return;
    if (const auto interact = outlineEntity_->GetComp<AvatarInteractComponent>()) {
        interact->SetShowOutLine(false);
    }
    // Forgotten even if the component is gone, so the next avatar starts afresh.
    outlineEntity_ = nullptr;
}

}  // namespace diorama
