/*
 * Pins floating controls to the selected avatar or furniture piece: an arrow, avatar buttons, a
 * prop button, or decorating buttons with a wireframe box. The ability on the zone opens a panel
 * or hands a new target to the open one. `RefreshShowState` stores the target first and then opens
 * the modules for its kind, because the modules read it. The view's `LateUpdate` runs
 * `SetModulePosition`, which projects world points to the canvas, starts from the plain place
 * again and then moves groups clear of edges, panel controls and gift boxes. Button handlers pass
 * the work to other panels, room abilities or native pages.
 */
#include "features/zone/posing/indicate_panel.h"

#include "bridge/business_track_helper.h"
#include "bridge/engine_to_native.h"
#include "bridge/host_names.h"
#include "bridge/native_manager.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/canvas_tweens.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/render/camera.h"
#include "entity/entity.h"
#include "entity/ui/cso_ui.h"
#include "features/zone/decoration/edit_state_panel.h"
#include "features/zone/decoration/edit_state_panel_view.h"
#include "features/zone/gifts/box_clearance.h"
#include "features/zone/gifts/diy_edit_ability.h"
#include "features/zone/gifts/gift_state_panel.h"
#include "features/zone/loading/room_faster.h"
#include "features/zone/loading/zone_faster.h"
#include "features/zone/posing/status_picker.h"
#include "features/zone/states/edit_state.h"
#include "features/zone/states/gift_state.h"
#include "features/zone/states/preview_state.h"
#include "kit/timer_utility.h"
#include "look/box_wireframe_clip.h"
#include "services/assets/asset_loading.h"
#include "services/data/data_center.h"
#include "services/root/host_abilities.h"
#include "services/root/my_app.h"
#include "services/users/avatar_info.h"
#include "services/users/user_info.h"
#include "space/camera/space_camera_abilities.h"
#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "space/document/placement_components.h"
#include "space/document/space_contexts.h"
#include "space/document/space_evt.h"
#include "space/elements/avatar_interact_component.h"
#include "space/elements/cso_faster.h"
#include "space/elements/furniture_diy_content.h"
#include "space/elements/prop_conf_component.h"
#include "space/elements/space_furniture_ability.h"
#include "space/grid/furniture_helper.h"
#include "space/grid/placement_sync.h"
#include "space/interaction/avatar_components.h"
#include "space/interaction/avatar_faster.h"
#include "space/interaction/avatar_helper.h"
#include "space/interaction/space_avatar_interact_ability.h"
#include "space/interaction/space_avatar_sync.h"
#include "space/tips/tips_heads.h"
#include "space/tips/tips_layout.h"

