/*
 * Runs the screen that takes a photo of the zone and then shows it for saving or sharing. The
 * panel receives the button presses and passes them to the zone's moment ability, which does the
 * work; the finished photo comes back through the panel's ShowDetail to the view. The view
 * switches from the shooting layout to the result layout, and in each late update moves the
 * shutter and the hint clear of the gift boxes. The panel looks the ability up again for each
 * action, because the zone can go away while the screen is open.
 */
#include "features/zone/moment/moment_panel.h"

#include <cmath>

#include "base/text.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/rect_transform.h"
#include "engine/packages/asset_handle.h"
#include "engine/render/texture.h"
#include "entity/entity.h"
#include "features/zone/components.h"
#include "features/zone/gifts/box_clearance.h"
#include "features/zone/loading/zone_faster.h"
#include "features/zone/moment/moment_ui_ability.h"
#include "kit/timer_utility.h"
#include "services/assets/asset_loading.h"
#include "services/data/data_center.h"
#include "services/users/avatar_info.h"
#include "space/camera/space_camera_abilities.h"
#include "space/tips/tips_heads.h"
#include "space/tips/tips_layout.h"

namespace diorama {
namespace {

void SetActive(const Ref<engine::Node>& node, bool active) {
    if (node) node->SetActive(active);
}

// The layout is rebuilt first because the width may still be that of an earlier pass. Only the
// height changes: a rect of 640 by 900 becomes 640 by 640.
void MakeSquare(const Ref<engine::RectTransform>& rect) {
    if (!rect) return;
    engine::RebuildLayout(*rect);
    rect->SetSize(engine::kVertical, rect->Size().x);
}

// Covers the main Unicode block of CJK ideographs only. Kana, Hangul, full-width punctuation and
// the extension blocks fall outside it and count as narrow in GetUserName.
bool IsChinese(char32_t codePoint) {
    return codePoint >= 0x4E00 && codePoint <= 0x9FFF;
}

/// The gift boxes as the camera shows them, each with the face that stands on it, about as tall
/// as a box.
std::vector<Rect> GiftsWithTheirFaces(CObject& zone, const engine::Camera& camera) {
    std::vector<Rect> gifts = GiftBoxesOnScreen(zone, camera);
    // The rect's y is its lower edge, so doubling the height extends it upwards: a box at y 100
    // with height 40 then covers 100 to 180.
    for (Rect& gift : gifts) gift.height *= 2;
    return gifts;
}

}  // namespace

REGISTER_TYPE(PersonalZoneSnapshotMomentPanelView);

// The view

void PersonalZoneSnapshotMomentPanelView::OnAwake() {
    // The handlers are bound to the panel, not to the view. Each pair added here must be removed
    // in OnViewDestroy, or a button could keep calling the panel.
    const auto panel = MyPanel();
    if (!panel) return;
    using Panel = PersonalZoneSnapshotMomentPanel;
    viewRef->BtnSave->onClick += {panel, &Panel::OnBtnSave};
    viewRef->BtnShare->onClick += {panel, &Panel::OnBtnShare};
    viewRef->BtnTakePhoto->onClick += {panel, &Panel::OnBtnTakePhoto};
    viewRef->BtnClose->onClick += {panel, &Panel::OnClickReturn};
}

void PersonalZoneSnapshotMomentPanelView::OnViewDestroy() {
    if (const auto panel = MyPanel()) {
        using Panel = PersonalZoneSnapshotMomentPanel;
        viewRef->BtnSave->onClick -= {panel, &Panel::OnBtnSave};
        viewRef->BtnShare->onClick -= {panel, &Panel::OnBtnShare};
        viewRef->BtnTakePhoto->onClick -= {panel, &Panel::OnBtnTakePhoto};
        viewRef->BtnClose->onClick -= {panel, &Panel::OnClickReturn};
    }
    // The snapshot ability may have destroyed it already, for a newer photo.
    if (const auto texture = std::exchange(snapshotResult_.ScreenShotTexture2D, nullptr)) {
        texture->Destroy();
    }
    // Emptying the field also stops a SetImage that is still waiting, since its handle no longer
    // equals headHandle_.
    if (const auto handle = std::exchange(headHandle_, nullptr)) handle->Release();
}

// Repeated because the camera and the boxes can move. Both searches start from the home place, so
// a widget returns there once it is free again.
void PersonalZoneSnapshotMomentPanelView::LateUpdate() {
    KeepShutterOffTheGifts();
    KeepHintOffTheGifts();
}

// Puts the widget back at its home place and returns what the search needs, or nothing if the
// widget is hidden or the zone or camera is gone. The home is recorded on the first successful
// call, before any shift. Without the reset, the shifts of successive frames would add up.
auto PersonalZoneSnapshotMomentPanelView::BackHome(const Ref<engine::Node>& widget,
                                                   std::optional<Vector2>& home) const
    -> std::optional<Placing> {
    const auto rect = widget ? widget->GetComponent<engine::RectTransform>() : nullptr;
    const auto panel = MyPanel();
    const auto zone = panel ? panel->Zone() : nullptr;
    const auto params =
        zone && !zone->Destroyed() ? FastPersonalZone(zone).SpaceCameraParamAbility() : nullptr;
    const auto camera = params ? params->Camera() : nullptr;
    if (!rect || !camera || !widget->ActiveInHierarchy()) return std::nullopt;
    if (!home) home = rect->AnchoredPosition();
    rect->SetAnchoredPosition(*home);
    return Placing{rect, zone, camera};
}

// Moves the shutter sideways only, to the nearest free place found inside the safe area. If there
// is none, it stays at home, even over a box, so that it remains usable.
void PersonalZoneSnapshotMomentPanelView::KeepShutterOffTheGifts() {
    const auto shutter =
        viewRef && viewRef->BtnTakePhoto ? viewRef->BtnTakePhoto->GetNode() : nullptr;
    const auto placing = BackHome(shutter, shutterHome_);
    if (!placing) return;
    const auto& rect = placing->rect;
    const auto home = WidgetOnScreen(shutter);
    // A width of zero would make the division below fail.
    if (!home || home->width <= 0) return;
    const std::vector<Rect> gifts = GiftsWithTheirFaces(*placing->zone, *placing->camera);
    const auto meets = [&](const Rect& at) {
        return std::ranges::any_of(gifts, [&](const Rect& each) { return Overlaps(at, each); });
    };
    if (!meets(*home)) return;
    // Screen pixels to the canvas units of the shutter's place; the search steps a few pixels.
    const float units = rect->GetRect().width / home->width;
    constexpr float kStep = 8;
    const Rect safe = TipsSafeArea();
    // Tries 8 pixels right, 8 left, 16 right and so on, so the smallest shift wins and right wins
    // a tie. With a safe area from 0 to 1000 and a shutter 120 wide at 440, step 440 still fits on
    // both sides; at 448 neither does and the search ends.
    for (float step = kStep;; step += kStep) {
        bool inside = false;
        for (const float shift : {step, -step}) {
            const Rect at{home->x + shift, home->y, home->width, home->height};
            // Skips this side only; the other may still have room.
            if (at.x < safe.x || at.Max().x > safe.Max().x) continue;
            inside = true;
            if (!meets(at)) {
                // The shift is in pixels and the anchored place in canvas units. A shutter 120
                // units wide that covers 240 pixels gives a factor of 0.5, so 16 pixels become 8
                // units.
                rect->SetAnchoredPosition(*shutterHome_ + Vector2(shift * units, 0));
                return;
            }
        }
        if (!inside) return;
    }
}

// Tries the home place, then below the viewfinder, then above it, and hides the hint if none is
// free. It hides by alpha because BackHome gives up on an inactive node, so a deactivated hint
// would never be tried again.
void PersonalZoneSnapshotMomentPanelView::KeepHintOffTheGifts() {
    const auto hint =
        viewRef && viewRef->TakePhotoParent ? viewRef->TakePhotoParent->Find("Hint") : nullptr;
    const auto placing = BackHome(hint, hintHome_);
    if (!placing) return;
    const auto& rect = placing->rect;
    const auto& camera = placing->camera;
    const auto group = hint->GetOrAddComponent<engine::CanvasGroup>();
    group->alpha = 1;
    // What the hint keeps off: the gift boxes and their faces, the avatars' heads, and the title
    // and close button above the viewfinder.
    std::vector<Rect> taken = GiftsWithTheirFaces(*placing->zone, *camera);
    std::vector<Rect> heads;
    TipsHeads::Collect(*camera, heads);
    taken.insert(taken.end(), heads.begin(), heads.end());
    if (viewRef->TopParent) {
        for (const auto& child : viewRef->TopParent->Children()) {
            if (!child->ActiveInHierarchy()) continue;
            if (const auto shown = WidgetOnScreen(child)) taken.push_back(*shown);
        }
    }
    const Rect safe = TipsSafeArea();
    // Measures the hint afresh on each call, since it is moved between calls. Only the vertical
    // limits are tested, as the hint only moves up or down.
    const auto clear = [&] {
        const auto shown = WidgetOnScreen(hint);
        return shown && shown->y >= safe.y && shown->Max().y <= safe.Max().y &&
               std::ranges::none_of(taken,
                                    [&](const Rect& each) { return Overlaps(*shown, each); });
    };
    if (clear()) return;
    // Measured while the hint is still at home; both lifts below are distances from that place.
    const auto home = WidgetOnScreen(hint);
    const auto frame = WidgetOnScreen(viewRef->Center ? viewRef->Center->GetNode() : nullptr);
    if (home && frame && home->height > 0) {
        // Screen pixels to the canvas units of the hint's place.
        const float units = rect->GetRect().height / home->height;
        // Just under the viewfinder, nearest the shutter; else just over it.
        for (const float lift : {frame->y - TipsLayout::kGap - home->Max().y,
                                 frame->Max().y + TipsLayout::kGap - home->y}) {
            // For example, with a gap of 10, a viewfinder whose lower edge is at 600 and a hint
            // whose top is at 650, the first lift is 600 - 10 - 650 = -60 pixels.
            rect->SetAnchoredPosition(*hintHome_ + Vector2(0, lift * units));
            if (clear()) return;
        }
    }
    // Undoes the last attempt, so the hidden hint does not stay at a rejected place.
    rect->SetAnchoredPosition(*hintHome_);
    group->alpha = 0;
}

void PersonalZoneSnapshotMomentPanelView::OnInit() {
    SetActive(viewRef->TakePhotoParent, true);
    SetActive(viewRef->TopParent, true);
    SetActive(viewRef->ShareOrSaveParent, false);
    SetCenterSize();
}

void PersonalZoneSnapshotMomentPanelView::SetCenterSize() {
    MakeSquare(viewRef->Center);
    MakeSquare(viewRef->PhotoMask);
}

// The argument has no effect: the label is the same for one's own zone and for others.
void PersonalZoneSnapshotMomentPanelView::SetShareText(bool /*isMe*/) {
    viewRef->BtnShareTxt->SetText(kShareText);
}

// In canvas units, cut towards zero, so -12.7 gives -12. The panel's GetOffsetY gives pixels
// instead.
int PersonalZoneSnapshotMomentPanelView::GetOffSetY() const {
    return static_cast<int>(std::trunc(viewRef->Center->AnchoredPosition().y));
}

// Falls back to 1 without a root canvas, which leaves canvas units unchanged when multiplied.
float PersonalZoneSnapshotMomentPanelView::CanvasScale() const {
    const auto canvas = engine::Canvas::RootOf(GetNode());
    return canvas ? canvas->ScaleFactor() : 1.0f;
}

// Keeps the result because the view destroys its texture when it goes. Switching off
// TakePhotoParent also ends the hint's placing, as BackHome skips hidden widgets.
void PersonalZoneSnapshotMomentPanelView::ShowDetail(const SnapshotResultBean& snapshotResult,
                                                     std::int64_t timeStamp) {
    snapshotResult_ = snapshotResult;
    SetActive(viewRef->TakePhotoParent, false);
    SetActive(viewRef->ShareOrSaveParent, true);
    viewRef->Photo->SetTexture(snapshotResult_.ScreenShotTexture2D);
    ShowHead();
    viewRef->Time->SetText(TimerUtility::ConvertTimestampToFormattedString(timeStamp));
}

// Shows the current user, not the owner of the zone. The name does not wait for the picture, which
// SetImage loads on its own.
void PersonalZoneSnapshotMomentPanelView::ShowHead() {
    const auto me = DataCenter::Instance()->GetMyAvatarInfo();
    if (!me) return;
    SetImage(me->avatarUrl);
    viewRef->Name->SetText(GetUserName(me->name));
}

// The path is taken by value so that it lives in the coroutine and not with the caller. The handle
// is stored before the wait, which lets a later call release and replace it.
Task<> PersonalZoneSnapshotMomentPanelView::SetImage(std::string iconPath) {
    if (const auto previous = std::exchange(headHandle_, nullptr)) previous->Release();
    const auto handle = LoadWebAssetImageNativeAsync(std::move(iconPath), ImageSizeType::Small);
    headHandle_ = handle;
    if (!handle) co_return;
    co_await AttachTaskToView(handle->GetTask());
    // After the wait the view may be gone, a newer picture may have been asked for, or the load
    // may have failed. In each case the head image is left as it is.
    if (IsCanceled() || handle != headHandle_ || !handle->Succeeded()) co_return;
    if (const auto texture = handle->GetTexture(viewRef->Head->GetNode())) {
        viewRef->Head->SetTexture(texture);
    }
}

// Shortens a name to kNameWidth columns, a Chinese character taking two and others one. With a
// limit of 5, two letters and two Chinese characters count 1, 2, 4, 6, so the last is dropped and
// dots follow. A name exactly at the limit is kept whole, and the dots are not counted.
std::string PersonalZoneSnapshotMomentPanelView::GetUserName(std::string_view userName) {
    std::string kept;
    int width = 0;
    bool cut = false;
    for (std::string_view rest = userName; !rest.empty();) {
        const std::string_view before = rest;
        const char32_t codePoint = PopCodePoint(rest);
        width += IsChinese(codePoint) ? 2 : 1;
        if (width > kNameWidth) {
            cut = true;
            break;
        }
        // Copies the original bytes of the code point just read, so a character is never split:
        // with 7 bytes before and 4 left, 3 are appended.
        kept.append(before.substr(0, before.size() - rest.size()));
    }
    return cut ? kept + "..." : kept;
}

// The panel

void PersonalZoneSnapshotMomentPanel::OnOpen(const Args& args) {
    // Exactly one argument is accepted; with any other count the zone becomes null, even if the
    // first argument is one.
    zoneCsoProxy_ = args.size() == 1 ? args.GetOr<Ref<CObject>>(0) : nullptr;
}

void PersonalZoneSnapshotMomentPanel::OnViewStart() {
    CallMyView([](const auto& view) {
        view->OnInit();
        view->SetShareText(false);
    });
}

// Further presses are ignored while a photo is under way. ShowDetail and OnClose lower the flag
// again; without an ability it is never raised.
void PersonalZoneSnapshotMomentPanel::OnBtnTakePhoto() {
    if (isTakingPhoto_) return;
    const auto moment = Moment();
    if (!moment) return;
    // Raised first: a render that fails at once lowers it again.
    isTakingPhoto_ = true;
    moment->TakePhoto();
}

void PersonalZoneSnapshotMomentPanel::OnBtnSave() {
    if (const auto moment = Moment()) moment->SaveSnapshot();
}

void PersonalZoneSnapshotMomentPanel::OnBtnShare() {
    if (const auto moment = Moment()) moment->ShareIm();
}

void PersonalZoneSnapshotMomentPanel::OnClickReturn() {
    if (const auto moment = Moment()) moment->CloseUI();
}

// Escape takes the same way as the close button and returns true even if there was no ability to
// ask.
bool PersonalZoneSnapshotMomentPanel::OnEscape() {
    OnClickReturn();
    return true;
}

// Lowers the flag so that a photo cut short does not block the shutter when the panel is used
// again.
void PersonalZoneSnapshotMomentPanel::OnClose() {
    isTakingPhoto_ = false;
    if (const auto moment = Moment()) moment->ClearUI();
}

int PersonalZoneSnapshotMomentPanel::GetOffsetY() const {
    int offset = 0;
    // The viewfinder is laid out in canvas units, and the photo is cut in pixels.
    CallMyView([&offset](const auto& view) {
        // Scaled first and cut afterwards: -40.5 units at scale 2 give -81 pixels, while cutting
        // first would give -80.
        offset = static_cast<int>(
            std::trunc(view->viewRef->Center->AnchoredPosition().y * view->CanvasScale()));
    });
    return offset;
}

void PersonalZoneSnapshotMomentPanel::ShowDetail(const SnapshotResultBean& snapshotResult,
                                                 std::int64_t timeStamp) {
    isTakingPhoto_ = false;
    CallMyView([&](const auto& view) { view->ShowDetail(snapshotResult, timeStamp); });
}

bool PersonalZoneSnapshotMomentPanel::IsMe() const {
    const auto zone = Zone();
    return zone && IsOwnZone(zone);
}

// Null when there is no zone or its destruction has begun, so callers test the result before use.
Ref<PersonalZoneSnapshotMomentUIAbility> PersonalZoneSnapshotMomentPanel::Moment() const {
    const auto zone = Zone();
    return zone && !zone->Destroying()
               ? FastPersonalZone(zone).PersonalZoneSnapshotMomentUIAbility()
               : nullptr;
}

}  // namespace diorama