namespace diorama {
namespace {

/// Where positioned overlay elements go to be out of sight.
constexpr Vector2 kOffScreen{9999, 9999};
// Doubles as the mark for "no place": `ScreenPlace` compares against it exactly and answers
// `kOffScreen`, so code with no anchor can pass it on without a check of its own.
constexpr Vector3 kOffWorld{9999, 9999, 9999};
/// The grid unit in world units, and half of it.
constexpr float kBoxUnit = 0.25f;
constexpr float kHalfBoxUnit = 0.125f;
constexpr float kFadeInSeconds = 0.3f;
/// A sit prop's kind in the catalogue.
constexpr int kPropTypeSeat = 2;
/// Canvas units between the avatar's name and her row of buttons when they stand in one line.
constexpr float kInLineSpacing = 12;

// Widgets are switched through their node, and a missing one is skipped, so optional view
// references need no check at the call. A `Ref<engine::Node>` takes the plain overload below,
// which the language prefers to the template.
template <class Widget>
void SetActive(const Ref<Widget>& widget, bool active) {
    if (widget) widget->GetNode()->SetActive(active);
}

void SetActive(const Ref<engine::Node>& node, bool active) {
    if (node) node->SetActive(active);
}

// Moves the anchored position, which counts from the node's anchors in its parent. A node without
// a `RectTransform` stays where it is.
void SetPlace(const Ref<engine::Node>& node, const Vector2& place) {
    if (!node) return;
    if (const auto rect = node->GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition(place);
    }
}

template <class Widget>
void SetPlace(const Ref<Widget>& widget, const Vector2& place) {
    if (widget) SetPlace(widget->GetNode(), place);
}

/// Where a rectangle lies in its canvas's world plane.
Rect WorldRectOf(engine::RectTransform& rect) {
    const auto corners = rect.WorldCorners();
    // Both bounds start at the first corner rather than at zero; otherwise the world origin would
    // be counted into the rectangle.
    Vector2 low(corners[0]), high(corners[0]);
    for (const Vector3& corner : corners) {
        low = glm::min(low, Vector2(corner));
        high = glm::max(high, Vector2(corner));
    }
    return Rect::FromMinMax(low, high);
}

// The comparisons are strict, so rectangles that merely touch do not overlap: with x from 0 to 10
// and from 10 to 20, the test 10 < 10 fails. A group lifted exactly to a control's top edge would
// therefore count as clear.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.Max().x && b.x < a.Max().x && a.y < b.Max().y && b.y < a.Max().y;
}

/// Where what `root` holds shows on the screen, all together, in pixels from the lower left: its
/// buttons and their labels, which may hang past a button's own rectangle.
std::optional<Rect> GroupOnScreen(const Ref<engine::Node>& root) {
    // Stays empty until a first element reports a rectangle, and grows from there. Elements
    // without one are skipped, and a group in which none has one gives `nullopt`, which callers
    // must tell apart from a rectangle of no size.
    std::optional<Rect> shown;
    const auto add = [&](const Ref<engine::Node>& node) {
        const auto each = WidgetOnScreen(node);
        if (!each) return;
        shown = shown ? Rect::FromMinMax(glm::min(shown->Min(), each->Min()),
                                         glm::max(shown->Max(), each->Max()))
                      : *each;
    };
    for (const auto& button : root->GetComponentsInChildren<engine::Selectable>()) {
        add(button->GetNode());
    }
    for (const auto& label : root->GetComponentsInChildren<engine::Text>()) add(label->GetNode());
    return shown;
}

/// Moves a group placed in `space` by that many screen pixels.
void ShiftOnScreen(const Ref<engine::Node>& group, const Ref<engine::Node>& space,
                   const Vector2& from, const Vector2& pixels) {
    const auto rect = group->GetComponent<engine::RectTransform>();
    // Two screen points are converted and their difference is added, so the canvas scale and
    // origin drop out. If either conversion fails the group is not moved at all. The sum is right
    // only while the group's parent measures in the same units as `space`.
    const auto start = engine::Canvas::ScreenToLocal(space, from);
    const auto end = engine::Canvas::ScreenToLocal(space, from + pixels);
    if (rect && start && end) rect->SetAnchoredPosition(rect->AnchoredPosition() + *end - *start);
}

/// The open decoration panel's view, or null.
Ref<PersonalZoneEditStatePanelView> EditPanelView() {
    const auto ui = MyApp::UI();
    const auto panel = ui ? ui->GetFirst<PersonalZoneEditStatePanel>() : nullptr;
    // Filled by the callback, so it stays null when the UI, the panel or its view is missing;
    // callers treat that as no decoration panel.
    Ref<PersonalZoneEditStatePanelView> found;
    if (panel)
        panel->CallMyView([&](const Ref<PersonalZoneEditStatePanelView>& view) { found = view; });
    return found;
}

/// The controls of the open decoration panel, which stand apart from the piece.
std::vector<Rect> EditPanelControls(const PersonalZoneEditStatePanelView& view) {
    std::vector<Rect> controls;
    // Rectangles are taken in the world plane, as are those of the buttons they are compared with
    // in `KeepClearOfTheEditPanel`; screen rectangles must not be mixed in.
    for (const auto& control : view.GetNode()->GetComponentsInChildren<engine::Selectable>()) {
        const auto rect = control->GetNode()->GetComponent<engine::RectTransform>();
        if (rect) controls.push_back(WorldRectOf(*rect));
    }
    return controls;
}

/// Whether the decoration panel shows its own labelled turn or put-away button.
bool EditPanelShowsItsPair(const PersonalZoneEditStatePanelView& view) {
    const auto shown = [](const auto& button) {
        return button && button->GetNode()->ActiveInHierarchy();
    };
    return view.viewRef && (shown(view.viewRef->BtnRotate) || shown(view.viewRef->BtnReplace));
}

/// How far a group of buttons that shows at `shown` moves sideways to stand inside `safe`, in
/// pixels: centred on it where it is wider.
float ShiftInsideSideways(const Rect& shown, const Rect& safe) {
    // The width is tested first, since a group that is too wide would leave one edge whenever the
    // other was mended. With a safe area from 0 to 1000, a group 1200 wide at 0 has its centre at
    // 600 and moves by -100; one 100 wide at 950 ends at 1050 and moves by -50.
    if (shown.width > safe.width) return safe.Center().x - shown.Center().x;
    if (shown.x < safe.x) return safe.x - shown.x;
    if (shown.Max().x > safe.Max().x) return safe.Max().x - shown.Max().x;
    return 0;
}

/// Keeps a group of buttons placed over the room inside the safe area sideways.
void KeepInsideSideways(const Ref<engine::Node>& group, const Ref<engine::Node>& space) {
    // A group that reports no rectangle on the screen is left in place, which includes one that
    // was parked off screen if it reports none.
    const auto shown = WidgetOnScreen(group);
    if (!shown) return;
    const float shift = ShiftInsideSideways(*shown, TipsSafeArea());
    if (shift != 0) ShiftOnScreen(group, space, shown->Center(), {shift, 0});
}

/// Keeps the decorating buttons over the piece to one pair on the screen, inside it: while the
/// decoration panel shows its own labelled turn and put-away buttons, those serve and these yield.
/// Otherwise they stay inside the safe area sideways and are lifted until they cover none of the
/// panel's controls. That panel draws over this one, so a covered button could not be reached,
/// and the two would read as one muddle. Lifted further than the tips' rule lets a tip move, they
/// would float apart from the piece: they yield then too.
void KeepClearOfTheEditPanel(const Ref<engine::Node>& group, const Ref<engine::Node>& space) {
    constexpr int kPasses = 8;       // Each lift clears one row; rows stand above one another.
    constexpr float kMargin = 0.1f;  // Of a button's height, so that the two do not touch.
    const auto place = group ? group->GetComponent<engine::RectTransform>() : nullptr;
    if (!place || !group->ActiveInHierarchy() || !group->Parent()) return;
    const auto view = EditPanelView();
    // Checked before anything is measured: where the panel's own pair serves, no lift is worth
    // working out.
    if (view && EditPanelShowsItsPair(*view)) {
        place->SetAnchoredPosition(kOffScreen);
        return;
    }
    KeepInsideSideways(group, space);
    // With no decoration panel the list is empty, the first pass finds no lift and returns, and
    // just the sideways correction remains.
    const std::vector<Rect> controls = view ? EditPanelControls(*view) : std::vector<Rect>();
    // The total lift is measured from here, after the sideways shift, so the limit below applies
    // to all passes together and not to each one.
    const Vector2 start = place->AnchoredPosition();
    for (int pass = 0; pass < kPasses; ++pass) {
        // Measured anew in each pass, because the lift of the pass before has moved the buttons
        // and may have brought them over a higher control.
        std::optional<Rect> own;
        for (const auto& button : group->GetComponentsInChildren<engine::Selectable>()) {
            const auto rect = button->GetNode()->GetComponent<engine::RectTransform>();
            if (!rect) continue;
            const Rect each = WorldRectOf(*rect);
            own = own ? Rect::FromMinMax(glm::min(own->Min(), each.Min()),
                                         glm::max(own->Max(), each.Max()))
                      : each;
        }
        if (!own) return;
        float lift = 0;
        for (const Rect& control : controls) {
            if (Overlap(*own, control)) {
                // The lift carries the group's lower edge above the control's top, plus a tenth of
                // the group's height. A group at y 2 and 1 high under a control that ends at 2.5
                // gives 0.5 + 0.1 = 0.6. The largest lift wins, so one pass clears the highest
                // control touched.
                lift = std::max(lift, control.Max().y - own->y + own->height * kMargin);
            }
        }
        if (lift <= 0) return;
        // The lift is in world units but the anchored position is in the parent's, so it is
        // divided by the parent's scale. A scale of zero or less could not be divided by sensibly
        // and ends the attempt with the buttons where they are.
        const float scale = group->Parent()->LossyScale().y;
        if (scale <= 0) return;
        const float lifted = place->AnchoredPosition().y + lift / scale - start.y;
        // Both sides are in the parent's units: the whole lift so far, and `kMaxShift` times the
        // group's height. Breaking out leads to the line after the loop, which hides the buttons.
        if (lifted > TipsLayout::kMaxShift * own->height / scale) break;
        place->SetAnchoredPosition(place->AnchoredPosition() + Vector2(0, lift / scale));
    }
    // Reached when the limit is passed, and also when the last pass still had to lift; a group
    // found clear has returned from inside the loop.
    place->SetAnchoredPosition(kOffScreen);
}

/// The type names of the wall ornament and the book, for the log.
std::string_view TypeName(CSOType type) {
    return type == CSOType::WallOrnament ? "WallOrnament" : "Book";
}

// A null entity and one without a `SpaceIdContext` both give an empty string.
std::string SpaceIdOf(const Ref<CObject>& entity) {
    const auto context = entity ? entity->GetContext<SpaceIdContext>() : nullptr;
    return context ? context->SpaceId : std::string();
}

bool IsLive(const Ref<CObject>& entity) {
    return entity && !entity->Destroying();
}

}  // namespace

REGISTER_TYPE(PersonalZoneIndicatePanelView);
REGISTER_TYPE(PersonalZoneIndicateUIAbility);

// The view

void PersonalZoneIndicatePanelView::OnStart() {
    // Beneath the other views of its layer.
    if (viewRef->Pannel) viewRef->Pannel->SetSiblingIndex(0);
}

// The room and camera can move between frames, so the places are worked out again on each call.
// `SetModulePosition` may itself close the panel, hence the check that it has not closed yet.
void PersonalZoneIndicatePanelView::LateUpdate() {
    if (const auto panel = MyPanel(); panel && !PanelHasClosed()) panel->SetModulePosition();
}

Ref<engine::Node> PersonalZoneIndicatePanelView::SelectionBox() {
    if (selectionBox_ || selectionBoxTried_) return selectionBox_;
    // Set before the load, so that a failed load is not tried again on each frame that wants the
    // box. The load is synchronous, which is why it waits until a box is first needed.
    selectionBoxTried_ = true;
    const auto handle = LoadAssetSyncEx<engine::Node>(kLineBoxPath);
    if (!handle || !handle->Succeeded()) return nullptr;
    selectionBox_ = handle->InstantiateSync();
    return selectionBox_;
}

// The flag for a tried load stays set here, so `SelectionBox` gives null afterwards instead of
// making a new box.
void PersonalZoneIndicatePanelView::DestroySelectionBox() {
    if (selectionBox_) selectionBox_->Destroy();
    selectionBox_ = nullptr;
}

// Opening and closing

void PersonalZoneIndicatePanel::OnOpen(const Args& args) {
    isOpenArrowModule_ = isOpenAvatarModule_ = isOpenFurnitureModule_ = false;
    canSetPosition_ = false;
    // Argument 0 is the selected entity, 1 the zone and 2 an optional flag for the DIY mode.
    // Without the first two nothing is placed, because `canSetPosition_` stays false and
    // `SetModulePosition` stops early.
    if (args.size() >= 2) {
        selectCObject_ = args.Get<Ref<CObject>>(0);
        zoneCObject_ = args.Get<Ref<CObject>>(1);
        isDIYBubble_ = args.size() >= 3 && args.GetOr<bool>(2, false);
        canSetPosition_ = true;
        spaceId_ = SpaceIdOf(selectCObject_);
        if (const auto zone = Zone())
            spaceCObject_ = zone->GetChildByKey<SpaceIdDataComponent>(spaceId_);
    }
    // `Zone()` can answer only once the zone has been stored above. The same object and method
    // must be given to `RemoveEvtListener` in `OnClose`, or the zone would go on calling a closed
    // panel.
    if (const auto zone = Zone()) {
        zone->AddEvtListener(CSOSpaceEvt::CameraChangeSize,
                             {this, &PersonalZoneIndicatePanel::OnZoneEvent});
    }
}

// The groups start hidden and `RefreshShowState` then opens those that suit the selection. The DIY
// and the sit button share one group and exclude each other; the mode read in `OnOpen` decides
// between them, so that has to come first.
void PersonalZoneIndicatePanel::OnViewAwake() {
    CallMyView([&](const Ref<PersonalZoneIndicatePanelView>& view) {
        const auto& ref = *view->viewRef;
        SetActive(ref.ArrowBody, false);
        SetActive(ref.AvatarRelated, false);
        SetActive(ref.PropRelated, false);
        SetActive(ref.FurnitureRelated, false);
        SetActive(ref.PropDIYBut, isDIYBubble_);
        SetActive(ref.PropSignBut, !isDIYBubble_);
    });
    BindButtons(true);
    if (selectCObject_) RefreshShowState(selectCObject_);
}

void PersonalZoneIndicatePanel::OnClose() {
    SetFurnitureOutline(furnitureCObject_, false);
    if (const auto zone = Zone()) {
        // The owner lets go only if it still holds this very panel. If it has stored another one
        // since, clearing here would lose that one.
        if (const auto owner = zone->GetAbility<PersonalZoneIndicateUIAbility>();
            owner && owner->UI().get() == this) {
            owner->ClearIndicateUI();
        }
        zone->RemoveEvtListener(CSOSpaceEvt::CameraChangeSize,
                                {this, &PersonalZoneIndicatePanel::OnZoneEvent});
    }
    BindButtons(false);
}

// Escape counts as handled either way. While decorating, the panel stays open because it belongs
// to the editing.
bool PersonalZoneIndicatePanel::OnEscape() {
    if (!IsEditState()) Close();
    return true;
}

void PersonalZoneIndicatePanel::OnZoneEvent(int evtId, const Args& args) {
    if (evtId != CSOSpaceEvt::CameraChangeSize || args.empty()) return;
    const auto zone = Zone();
    // In the edit and gift states the panel outlives a change of camera size; elsewhere it closes
    // once the view passes `Middle`, by the numeric order of the enum.
    if (!zone || IsEditState() || zone->IsInState<PersonalZoneGiftState>()) return;
    const auto status = args.GetOr<CameraSizeStatus>(0, CameraSizeStatus::None);
    if (static_cast<int>(status) > static_cast<int>(CameraSizeStatus::Middle)) Close();
}

void PersonalZoneIndicatePanel::BindButtons(bool bind) {
    // Asking twice for the same state does nothing, so a handler cannot be added twice. The flag
    // changes only after the view is known to exist; a call that came too early can be repeated.
    if (bind == buttonsBound_) return;
    const auto view = View<PersonalZoneIndicatePanelView>();
    if (!view || !view->viewRef) return;
    buttonsBound_ = bind;
    const auto& ref = *view->viewRef;
    const auto wire = [&](const Ref<engine::Button>& button,
                          void (PersonalZoneIndicatePanel::*act)()) {
        if (!button) return;
        // Built from the same object and method for adding and removing, so that `-=` takes off
        // what `+=` put on. A new button needs one `wire` line and is then covered in both
        // directions.
        const Action<> action{this, act};
        if (bind) {
            button->onClick += action;
        } else {
            button->onClick -= action;
        }
    };
    wire(ref.RotationFurBut, &PersonalZoneIndicatePanel::OnRotationFurniture);
    wire(ref.RemoveFurBut, &PersonalZoneIndicatePanel::OnRemoveFurniture);
    wire(ref.PropSignBut, &PersonalZoneIndicatePanel::OnSit);
    wire(ref.PropDIYBut, &PersonalZoneIndicatePanel::OnDiy);
    wire(ref.SwitchAnimationBut, &PersonalZoneIndicatePanel::OnSwitchAnimation);
    wire(ref.RotationAvatarBut, &PersonalZoneIndicatePanel::OnRotationAvatar);
    wire(ref.OpenMotionBut, &PersonalZoneIndicatePanel::OnOpenMotion);
    wire(ref.OpenClothBut, &PersonalZoneIndicatePanel::OnOpenCloth);
    // This reference is a rectangle, not a button, so the button is looked up on its node and may
    // be absent.
    if (ref.AvatarInfo) {
        const auto button = ref.AvatarInfo->GetNode()->GetComponent<engine::Button>();
        const Action<> action{this, &PersonalZoneIndicatePanel::OnAvatarInfo};
        if (button && bind) button->onClick += action;
        if (button && !bind) button->onClick -= action;
    }
}

// Targets and modules

const Ref<CObject>& PersonalZoneIndicatePanel::Target() const {
    // `RefreshShowState` sets one of the three and nulls the other two, so the order here does not
    // choose between rivals. With nothing selected the result is the null block reference.
    if (avatarCObject_) return avatarCObject_;
    if (furnitureCObject_) return furnitureCObject_;
    return blockCObject_;
}

bool PersonalZoneIndicatePanel::IsEditState() const {
    const auto zone = Zone();
    return zone && zone->IsInState<PersonalZoneEditState>();
}

// Avatars are keyed by an id that joins user and room, so the lookup needs `spaceId_` to match the
// room held. The result is the own avatar whatever is selected, and null when the room is gone or
// the avatar is not in it.
Ref<CObject> PersonalZoneIndicatePanel::MyAvatar() const {
    const auto room = spaceCObject_.Lock();
    if (!room) return nullptr;
    return room->GetChildByKey<AvatarUserIdComponent>(
        AvatarHelper::RealUid2SpaceUid(DataCenter::Instance()->MyUserId, spaceId_));
}

void PersonalZoneIndicatePanel::RefreshShowState(const Ref<CObject>& entity) {
    const auto zone = Zone();
    if (!entity || !zone) return;
    // Id and room are read from the entity again on each call, as a reused panel may be given a
    // target in another room.
    spaceId_ = SpaceIdOf(entity);
    spaceCObject_ = zone->GetChildByKey<SpaceIdDataComponent>(spaceId_);
    // Has to happen before `furnitureCObject_` is replaced below; afterwards the old piece could
    // not be reached and would keep its outline.
    SetFurnitureOutline(furnitureCObject_, false);

    if (const auto kind = Fast(entity).SpaceCSOType()) {
        switch (kind->CSOType()) {
            case CSOType::Avatar:
                // Targets are assigned before the modules open: `OpenArrowModule` looks at the
                // furniture to decide on the decorating buttons, and `OpenAvatarModule` loads the
                // avatar stored here.
                avatarCObject_ = entity;
                furnitureCObject_ = blockCObject_ = nullptr;
                OpenArrowModule(true);
                OpenFurnitureModule(false);
                OpenAvatarModule(true);
                break;
            case CSOType::Furniture:
            case CSOType::DIY:
            case CSOType::Container: {
                furnitureCObject_ = entity;
                avatarCObject_ = blockCObject_ = nullptr;
                OpenAvatarModule(false);
                const auto conf = FastFurniture(entity).PropConf();
                const bool seat = conf && conf->GetPropType() == kPropTypeSeat;
                // Three cases: the DIY mode shows arrow and prop button; a seat in the preview
                // state shows no arrow, and its button just while a place on it is free; other
                // furniture gets the arrow alone.
                if (isDIYBubble_) {
                    OpenArrowModule(true);
                    OpenFurnitureModule(true);
                } else if (seat && zone->IsInState<PersonalZonePreviewState>()) {
                    const auto room = spaceCObject_.Lock();
                    const auto sit = room && !room->Destroyed()
                                         ? FastPersonalZoneSpace(room).SpaceAvatarInteractAbility()
                                         : nullptr;
                    OpenArrowModule(false);
                    OpenFurnitureModule(sit && sit->CheckHasEmptySeat(entity));
                } else {
                    OpenArrowModule(true);
                    OpenFurnitureModule(false);
                }
                break;
            }
            case CSOType::Block:
                blockCObject_ = entity;
                avatarCObject_ = furnitureCObject_ = nullptr;
                OpenArrowModule(true);
                OpenAvatarModule(false);
                OpenFurnitureModule(false);
                break;
            case CSOType::WallOrnament:
            case CSOType::Book:
                // No target or module is changed for these kinds, so what was selected before
                // stays stored.
                Log::Error("RoomFurniturePanel SetData Error，Type Is {}",
                           TypeName(kind->CSOType()));
                break;
        }
    }
    // Places the modules at once rather than leaving them at their old spot until the next
    // `LateUpdate`.
    SetModulePosition();
}

void PersonalZoneIndicatePanel::OpenArrowModule(bool open) {
    isOpenArrowModule_ = open;
    CallMyView([&](const Ref<PersonalZoneIndicatePanelView>& view) {
        const auto& ref = *view->viewRef;
        SetActive(ref.ArrowBody, open);
        SetActive(ref.ArrowGreen, true);
        SetActive(ref.ArrowBodyRed, false);
        const auto& furniture = furnitureCObject_;
        // The decorating buttons need a piece that is placed in the room and has an object id,
        // with the zone in its edit state. In the other cases the branch below hides them and the
        // wireframe box together.
        const bool decorating = open && furniture &&
                                furniture->HasComp<SpacePlacementComponent>() &&
                                furniture->HasComp<ObjectIdComponent>() && IsEditState();
        SetActive(ref.FurnitureRelated, decorating);
        if (decorating) {
            const auto group = ref.FurnitureRelated->GetOrAddComponent<engine::CanvasGroup>();
            // Starts from zero on each opening, so a group that was visible for the previous piece
            // fades in again at the new one.
            group->alpha = 0;
            engine::TweenAlpha(group, 1, kFadeInSeconds);
        } else {
            HideSelectionBox();
        }
    });
}

void PersonalZoneIndicatePanel::OpenFurnitureModule(bool open) {
    isOpenFurnitureModule_ = open;
    CallMyView([&](const Ref<PersonalZoneIndicatePanelView>& view) {
        SetActive(view->viewRef->PropRelated, open);
    });
    // The outline follows the prop button. For an avatar or a block `furnitureCObject_` is null by
    // now and the call has no effect.
    SetFurnitureOutline(furnitureCObject_, open);
}

void PersonalZoneIndicatePanel::OpenAvatarModule(bool open) {
    isOpenAvatarModule_ = open;
    const auto view = View<PersonalZoneIndicatePanelView>();
    if (!view) return;
    const auto& ref = *view->viewRef;
    // Opening does not show the group here: `SetModulePosition` switches it on for the own avatar
    // while it stands still, and off otherwise.
    if (!open) {
        SetActive(ref.AvatarRelated, false);
        return;
    }
    const auto avatar = avatarCObject_;
    // Runs on its own and is not awaited, so name and picture may arrive well after the buttons
    // are set up.
    LoadAvatarInfo(avatar);
    const auto userInfo = FastAvatar(avatar).AvatarAssetUserInfo();
    const auto record = userInfo ? userInfo->AssetUserInfo() : nullptr;
    const bool mine = record && record->is_me == 1;
    const auto room = spaceCObject_.Lock();
    const auto sit = room && !room->Destroyed()
                         ? FastPersonalZoneSpace(room).SpaceAvatarInteractAbility()
                         : nullptr;
    if (mine && sit) {
        // An avatar seated on furniture cannot be turned by itself. The picker button likewise
        // needs a placement in a room, which an avatar on the world grid lacks.
        ref.RotationAvatarBut->interactable =
            sit->CheckAvatarAnimStatus(avatar) != AvatarAnimStatus::OnFurniture;
        ref.SwitchAnimationBut->interactable = sit->IsSwitchCurrentNextAnim(avatar);
        ref.OpenMotionBut->interactable = avatar->HasComp<SpacePlacementComponent>();
    }
    SetActive(ref.SwitchAnimationBut, mine);
    SetActive(ref.RotationAvatarBut, mine);
    // A room's id is compared with the avatar's user id, so the sign shows on the avatar whose
    // room this is, whether or not that is the own one.
    SetActive(ref.AvatarOwnerSign, spaceId_ == AvatarHelper::GetSpaceAvatarUid(avatar));
}

// Null and dying pieces are ignored, which lets callers pass the last furniture without knowing
// whether it still exists.
void PersonalZoneIndicatePanel::SetFurnitureOutline(const Ref<CObject>& furniture,
                                                    bool show) const {
    if (!IsLive(furniture)) return;
    if (const auto interact = FastFurniture(furniture).FurnitureInteract()) {
        interact->SetShowOutLine(show);
    }
}

// Placing

Vector2 PersonalZoneIndicatePanel::ScreenPlace(const Vector3& world,
                                               const Ref<engine::Node>& space) const {
    const auto zone = Zone();
    const auto params =
        zone && !zone->Destroyed() ? FastPersonalZone(zone).SpaceCameraParamAbility() : nullptr;
    const auto camera = params ? params->Camera() : nullptr;
    // Each failure in this method, from a missing camera to a failed conversion, ends in
    // `kOffScreen`. Callers can therefore test for that one value, as `PlaceAvatarButtons` does.
    if (!camera || !space || world == kOffWorld) return kOffScreen;
    const Vector3 screen = camera->WorldToScreenPoint(world);
    // A point behind the camera would still project to a position on the screen, mirrored, and the
    // controls would appear where there is nothing.
    if (screen.z <= 0) return kOffScreen;
    return engine::Canvas::ScreenToLocal(space, Vector2(screen)).value_or(kOffScreen);
}

void PersonalZoneIndicatePanel::SetModulePosition() {
    const auto view = View<PersonalZoneIndicatePanelView>();
    if (!view || !view->viewRef) return;
    const auto& ref = *view->viewRef;
    if (isOpenAvatarModule_) {
        // The target has gone, so the panel closes itself; the return matters because the rest
        // would work with a panel that is closing.
        if (!IsLive(avatarCObject_)) {
            Close();
            return;
        }
        const auto interact = FastAvatar(avatarCObject_).AvatarInteract();
        const bool moving = interact && interact->IsOnMoveState;
        SetActive(ref.AvatarRelated,
                  DataCenter::Instance()->IsMe(AvatarHelper::GetSpaceAvatarUid(avatarCObject_)) &&
                      !moving);
    }
    if (!canSetPosition_) return;

    const Ref<engine::Node> arrowSpace = ref.ArrowBody ? ref.ArrowBody->GetNode() : nullptr;
    const Ref<engine::Node> panelSpace = ref.Pannel;
    // Stays at the mark unless an avatar or a piece supplies a point; for a block the arrow thus
    // goes off screen.
    Vector3 anchor = kOffWorld;
    if (IsLive(avatarCObject_)) {
        if (const auto pos = FastAvatar(avatarCObject_).AvatarPosInfo()) {
            anchor = pos->GetHeadPoint() + Vector3(0, 1.2f, 0);
        }
    } else if (furnitureCObject_) {
        const auto& furniture = furnitureCObject_;
        // A piece that is being destroyed or has no placement offers no position. Its buttons and
        // box are put away, and the arrow goes too, since `anchor` is still the mark.
        if (!IsLive(furniture) || !furniture->HasComp<SpacePlacementComponent>()) {
            SetPlace(ref.FurnitureRelated, kOffScreen);
            HideSelectionBox();
            SetPlace(ref.ArrowPos, ScreenPlace(anchor, arrowSpace));
            return;
        }
        anchor = SpacePlaceableObjHelper::OldGetTopPosition(furniture);
        if (isOpenArrowModule_) PlaceSelectionBox(furniture);
        const auto edit = furniture->GetComp<EditStateComponent>();
        SetPlace(ref.FurnitureRelated,
                 edit && edit->IsEdit()
                     ? kOffScreen
                     : ScreenPlace(SpacePlaceableObjHelper::GetTopPosition(furniture), panelSpace));
        // Has to follow the placing just above. The buttons are back at the piece's top by then,
        // so lifts from earlier frames do not add up and the buttons come down again when the
        // controls leave.
        KeepClearOfTheEditPanel(ref.FurnitureRelated, panelSpace);
    }
    SetPlace(ref.ArrowPos, IsEditState() ? kOffScreen : ScreenPlace(anchor, arrowSpace));

    if (isOpenAvatarModule_) {
        PlaceAvatarButtons(ref.AvatarRelatedRoot ? ref.AvatarRelatedRoot->GetNode() : nullptr,
                           panelSpace);
    }
    if (isOpenFurnitureModule_) {
        const Vector3 top = IsLive(furnitureCObject_)
                                ? SpacePlaceableObjHelper::OldGetTopPosition(furnitureCObject_)
                                : kOffWorld;
        SetPlace(ref.PropButs, ScreenPlace(top, panelSpace));
    }
}

void PersonalZoneIndicatePanel::PlaceAvatarButtons(const Ref<engine::Node>& root,
                                                   const Ref<engine::Node>& space) {
    const auto pos = IsLive(avatarCObject_) ? FastAvatar(avatarCObject_).AvatarPosInfo() : nullptr;
    const Vector2 under = ScreenPlace(pos ? pos->GetDownPosition() : kOffWorld, space);
    // The place under the avatar is the default, with the name and the row at their own spots.
    // Both are restored first because the previous frame may have left them over the head in one
    // line.
    SetPlace(root, under);
    LayAvatarButtonsInLine(root, false);
    const auto zone = Zone();
    const auto params =
        zone && !zone->Destroyed() ? FastPersonalZone(zone).SpaceCameraParamAbility() : nullptr;
    const auto camera = params ? params->Camera() : nullptr;
    // Without a camera or a visible group there is nothing to measure, and the plain place stands.
    if (!camera || !root || under == kOffScreen || !root->ActiveInHierarchy()) return;
    const std::vector<Rect> boxes = GiftBoxesOnScreen(*zone, *camera);
    const Rect safe = TipsSafeArea();
    CollectSceneControls(space, sceneControls_);
    // A control of the scene under the buttons could not be reached; that is worse than a box.
    constexpr int kControlFault = 8;
    // Brings the buttons back inside the safe area sideways, and tells how badly they stand
    // then: leaving it at the top or the foot, each box they cover and each control.
    const auto settle = [&] {
        auto shown = GroupOnScreen(root);
        // With nothing on the screen no place is better than another, so this counts as free of
        // faults.
        if (!shown) return 0;
        const float shift = ShiftInsideSideways(*shown, safe);
        if (shift != 0) {
            ShiftOnScreen(root, space, shown->Center(), {shift, 0});
            // Carries the shift over to the measured rectangle, so that the faults below are
            // counted where the buttons now stand.
            shown->x += shift;
        }
        // Leaving the top or the foot is one fault, each box another and each control eight: off
        // the top, over two boxes and one control makes 1 + 2 + 8 = 11.
        int faults = shown->y < safe.y || shown->Max().y > safe.Max().y ? 1 : 0;
        for (const Rect& box : boxes) faults += Overlaps(*shown, box) ? 1 : 0;
        for (const Rect& control : sceneControls_) {
            faults += Overlaps(*shown, control) ? kControlFault : 0;
        }
        return faults;
    };
    const int underFaults = settle();
    if (underFaults == 0) return;
    // `pos` cannot be null here: without it the point would have been `kOffWorld`, `under` would
    // equal `kOffScreen`, and the method would have returned above.
    const auto head = TipsHeads::ScreenRectOf(*pos, *camera);
    const auto rect = root->GetComponent<engine::RectTransform>();
    // The root hangs from its top edge: over her head it stands on the head's top instead, in one
    // line, so that it reaches no higher than its row of buttons.
    const auto top = head && rect ? engine::Canvas::ScreenToLocal(
                                        space, {head->Center().x, head->Max().y + TipsLayout::kGap})
                                  : std::nullopt;
    int faults = underFaults;
    if (top) {
        // Raising the root by its own height puts its foot, not its top edge, a gap above the
        // head. The line is laid out before `settle`, since it changes how wide the group is and
        // so how far it must shift.
        SetPlace(root, *top + Vector2(0, rect->GetRect().height));
        LayAvatarButtonsInLine(root, true);
        faults = settle();
        // A tie goes back under the avatar: with 2 faults in both places the buttons return there.
        // `settle` must run once more, because restoring the place has undone its sideways shift.
        if (faults >= underFaults) {
            SetPlace(root, under);
            LayAvatarButtonsInLine(root, false);
            faults = settle();
        }
    }
    // Where each place covers one of the scene's controls, the buttons yield until she or the
    // camera moves.
    if (faults >= kControlFault) SetPlace(root, kOffScreen);
}

void PersonalZoneIndicatePanel::LayAvatarButtonsInLine(const Ref<engine::Node>& root, bool inLine) {
    const auto view = View<PersonalZoneIndicatePanelView>();
    if (!view || !view->viewRef) return;
    const auto& ref = *view->viewRef;
    const auto chip = ref.AvatarInfo;
    const auto first = ref.SwitchAnimationBut ? ref.SwitchAnimationBut->GetNode() : nullptr;
    // The row is found as the parent of the animation button, so moving that button to another
    // parent in the layout would change what is shifted here.
    const auto row =
        first && first->Parent() ? first->Parent()->GetComponent<engine::RectTransform>() : nullptr;
    if (!chip || !row || !root) return;
    // Recorded once, on the first call that finds both parts and before this method has moved
    // them. Later offsets count from these positions; recording again after a move would make the
    // parts drift.
    if (!chipHome_) chipHome_ = chip->AnchoredPosition();
    if (!rowHome_) rowHome_ = row->AnchoredPosition();
    // Back home before measuring, because the screen rectangles below are turned into offsets from
    // home.
    chip->SetAnchoredPosition(*chipHome_);
    row->SetAnchoredPosition(*rowHome_);
    if (!inLine || !chip->GetNode()->ActiveInHierarchy()) return;
    const auto chipShown = WidgetOnScreen(chip->GetNode());
    const auto rowShown = WidgetOnScreen(row->GetNode());
    const auto rootShown = WidgetOnScreen(root);
    const auto place = root->GetComponent<engine::RectTransform>();
    // The height is a divisor below. If a part cannot be measured, the layout stays at home.
    if (!chipShown || !rowShown || !rootShown || !place || rootShown->height <= 0) return;
    // Screen pixels to the canvas units of the root; the name leads the row, at its middle.
    const float units = place->GetRect().height / rootShown->height;
    // A root 100 canvas units high that shows 200 pixels high gives 0.5 units to the pixel, and
    // the gap of 12 units becomes 24 pixels.
    const float spacing = kInLineSpacing / units;
    // Centres name, gap and row together on the row's present middle. With the middle at 500 and
    // widths of 80, 24 and 200, the line is 304 wide and starts at 348; the row then starts at 452
    // and ends at 652.
    const float left = rowShown->Center().x - (chipShown->width + spacing + rowShown->width) / 2;
    chip->SetAnchoredPosition(
        *chipHome_ +
        Vector2(left - chipShown->x, rowShown->Center().y - chipShown->Center().y) * units);
    // The row moves sideways only, while the name is brought to the row's middle height, so the
    // buttons keep their level.
    row->SetAnchoredPosition(*rowHome_ +
                             Vector2(left + chipShown->width + spacing - rowShown->x, 0) * units);
}

void PersonalZoneIndicatePanel::PlaceSelectionBox(const Ref<CObject>& furniture) {
    const auto view = View<PersonalZoneIndicatePanelView>();
    // The box belongs to decorating; leaving before `SelectionBox()` keeps it from being loaded in
    // other states.
    if (!view || !IsEditState()) return;
    const auto box = view->SelectionBox();
    if (!box) return;
    // Until the piece has finished being created the box waits far away rather than framing
    // something that is not there yet.
    const auto complete = FastFurniture(furniture).CreateComplete();
    if (!complete || !complete->Value()) {
        box->SetPosition(kOffWorld);
        return;
    }
    // Used without a check because `SetModulePosition`, the caller, has already turned away
    // furniture without this component.
    const auto placement = furniture->GetComp<SpacePlacementComponent>();
    const Vector3Int size = OldFurnitureHelper::GetGlobalSize(furniture);
    const FaceDirection face = placement->Direction();
    // The turn button is offered for pieces that face up along Y; for those on the other faces it
    // is hidden.
    SetActive(view->viewRef->RotationFurBut, face == FaceDirection::FaceY);
    box->SetActive(true);
    Vector3 position = SpacePlaceableObjHelper::GetRealPosition(furniture);
    const auto conf = FastFurniture(furniture).PropConf();
    // A piece whose root is at its foot reports a position at the bottom. Half its height is
    // added: 4 grid units high gives 4 × 0.125 = 0.5.
    if (conf && conf->GetRootAtFoot()) position.y += static_cast<float>(size.y) * kHalfBoxUnit;
    box->SetPosition(position);
    if (const auto root = box->Find("Root")) {
        // Turns grid units into world units: a size of 4, 2 and 4 scales the frame to 1, 0.5 and
        // 1.
        root->SetLocalScale(Vector3(size) * kBoxUnit);
        // Shifts the frame by half its extent away from the surface the piece is fixed to, along
        // local x for the two wall faces and along y for `FaceY`. Other faces keep the position it
        // had.
        if (face == FaceDirection::FaceX || face == FaceDirection::FaceZ) {
            root->SetLocalPosition({static_cast<float>(size.x) * kHalfBoxUnit, 0, 0});
        } else if (face == FaceDirection::FaceY) {
            root->SetLocalPosition({0, static_cast<float>(size.y) * kHalfBoxUnit, 0});
        }
    }
    // Assigned on each placement, because the box is made once and kept while the camera is looked
    // up afresh.
    if (const auto clip = box->GetComponentInChildren<BoxWireframeClip>()) {
        const auto params = Zone() ? Zone()->GetAbility<SpaceCameraParamAbility>() : nullptr;
        if (params) clip->mainCamera = params->Camera();
    }
}

void PersonalZoneIndicatePanel::HideSelectionBox() {
    const auto view = View<PersonalZoneIndicatePanelView>();
    if (!view) return;
    SetActive(view->viewRef->FurnitureRelated, false);
    // Hiding makes no box.
    if (const auto& box = view->ExistingSelectionBox()) {
        box->SetPosition(kOffWorld);
        box->SetLocalScale(Vector3(0));
    }
}

// The avatar's name and picture

Task<> PersonalZoneIndicatePanel::LoadAvatarInfo(Ref<CObject> avatar) {
    const auto userInfo = avatar ? FastAvatar(avatar).AvatarAssetUserInfo() : nullptr;
    const auto record = userInfo ? userInfo->AssetUserInfo() : nullptr;
    const auto info = record ? record->TryGetAvatarInfo() : nullptr;
    if (!info) co_return;
    // Numbers this request, so that a slow answer for an avatar selected earlier can be recognised
    // and dropped in the callback.
    const unsigned version = ++infoVersion_;
    const auto handle = LoadWebAssetImageNativeAsync(info->avatarUrl, ImageSizeType::Small);
    if (!handle) co_return;
    co_await handle->GetTask();
    // Fetched after the wait, not before it: the view may have gone while the picture was loading.
    auto view = View<PersonalZoneIndicatePanelView>();
    if (!handle->Succeeded() || !view || !view->viewRef->AvatarHead) co_return;
    if (const auto sprite = handle->GetSprite(view->viewRef->AvatarHead->GetNode())) {
        const std::string uid = info->uid;
        DataCenter::Instance()->GetUserInfo(
            uid, {this, [this, version, sprite, uid](const Ref<asset_user_info>&, int) {
                      const auto current = View<PersonalZoneIndicatePanelView>();
                      // A newer request or a vanished view makes this answer useless; without the
                      // check the previous avatar's name could overwrite the present one.
                      if (version != infoVersion_ || !current) return;
                      const auto& ref = *current->viewRef;
                      // The user's own note for that person is preferred, and the public name
                      // serves when there is none.
                      const std::string note = DataCenter::Instance()->GetNoteName(uid);
                      ref.AvatarName->SetText(
                          note.empty() ? DataCenter::Instance()->GetUserName(uid) : note);
                      ref.AvatarHead->SetSprite(sprite);
                      // The layout is rebuilt a frame later, once the new text and the parts
                      // switched on below have taken effect.
                      TimerUtility::YieldFrameAction(
                          1, {current, [current] {
                                  if (current->viewRef->AvatarInfo) {
                                      engine::RebuildLayout(*current->viewRef->AvatarInfo);
                                  }
                              }});
                      SetActive(ref.AvatarInfo, true);
                      SetActive(ref.AvatarHeadInfo, true);
                      SetActive(ref.AvatarName, true);
                  }});
    }
    // A rebuild is also queued without waiting for the user information, whose callback may come
    // at another time.
    TimerUtility::YieldFrameAction(1, {view, [view] {
                                           if (view->viewRef->AvatarInfo) {
                                               engine::RebuildLayout(*view->viewRef->AvatarInfo);
                                           }
                                       }});
}

// The buttons

void PersonalZoneIndicatePanel::Track(std::string_view action) const {
    BusinessTrackHelper::ClickDialog(
        BusinessTrackHelper::Builder().SetPage(kTrackPage).SetCard(kTrackCard).SetActionID(action));
}

// Turning is left to the decoration panel, so these buttons and the panel's own go through the
// same handling. Without that panel the click is just tracked. Removal below works alike, through
// `ClickReplace`.
void PersonalZoneIndicatePanel::OnRotationFurniture() {
    if (!furnitureCObject_) return;
    const auto ui = MyApp::UI();
    if (const auto panel = ui ? ui->GetFirst<PersonalZoneEditStatePanel>() : nullptr) {
        panel->ClickRotate();
    }
    Track("rotation");
}

void PersonalZoneIndicatePanel::OnRemoveFurniture() {
    if (!furnitureCObject_) return;
    const auto ui = MyApp::UI();
    if (const auto panel = ui ? ui->GetFirst<PersonalZoneEditStatePanel>() : nullptr) {
        panel->ClickReplace();
    }
    Track("remove");
}

void PersonalZoneIndicatePanel::OnSit() {
    const auto room = spaceCObject_.Lock();
    const auto avatar = MyAvatar();
    // Leaves the panel open when room, own avatar or seat is missing. Past this point it closes
    // whatever the outcome.
    if (!room || !avatar || !IsLive(furnitureCObject_)) return;
    const auto pos = FastAvatar(avatar).AvatarPosInfo();
    // The seat is taken locally only for an avatar that has been assigned a position; the toast
    // reports a refusal by the seat rules or a missing ability.
    if (pos && pos->IsAvatarAssigned()) {
        const auto sit = room->GetAbility<SpaceAvatarInteractAbility>();
        // The seat rules tell the sync themselves; the batch below goes as well, so the room
        // hears of the seat twice, as the server expects.
        if (!sit || !sit->SetAvatarFurnitureInteract(avatar, furnitureCObject_)) {
            MyApp::ToastAbility()->ShowNAToast(kSitFailedToast);
        }
    }
    if (const auto sync = room->GetAbilityByBaseClass<SpaceAvatarSyncAbility>()) {
        sync->SendAvatarSitOnFurniture(avatar, {});
    }
    Close();
}

void PersonalZoneIndicatePanel::OnDiy() {
    const auto zone = Zone();
    const auto shop = MyApp::UI()->GetFirst<PersonalZoneGiftStatePanel>();
    const auto editor =
        zone && !zone->Destroyed() ? FastPersonalZone(zone).PersonalZoneDiyEditAbility() : nullptr;
    if (!shop || !editor || !IsLive(furnitureCObject_)) return;
    // Carries what the piece already holds into the editor; a piece without the component passes
    // two empty optionals. The item comes from the gift panel's current selection, so that panel
    // has to be open.
    const auto diy = furnitureCObject_->GetComp<SpaceFurnitureDiyContentComponent>();
    editor->StartEditProp(shop->CurrentSelectItemInfo(), diy ? diy->Value() : std::nullopt,
                          diy ? diy->CurrentImageModel : std::nullopt);
}

void PersonalZoneIndicatePanel::OnSwitchAnimation() {
    Track("action_shift");
    const auto room = spaceCObject_.Lock();
    const auto sit = room && !room->Destroyed()
                         ? FastPersonalZoneSpace(room).SpaceAvatarInteractAbility()
                         : nullptr;
    // Acts on the selected avatar, which is the own one in practice, because `OpenAvatarModule`
    // shows this button for that alone.
    if (sit && IsLive(avatarCObject_)) sit->SwitchCurrentNextAnim(avatarCObject_);
}

void PersonalZoneIndicatePanel::OnRotationAvatar() {
    Track("rotate");
    const auto room = spaceCObject_.Lock();
    const auto avatar = MyAvatar();
    if (!room || !avatar) return;
    const auto placement = avatar->GetComp<SpacePlacementComponent>();
    if (!placement) {
        // On the world grid, outside the rooms: turned where it stands, and not synced.
        if (const auto world = avatar->GetComp<WorldPlacementComponent>()) {
            // The turn is made on a copy together with the avatar's size and then set back through
            // the component; changing the copy alone would have no effect.
            FurniturePlacement turned = world->GetPlacement();
            const Vector3Int size = OldFurnitureHelper::GetGlobalSize(avatar);
            OldFurnitureHelper::RotateY(turned, size);
            world->SetPlacement(turned);
        }
        Track("rotate");
        return;
    }
    const auto furniture = room->GetAbility<SpaceFurnitureAbility>();
    if (!furniture) return;
    if (!furniture->FurnitureRotate(avatar, placement->GetPlacement())) {
        furniture->FurnitureRotate(avatar, placement->GetPlacement());
    }
    if (const auto sync = room->GetAbilityByBaseClass<SpaceAvatarSyncAbility>()) {
        sync->SendModelChange(avatar, [](bool) {});
    }
}

void PersonalZoneIndicatePanel::OnOpenMotion() {
    Track("action_panel");
    // The picker takes the room first and the zone second. It is opened before this panel closes,
    // while both are still at hand.
    MyApp::UI()->Open<CSOSpacePostStatusPanel>({spaceCObject_.Lock(), Zone()});
    Close();
}

void PersonalZoneIndicatePanel::OnOpenCloth() {
    Track("dress");
    NativeManager::SendNativeService(
        HostApi::PageRouterService::kPush,
        PageRouterObjParams{std::string(HostRoute::kVirtualImageEditPage), Json::object()});
}

// Works for the avatar that is selected, not just the own one. The id is sent empty if the avatar
// carries no user id component.
void PersonalZoneIndicatePanel::OnAvatarInfo() {
    if (!IsLive(avatarCObject_)) return;
    const auto uid = FastAvatar(avatarCObject_).AvatarUserId();
    NativeManager::SendNativeService(
        HostApi::PageRouterService::kPush,
        PageRouterObjParams{std::string(HostRoute::kHalfProfile),
                            {{"target_uid", uid ? uid->UserId() : std::string()}}});
}

// The owner on the zone

void PersonalZoneIndicateUIAbility::ShowPersonalZoneIndicateUI(const Ref<CObject>& selectCObject) {
    Show(selectCObject, false);
}

void PersonalZoneIndicateUIAbility::ShowPersonalZoneDIYIndicateUI(
    const Ref<CObject>& selectCObject) {
    Show(selectCObject, true);
}

void PersonalZoneIndicateUIAbility::Show(const Ref<CObject>& selectCObject, bool diy) {
    // An open panel is given the new target instead of being opened again, so its listeners and
    // buttons are kept. The `diy` flag is read at opening only and does not reach a panel that is
    // reused.
    if (ui_ && ui_->PanelStatus() != CSOPanelStatus::Close) {
        ui_->RefreshShowState(selectCObject);
        return;
    }
    // The order must match what `OnOpen` reads: target, then zone, then the flag. It is added only
    // for the DIY mode, as `OnOpen` takes its absence for false.
    Args args{selectCObject, cso};
    if (diy) args.push_back(true);
    ui_ = MyApp::UI()->Open<PersonalZoneIndicatePanel>(std::move(args));
}

void PersonalZoneIndicateUIAbility::CloseIndicateUI() {
    // The local reference holds the panel through `ClosePanel`, since `OnClose` calls back into
    // this ability to clear it. Without a UI nothing is closed, but the reference is still let go.
    if (const auto panel = ui_) {
        if (const auto stack = MyApp::UI()) stack->ClosePanel(panel);
    }
    ui_ = nullptr;
}

}  // namespace diorama
