/*
 * Runs the overlay shown over an apartment: which controls are visible, where the bookmark button
 * stands and which host pages open beside it. An ability on the zone object opens the panel with
 * that object as its argument. Clicks go from the view to the panel and, for moves between rooms
 * and sharing, on to the ability. The way back starts from the camera state component: its change
 * calls the ability, which tells the panel to switch between near and far controls. Host messages
 * need the hive module in front and are dropped otherwise. SetShareVisible also refreshes the
 * membership flag that ShowNaUI relies on, so it has to run first.
 */
#include "features/hive/preview/preview_panel.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "base/log.h"
#include "bridge/engine_to_native.h"
#include "bridge/host_names.h"
#include "bridge/native_manager.h"
#include "engine/canvas/rect_transform.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/scene/waits.h"
#include "entity/cobject.h"
#include "entity/ui/cso_ui.h"
#include "features/hive/book/activity_book_ability.h"
#include "features/hive/camera/camera_object.h"
#include "features/hive/camera/zone_camera.h"
#include "features/hive/hive_module.h"
#include "features/hive/host/zone_const.h"
#include "features/hive/preview/confirm_panel.h"
#include "features/hive/rooms/space_builder.h"
#include "features/hive/share/room_snap_ability.h"
#include "features/hive/states/zone_faster.h"
#include "features/hive/tracking/track_ability.h"
#include "features/zone/gifts/box_clearance.h"
#include "kit/local_storage.h"
#include "services/data/data_center.h"
#include "services/modules/module_mgr.h"
#include "services/root/host_abilities.h"
#include "services/root/my_app.h"
#include "space/camera/space_camera_abilities.h"
#include "space/document/element_components.h"
#include "space/grid/space_grid_ability.h"
#include "space/tips/tips_layout.h"

namespace diorama {
namespace {

constexpr char kHostNoticeTitle[] = "恭喜成为公寓主理人";
constexpr char kHostNoticeText[] =
    "在榴川公寓里，每一个新成员都需要得到大家的认可，在试住期间得到足够的钥匙，他们才能长久的留"
    "下来。作为主理人，你每次能给予你认可的新成员更多的钥匙";
constexpr char kMemberNoticeTitle[] = "合租公告";
constexpr char kMemberNoticeText[] =
    "你在公寓需要度过一个24小时的试用期，在这期间若能得到大家给予的钥匙碎片，你就可以在公寓里长久"
    "定居下来啦";
constexpr char kBookNoticeTitle[] = "公寓活动手账";
constexpr char kBookNoticeText[] =
    "这里记录着每一次大家参与过的公寓活动，可以左右滑动翻页查看你们以前的互动回忆！";
constexpr char kNoticeButton[] = "我了解啦";
constexpr char kBookNoticeButton[] = "知道了";
constexpr char kHiveTipPicture[] =
    "Assets/LocalShare/ExportBundle/ui/ui_sprites/ab_room_personal_sprites/firstHiveTip.png";
constexpr char kBookTipPicture[] =
    "Assets/LocalShare/ExportBundle/ui/ui_sprites/ab_room_personal_sprites/firstHiveBookTip.png";
constexpr char kGroupFullToast[] = "成员已满，逛逛其他公寓吧";
/// The share button's guard, seconds.
constexpr float kShareForbidTime = 0.8f;

/// The current hive module, or null when another module is in front: then nothing is sent.
Ref<HiveModuleEntry> HiveModule() {
    return ModuleMgr::Instance()->CurrentModule<HiveModuleEntry>();
}

void Send(std::string_view type, JsonPayload params = {}) {
    // The host's reply is dropped here. ChangeBottomUI has to wait for its reply, so it calls the
    // module directly.
    if (const auto module = HiveModule()) module->SendUIMessage(type, std::move(params));
}

void PushPage(std::string_view route, Json params) {
    NativeManager::SendNativeService(HostApi::PageRouterService::kPush,
                                     PageRouterObjParams{std::string(route), std::move(params)});
}

std::string ShareTipKey() {
    // The user id in the key gives each account its own state. True means the tip has been used,
    // the reverse of the notice flags, where true means still to be shown.
    return kHiveShareTip + DataCenter::Instance()->MyUserId;
}

bool ShowsFarControls(HiveCameraState state) {
    // The way back already counts as far, so the far controls return when the camera sets off and
    // not on arrival.
    return state == HiveCameraState::Far || state == HiveCameraState::NearToFarMoving;
}

void SetActive(const Ref<engine::Node>& node, bool active) {
    // A control absent from the layout is skipped, so callers need no null check.
    if (node) node->SetActive(active);
}

template <class Widget>
void SetActive(const Ref<Widget>& widget, bool active) {
    if (widget) widget->GetNode()->SetActive(active);
}

std::string SpaceIdOfRoom(const Ref<CObject>& room) {
    const auto id = room ? room->GetComp<SpaceIdDataComponent>() : nullptr;
    return id ? id->SpaceId() : std::string();
}

int SlotOf(const Ref<CObject>& room) {
    const auto slot = room ? room->GetComp<HiveZonePosIndexDataComponent>() : nullptr;
    // A room without the component counts as slot 0, the same as a room really standing there.
    return slot ? slot->Value : 0;
}

/// What the host reads as "index": the place of the room's member in the group's "userIds". It is
/// the slot until a member leaves and the rooms keep their slots; a room of no member gives its
/// slot.
int MemberIndexOf(const HiveGroupDataComponent& group, const Ref<CObject>& room) {
    const auto ids = group.GetUserIdArray();
    // A room's space id is its member's user id. With user ids A, C left after B moved out of slot
    // 1, the room of C still has slot 2 but gives index 1.
    const auto found = std::ranges::find(ids, SpaceIdOfRoom(room));
    return found == ids.end() ? SlotOf(room) : static_cast<int>(found - ids.begin());
}

bool Destroyed(const Ref<CObject>& zone) {
    // Null counts as destroyed, so after a false result the caller may use the zone at once.
    return !zone || zone->Destroyed();
}

}  // namespace

// The view

REGISTER_TYPE(HiveZonePreviewStatePanelView);

namespace {

/// Where each room of the apartment shows through `camera`: the box around what it draws, in
/// pixels from the lower left. A room that draws nothing, or lies behind the camera, is left out.
void RoomsOnScreen(CObject& zone, const engine::Camera& camera, std::vector<Rect>& rooms) {
    // The caller hands in a buffer it reuses, so results of the frame before have to go first.
    rooms.clear();
    for (const auto& room : zone.GetCollection<SpaceGridDataComponent>()->ObjectList()) {
        if (room->Destroying() || !room->Transform()) continue;
        const auto drawn = DrawnBounds(*room->Transform());
        const auto shown = drawn ? BoundsOnScreen(*drawn, camera) : std::nullopt;
        if (shown) rooms.push_back(*shown);
    }
}

}  // namespace

void HiveZonePreviewStatePanelView::LateUpdate() {
    KeepBookMarkOffTheRooms();
}

void HiveZonePreviewStatePanelView::KeepBookMarkOffTheRooms() {
    const auto mark = viewRef && viewRef->BookMarkBtn ? viewRef->BookMarkBtn->GetNode() : nullptr;
    const auto rect = mark ? mark->GetComponent<engine::RectTransform>() : nullptr;
    const auto panel = MyPanel();
    const auto zone = panel ? panel->HiveZone() : nullptr;
    // While the bookmark is hidden nothing is measured and the count of still frames neither grows
    // nor resets.
    if (!rect || !mark->ActiveInHierarchy() || !zone || zone->Destroyed()) return;
    // Once a place is kept, it is written again on each pass and the measuring below is skipped,
    // so later camera moves no longer shift the bookmark.
    if (bookMarkPlace_) {
        rect->SetAnchoredPosition(*bookMarkPlace_);
        return;
    }
    const auto params = FastHiveZone(zone).HiveZoneCameraParamAbility();
    const auto camera = params ? params->Camera() : nullptr;
    if (!camera) return;
    // Read once, before this method has moved the bookmark. Read later, it would take in a lift
    // already applied, and lifts would add up.
    if (!bookMarkHome_) bookMarkHome_ = rect->AnchoredPosition();
    // The box must be measured at home, since BookMarkLift works from there. With last frame's
    // lift of 40 still applied, the bookmark would measure as clear, get a lift of 0 and drop back
    // onto the room.
    rect->SetAnchoredPosition(*bookMarkHome_);
    const auto home = WidgetOnScreen(mark);
    if (!home || home->height <= 0) return;
    // Kept between calls for its capacity; RoomsOnScreen clears it, so its contents mean nothing
    // after this pass.
    static thread_local std::vector<Rect> rooms;
    RoomsOnScreen(*zone, *camera, rooms);
    // The place is kept once the whole apartment has stood still this long, in frames.
    constexpr int kStillFrames = 10;
    // Half a pixel of slack at both corners keeps rounding in the projection from counting as
    // movement.
    const auto same = [](const Rect& a, const Rect& b) {
        return glm::distance(a.Min(), b.Min()) < 0.5f && glm::distance(a.Max(), b.Max()) < 0.5f;
    };
    // Rooms are compared pairwise in collection order, so a room that appears or drops out also
    // breaks the stillness, as does a camera state other than Far.
    const bool still = panel->GetCurrentCameraState() == HiveCameraState::Far &&
                       std::ranges::equal(rooms, lastRooms_, same);
    lastRooms_.assign(rooms.begin(), rooms.end());
    // Counts consecutive frames: a single moving frame starts it over.
    stillFrames_ = still ? stillFrames_ + 1 : 0;
    const float lift = BookMarkLift(*home, rooms);
    // Screen pixels to the canvas units of the bookmark's place.
    const float units = rect->GetRect().height / home->height;
    // The lift is added to the home place and not to the current one. For example, a bookmark 60
    // units high that covers 120 pixels gives 0.5 units per pixel, so a lift of 80 pixels becomes
    // 40 units.
    rect->SetAnchoredPosition(*bookMarkHome_ + Vector2(0, lift * units));
    // The tenth still frame in a row fixes the place, and the next pass takes the early return
    // above.
    if (stillFrames_ >= kStillFrames) bookMarkPlace_ = rect->AnchoredPosition();
}

// Returns how far, in pixels, the bookmark has to move from its home box to clear the rooms;
// positive is up. It tries places just beside room edges instead of scanning the screen, and
// changes nothing itself.
float HiveZonePreviewStatePanelView::BookMarkLift(const Rect& home,
                                                  std::span<const Rect> rooms) const {
    const auto meets = [&](float lift) {
        return std::ranges::any_of(rooms, [&](const Rect& room) {
            return Overlaps(Rect{home.x, home.y + lift, home.width, home.height}, room);
        });
    };
    // A home clear of rooms is kept as it is, without testing it against the floor and ceiling
    // below.
    if (!meets(0)) return 0;
    // The edge between the bars: under share and its tip, and over the host's member cards. The
    // tip's place counts whether it shows now or not: it comes and goes by itself, and the
    // bookmark is to stand in one place, wherever it stood when the apartment first opened.
    const auto& screen = engine::Platform::Get().screen;
    const float height = static_cast<float>(screen.height);
    float ceiling = height - static_cast<float>(screen.safeTop);
    const auto share = viewRef->ShareBtn ? viewRef->ShareBtn->GetNode() : nullptr;
    // A hidden share button sets no limit, and then its tip is not considered either.
    if (share && share->ActiveInHierarchy()) {
        for (const Ref<engine::Node>& bar : {share, Ref<engine::Node>(viewRef->ShareTip)}) {
            if (!bar) continue;
            // Heights grow upward from the bottom of the screen, so a bar's lower edge is its y,
            // and the lowest such edge becomes the ceiling.
            if (const auto shown = WidgetOnScreen(bar)) ceiling = std::min(ceiling, shown->y);
        }
    }
    ceiling -= TipsLayout::kGap;
    const float floor = static_cast<float>(screen.safeBottom) +
                        HiveCameraShowAllAbility::kFarBottomBand * height + TipsLayout::kGap;
    // Each way out stands just past the edge of a room; the nearest that is clear of all wins.
    std::optional<float> best;
    for (const Rect& room : rooms) {
        // The first lift puts the bookmark's top a gap below the room, the second puts its bottom
        // a gap above it. With a bookmark from 100 to 140, a room from 120 to 300 and a gap of 10,
        // they are 120 - 10 - 140 = -30 and 300 + 10 - 100 = 210; -30 wins if it is within the
        // limits and clear.
        for (const float lift :
             {room.y - TipsLayout::kGap - home.Max().y, room.Max().y + TipsLayout::kGap - home.y}) {
            const bool inside = home.y + lift >= floor && home.Max().y + lift <= ceiling;
            // Clearing one room can land on another, so each lift is tested against the whole
            // list. Between equal distances the first one found stays.
            if (!inside || meets(lift) || (best && std::abs(*best) <= std::abs(lift))) continue;
            best = lift;
        }
    }
    // With no fitting place the bookmark stays at home, even though it overlaps a room there.
    return best.value_or(0);
}

void HiveZonePreviewStatePanelView::OnStart() {
    viewRef->BtnClose->onClick += {this, &HiveZonePreviewStatePanelView::OnCloseClick};
    viewRef->ShareBtn->onClick += {this, &HiveZonePreviewStatePanelView::OnShareClick};
    viewRef->SelfCloseNearCamBtn->onClick +=
        {this, &HiveZonePreviewStatePanelView::OnCloseNearClick};
    viewRef->NearLeftBtn->onClick += {this, &HiveZonePreviewStatePanelView::OnLeftClick};
    viewRef->NearRightBtn->onClick += {this, &HiveZonePreviewStatePanelView::OnRightClick};
    viewRef->SelfHomeBtn->onClick += {this, &HiveZonePreviewStatePanelView::OnSelfHomeClick};
    viewRef->BookMarkBtn->onClick += {this, &HiveZonePreviewStatePanelView::OnBookMarkClick};
    viewRef->ShareBtn->ForbidTime = kShareForbidTime;
    const auto panel = MyPanel();
    if (!panel) return;
    // The view can start while the camera is near or under way, so the first layout follows the
    // camera state and does not assume the far one.
    if (panel->GetCurrentCameraState() != HiveCameraState::Far) {
        panel->OpenNear();
    } else {
        SetActive(viewRef->NearParent, false);
        SetActive(viewRef->SelfHome, false);
        panel->SetShareVisible();
    }
}

void HiveZonePreviewStatePanelView::OnCloseClick() {
    // Leaving goes through the module stack, so the cross takes the user out of the hive module
    // and does not merely close this panel.
    if (!PanelHasClosed()) ModuleMgr::PopModule();
}

void HiveZonePreviewStatePanelView::OnShareClick() {
    const auto panel = MyPanel();
    if (PanelHasClosed() || !panel) return;
    panel->OnShare();
    // The click itself uses up the tip, whether or not a picture is taken and shared afterwards.
    LocalStorage::SetBool(ShareTipKey(), true);
    SetActive(viewRef->ShareTip, false);
}

void HiveZonePreviewStatePanelView::OnCloseNearClick() {
    if (const auto panel = MyPanel(); panel && !PanelHasClosed()) panel->CloseNear();
}

void HiveZonePreviewStatePanelView::OnLeftClick() {
    if (const auto panel = MyPanel(); panel && !PanelHasClosed()) panel->OnNearMove(false);
}

void HiveZonePreviewStatePanelView::OnRightClick() {
    if (const auto panel = MyPanel(); panel && !PanelHasClosed()) panel->OnNearMove(true);
}

void HiveZonePreviewStatePanelView::OnSelfHomeClick() {
    if (const auto panel = MyPanel(); panel && !PanelHasClosed()) panel->OnSelfHome();
}

void HiveZonePreviewStatePanelView::OnBookMarkClick() {
    if (const auto panel = MyPanel(); panel && !PanelHasClosed()) panel->OnBookMarkPress();
}

// The panel

void HiveZonePreviewStatePanel::OnOpen(const Args& args) {
    // A missing argument or one of another type gives a null zone, which the methods below have to
    // check for.
    hiveZone_ = !args.empty() && args[0].Is<Ref<CObject>>() ? args.Get<Ref<CObject>>(0) : nullptr;
}

void HiveZonePreviewStatePanel::OnViewStart() {
    try {
        const auto zone = HiveZone();
        const auto group = zone ? zone->GetComp<HiveGroupDataComponent>() : nullptr;
        const auto model = group ? group->Value() : nullptr;
        // Has to come before the branches below: it sets isJoin_, which both the member's notice
        // and ShowNaUI read.
        SetShareVisible();
        SetBookActivityVisible();
        CallMyView([&](const auto& view) {
            view->viewRef->NameTxt->SetText(model ? model->GroupName : std::string());
        });
        const std::string& me = DataCenter::Instance()->MyUserId;
        // The check for an empty id keeps a user without one from matching a group whose owner id
        // is empty too.
        if (model && !me.empty() && model->OwnerUserId == me) {
            if (LocalStorage::GetBool(kHostFirstHiveNotice, true)) {
                // Marks that a notice takes over: the host pages then wait for its button, and
                // clearing the new-tip flag waits for its closing.
                isShowConfirm_ = true;
                OpenHiveNotice(kHostNoticeTitle, kHostNoticeText);
                LocalStorage::SetBool(kHostFirstHiveNotice, false);
            } else {
                ShowNaUI(false);
            }
        } else if (isJoin_ && LocalStorage::GetBool(kMemberFirstHiveNotice, true)) {
            isShowConfirm_ = true;
            OpenHiveNotice(kMemberNoticeTitle, kMemberNoticeText);
            LocalStorage::SetBool(kMemberFirstHiveNotice, false);
        } else {
            // A visitor does not use up the member's notice.
            ShowNaUI(false);
        }
    } catch (const std::exception& error) {
        Log::Error("HiveZonePreviewStatePanel OnViewStart error:{}", error.what());
    }
    // Stands outside the try, so the flag is also cleared when the start failed before a notice
    // was due. With a notice, its closing action does this instead.
    if (!isShowConfirm_) ClearNewTip();
}

// The last two arguments differ in when they run: the button runs both, while the cross runs just
// the closing one. Closing by the cross therefore clears the tip but opens no host page.
void HiveZonePreviewStatePanel::OpenHiveNotice(std::string title, std::string content) {
    const auto ui = MyApp::UI();
    if (!ui) return;
    ui->Open<CSOHiveConfirmPanel>({std::move(title), std::move(content), std::string(kNoticeButton),
                                   std::string(kHiveTipPicture),
                                   Action<>{this, [this] { ShowNaUI(false); }},
                                   Action<>{this, [this] { ClearNewTip(); }}});
}

void HiveZonePreviewStatePanel::ClearNewTip() {
    const auto zone = HiveZone();
    if (Destroyed(zone)) return;
    if (const auto tip = zone->GetComp<HiveZoneNeedShowNewTip>()) tip->SetNeedShowNewTip(false);
}

void HiveZonePreviewStatePanel::OnClose() {
    // The notice's actions call back into this panel, so it should not stay open after the panel
    // has closed.
    if (const auto ui = MyApp::UI()) ui->CloseAll<CSOHiveConfirmPanel>();
}

bool HiveZonePreviewStatePanel::OnEscape() {
    // While escape is frozen the key belongs to the activity book, and the result is true even
    // when no book is found to receive it.
    if (IsFreezeEscape) {
        const auto zone = HiveZone();
        if (const auto book =
                Destroyed(zone) ? nullptr : zone->GetAbility<HiveZoneActivityBookAbility>()) {
            book->OnEscapeGoOut();
        }
        return true;
    }
    // Applies to the settled Near state; during a camera move the method returns false.
    if (GetCurrentCameraState() == HiveCameraState::Near) {
        CloseNear();
        return true;
    }
    return false;
}

// Has three outcomes: hidden, shown, or left as it was when the user may share but the camera is
// near or moving in. In that last case OpenNear has already hidden the button.
void HiveZonePreviewStatePanel::SetShareVisible() {
    const auto zone = HiveZone();
    if (Destroyed(zone)) return;
    const auto group = zone->GetComp<HiveGroupDataComponent>();
    const auto current = zone->GetComp<HiveZoneCurrentSpaceDataComponent>();
    // Set before the camera state is looked at, so a call made while near still refreshes the
    // membership.
    isJoin_ = group && group->IsMeInGroup();
    const bool hidden =
        !isJoin_ || group->IsMeInWaitingList() || (current && !current->SpaceId().empty());
    const HiveCameraState state = GetCurrentCameraState();
    CallMyView([&](const auto& view) {
        const auto& ui = view->viewRef;
        if (hidden) {
            SetActive(ui->ShareBtn, false);
            SetActive(ui->ShareTip, false);
        } else if (ShowsFarControls(state)) {
            SetActive(ui->ShareBtn, true);
            SetActive(ui->ShareTip, !LocalStorage::GetBool(ShareTipKey()));
        }
    });
}

void HiveZonePreviewStatePanel::SetBookActivityVisible() {
    const auto zone = HiveZone();
    if (Destroyed(zone)) return;
    const auto group = zone->GetComp<HiveGroupDataComponent>();
    // Unlike sharing, the bookmark has no undecided case: a near camera hides it here outright,
    // and members on the waiting list are not excluded.
    const bool shown = group && group->IsMeInGroup() && ShowsFarControls(GetCurrentCameraState());
    CallMyView([&](const auto& view) { SetActive(view->viewRef->BookMarkBtn, shown); });
}

// Picks what the host shows over the far view. A member gets the recommended users if they own the
// group, are alone in it and no room is focused, and otherwise nothing. A non-member gets the join
// page if they asked to join and there is space, and otherwise the group details. With
// unJoinIgnoreTwo set, the join page is passed over.
void HiveZonePreviewStatePanel::ShowNaUI(bool unJoinIgnoreTwo) {
    const auto zone = HiveZone();
    if (Destroyed(zone) || !HiveModule()) return;
    const auto params = zone->GetComp<HiveModuleDataComponent>()->Value();
    const auto group = zone->GetComp<HiveGroupDataComponent>();
    const auto model = group->Value();
    const auto current = zone->GetComp<HiveZoneCurrentSpaceDataComponent>();
    const std::string groupId = params ? params->groupId : std::string();
    const int applySource = params ? params->applySource : 0;
    if (isJoin_) {
        // The member list counts the owner too, so a size of 1 means nobody else has moved in; an
        // empty list is treated alike.
        const bool alone = model && model->GroupMembers.size() <= 1;
        if (model && DataCenter::Instance()->IsMe(model->OwnerUserId) && alone &&
            current->SpaceId().empty()) {
            Send(HiveZoneConst::ShowRecommendUsers,
                 Json{{"groupId", groupId}, {"userOfficialTags", group->GetAllUserOfficialTags()}});
        }
        return;
    }
    const bool askedToJoin = params && params->state == 2;
    if (askedToJoin && !group->IsGroupFull() && !unJoinIgnoreTwo) {
        CallMyView([](const auto& view) { SetActive(view->viewRef->ShareBtn, false); });
        PushPage(HostRoute::kMinGroupJoinEditPage,
                 Json{{"previousPage", ""}, {"groupId", groupId}, {"applySource", applySource}});
        // The module holds the same parameters: the next zone does not ask again.
        params->state = 0;
        return;
    }
    // Does not return: a user who asked to join a full group sees the toast and then the group
    // details as well.
    if (askedToJoin && group->IsGroupFull()) {
        if (const auto toast = MyApp::ToastAbility()) toast->ShowNAToast(kGroupFullToast);
    }
    Send(HiveZoneConst::ShowGroupDetails,
         Json{{"groupId", groupId}, {"isExpand", false}, {"applySource", applySource}});
}

// Leaves SelfHome alone, because whether it shows depends on whose room is focused, which
// MemberCard decides.
void HiveZonePreviewStatePanel::OpenNear() {
    CallMyView([](const auto& view) {
        const auto& ui = view->viewRef;
        SetActive(ui->BtnClose, false);
        SetActive(ui->ShareBtn, false);
        SetActive(ui->NameTxt, false);
        SetActive(ui->BookMarkBtn, false);
        SetActive(ui->ShareTip, false);
        SetActive(ui->SelfCloseNearCamBtn, true);
        SetActive(ui->NearParent, true);
    });
}

void HiveZonePreviewStatePanel::OpenFar() {
    CallMyView([](const auto& view) {
        const auto& ui = view->viewRef;
        SetActive(ui->BtnClose, true);
        SetActive(ui->NameTxt, true);
        SetActive(ui->SelfCloseNearCamBtn, false);
        SetActive(ui->NearParent, false);
    });
    // Share and bookmark depend on membership, so they are worked out again instead of simply
    // switched on. Both read the camera state, which must already be Far or NearToFarMoving or
    // they will not come back.
    SetBookActivityVisible();
    SetShareVisible();
}

HiveCameraState HiveZonePreviewStatePanel::GetCurrentCameraState() const {
    const auto zone = HiveZone();
    const auto state = zone ? zone->GetComp<HiveZoneCameraStateDataComponent>() : nullptr;
    // Without a zone or a state component the camera counts as Far, so the far layout is the
    // default.
    return state ? state->Value() : HiveCameraState::Far;
}

bool HiveZonePreviewStatePanel::IsMoveing() const {
    // Relies on the order of the enum: resting states have to stay before FarToNearMoving and
    // moving ones from it onward.
    return GetCurrentCameraState() >= HiveCameraState::FarToNearMoving;
}

void HiveZonePreviewStatePanel::CloseNear() {
    const auto zone = HiveZone();
    if (Destroyed(zone)) return;
    // Just asks the camera to move. The controls change later, when the new camera state reaches
    // the ability and it calls OpenFar.
    if (const auto focus = zone->GetAbility<HiveZoneCameraFocusAbility>()) focus->FocusHive(false);
}

void HiveZonePreviewStatePanel::OnNearMove(bool right) {
    const auto zone = HiveZone();
    if (Destroyed(zone)) return;
    if (const auto ability = zone->GetAbility<HiveZonePreviewStatePanelAbility>()) {
        ability->OnNearMove(right);
    }
}

void HiveZonePreviewStatePanel::OnShare() {
    const auto zone = HiveZone();
    if (Destroyed(zone)) return;
    if (const auto ability = zone->GetAbility<HiveZonePreviewStatePanelAbility>()) {
        ability->OnShare();
    }
}

void HiveZonePreviewStatePanel::HidenNaPage() {
    const auto zone = HiveZone();
    if (Destroyed(zone)) return;
    if (const auto ability = zone->GetAbility<HiveZonePreviewStatePanelAbility>()) {
        ability->HidenNaPage();
    }
}

void HiveZonePreviewStatePanel::SetVisibleBottomSelf(bool visible) {
    CallMyView([visible](const auto& view) { SetActive(view->viewRef->SelfHome, visible); });
}

void HiveZonePreviewStatePanel::ShowActivityBookMark(const Vector3& position) {
    const auto zone = HiveZone();
    if (Destroyed(zone)) return;
    if (const auto book = zone->GetAbility<HiveZoneActivityBookAbility>()) {
        const auto create = zone->GetAbility<HiveZoneCreateCameraAbility>();
        // The book is asked to show even without a camera ability; it then receives a null camera.
        book->ShowActivityBookMark(create ? create->Camera() : nullptr, position);
    }
    if (const auto track = zone->GetAbility<HiveTrackAbility>()) track->ClickBookMarkBtnTrack();
    HidenNaPage();
}

void HiveZonePreviewStatePanel::OnBookMarkPress() {
    if (IsMoveing()) return;
    const auto zone = HiveZone();
    if (Destroyed(zone)) return;
    const auto group = zone->GetComp<HiveGroupDataComponent>();
    // Refuses a press just when the group's data is there and the user is not in it. While the
    // data is absent the press goes through.
    if (group && group->Value() && !group->IsMeInGroup()) return;
    Vector3 position(0);
    // Taken at the press and captured by value below, so the book opens from where the bookmark
    // stood then, however long the notice stays up.
    CallMyView(
        [&](const auto& view) { position = view->viewRef->BookMarkBtn->GetNode()->Position(); });
    // True, also the default, means the notice is still due. Then this press opens the notice, and
    // the book follows from its button.
    if (!LocalStorage::GetBool(kFirstHiveBookNotice, true)) {
        ShowActivityBookMark(position);
        return;
    }
    if (const auto ui = MyApp::UI()) {
        ui->Open<CSOHiveConfirmPanel>(
            {std::string(kBookNoticeTitle), std::string(kBookNoticeText),
             std::string(kBookNoticeButton), std::string(kBookTipPicture),
             Action<>{this, [this, position] { ShowActivityBookMark(position); }}});
    }
    // Cleared on the first press, not on confirmation, so a notice closed by the cross does not
    // return and the next press goes straight to the book.
    LocalStorage::SetBool(kFirstHiveBookNotice, false);
}

void HiveZonePreviewStatePanel::OnSelfHome() {
    if (IsMoveing()) return;
    PushPage(HostRoute::kProfilePage, Json{{"userid", DataCenter::Instance()->MyUserId}});
}

// The ability

void HiveZonePreviewStatePanelAbility::OnStart() {
    // True means that arriving near still has to bring up the member card; MemberCard clears it
    // when the card came up on the way.
    nearShowNa_ = true;
    isInNear_ = false;
}

void HiveZonePreviewStatePanelAbility::OnActive(bool active) {
    // The old subscription goes first, so being activated twice does not leave the handler
    // attached twice.
    if (cameraState_)
        cameraState_->OnDirty -= {this, &HiveZonePreviewStatePanelAbility::OnCameraStateChange};
    cameraState_ = active ? cso->GetComp<HiveZoneCameraStateDataComponent>() : nullptr;
    if (cameraState_)
        cameraState_->OnDirty += {this, &HiveZonePreviewStatePanelAbility::OnCameraStateChange};
}

void HiveZonePreviewStatePanelAbility::OnRemove() {
    // Unhooks from the camera state before closing, so later changes no longer reach this ability.
    OnActive(false);
    ClosePreviewUI();
}

void HiveZonePreviewStatePanelAbility::OpenPreivewUI() {
    if (const auto ui = MyApp::UI()) previewUI_ = ui->Open<HiveZonePreviewStatePanel>({cso});
}

void HiveZonePreviewStatePanelAbility::ClosePreviewUI() {
    // The member is emptied before the panel closes, so anything that runs during the closing
    // finds no panel, and a second call does nothing.
    const auto panel = std::exchange(previewUI_, nullptr);
    const auto ui = MyApp::UI();
    if (panel && ui) ui->ClosePanel(panel);
}

void HiveZonePreviewStatePanelAbility::OnCloseNearToFar() {
    if (previewUI_) previewUI_->CloseNear();
}

void HiveZonePreviewStatePanelAbility::OnCameraStateChange(const Ref<CSODirtyComponent<>>&) {
    if (!cameraState_) return;
    // On the way in, FarToNearMoving swaps the controls, FarToNearMoving2 brings up the card and
    // Near finishes. On the way back, NearToFarMoving restores the far controls at once, and Far
    // adds the host pages.
    switch (cameraState_->Value()) {
        case HiveCameraState::Far:
            isInNear_ = false;
            BackToFarBottom();
            // By now OpenFar has refreshed the membership. True passes over the join page, so
            // returning from a room leads a non-member to the group details.
            if (previewUI_) previewUI_->ShowNaUI(true);
            break;
        case HiveCameraState::Near:
            // A move from room to room ends in Near with the flag still set, so arrival work is
            // skipped there: OnNearMove has already changed the card.
            if (!isInNear_) ArrivalBottom();
            isInNear_ = true;
            break;
        case HiveCameraState::FarToNearMoving:
            HidenNaPage();
            if (previewUI_) previewUI_->OpenNear();
            break;
        case HiveCameraState::FarToNearMoving2: MemberCard(); break;
        case HiveCameraState::NearToFarMoving: BackToFarBottom(); break;
        case HiveCameraState::NearToNearMoving: break;
    }
}

// Runs when the camera sets off and again when it reaches Far, so whatever is added here must bear
// repeating.
void HiveZonePreviewStatePanelAbility::BackToFarBottom() {
    if (cso->Destroyed()) return;
    if (previewUI_) {
        previewUI_->OpenFar();
        previewUI_->SetVisibleBottomSelf(false);
    }
    Send(HiveZoneConst::HidGroupUser);
    // The host's card is gone, so the next one has to be opened with ShowGroupUser and not
    // switched.
    isShowOtherUser_ = false;
}

void HiveZonePreviewStatePanelAbility::ArrivalBottom() {
    if (cso->Destroyed()) return;
    if (previewUI_) previewUI_->OpenNear();
    // Skipped if the card already came up during the move. The flag is then set again for the next
    // approach.
    if (nearShowNa_) MemberCard();
    nearShowNa_ = true;
}

void HiveZonePreviewStatePanelAbility::MemberCard() {
    if (cso->Destroyed()) return;
    nearShowNa_ = false;
    const auto current = FastHiveZone(cso).HiveZoneCurrentSpaceData();
    // The space id doubles as the member's user id, so this asks whether the focused room is the
    // user's own. That room gets the home button in place of the host's card.
    if (DataCenter::Instance()->IsMe(current->SpaceId())) {
        if (previewUI_) previewUI_->SetVisibleBottomSelf(true);
        isShowOtherUser_ = false;
        return;
    }
    isShowOtherUser_ = true;
    // The link to the room is weak and may be empty; the room is then looked up by its id and
    // stored again for later calls.
    Ref<CObject> room = current->SpaceCObject().Lock();
    if (!room) {
        room = cso->GetChildByKey<SpaceIdDataComponent>(current->SpaceId());
        if (room) current->SetSpaceInfor(current->SpaceId(), room);
    }
    // The room can still be null here. It then has an empty id and slot 0, so the host is sent
    // index 0 unless the group's list holds an empty id.
    ShowGroupUser(room);
    if (previewUI_) previewUI_->SetVisibleBottomSelf(false);
}

// Both messages go out without checking which page is up, since this class does not keep track of
// that.
void HiveZonePreviewStatePanelAbility::HidenNaPage() {
    Send(HiveZoneConst::HidGroupDetails);
    Send(HiveZoneConst::HideRecommendUsers);
}

void HiveZonePreviewStatePanelAbility::ShowGroupUser(const Ref<CObject>& room) {
    const auto group = FastHiveZone(cso).HiveGroupData();
    const auto model = group->Value();
    Send(HiveZoneConst::ShowGroupUser, Json{{"userIds", group->GetUserIdArray()},
                                            {"index", MemberIndexOf(*group, room)},
                                            {"groupId", model ? model->GroupId : std::string()}});
}

void HiveZonePreviewStatePanelAbility::OnNearMove(bool right) {
    const auto state = FastHiveZone(cso).HiveZoneCameraStateData();
    // Besides camera moves, an unanswered card switch blocks the arrows too: ChangeBottomUI clears
    // isCanMove_ while it waits.
    if ((state && state->IsMoving()) || !isCanMove_) return;
    std::vector<Ref<CObject>> candidates;
    for (const auto& room : cso->GetCollection<HiveZonePosIndexDataComponent>()->ObjectList()) {
        if (room->Destroying() || !NotEmptySpace(SpaceIdOfRoom(room))) continue;
        candidates.push_back(room);
    }
    if (candidates.empty()) return;
    // The collection's order is not relied on; sorting by slot makes right mean the next higher
    // occupied slot, and gaps are stepped over.
    std::ranges::sort(candidates, {}, SlotOf);
    const std::string focused = FastHiveZone(cso).HiveZoneCurrentSpaceData()->SpaceId();
    const auto found = std::ranges::find(candidates, focused, SpaceIdOfRoom);
    // A focused room missing from the list counts as standing before the first.
    auto i = found == candidates.end() ? std::ptrdiff_t{-1} : found - candidates.begin();
    i += right ? 1 : -1;
    const auto count = std::ssize(candidates);
    // Wraps at both ends. With rooms in slots 0, 2 and 5, right from slot 5 goes from i = 2 to 3
    // and so to 0, and left from slot 0 gives -1 and so 2. With the focused room missing, right
    // gives 0, and left gives -2 and so 2.
    if (i >= count) i = 0;
    if (i < 0) i = count - 1;
    const Ref<CObject> target = candidates[static_cast<std::size_t>(i)];
    // With a single occupied room the wrap leads back to it, and then neither the card nor the
    // camera is touched.
    if (SpaceIdOfRoom(target) == focused) return;
    if (previewUI_) previewUI_->SetVisibleBottomSelf(false);
    // ChangeBottomUI does not take down the host's card when the target is the user's own room, so
    // it is done here.
    if (DataCenter::Instance()->IsMe(SpaceIdOfRoom(target))) Send(HiveZoneConst::HidGroupUser);
    ChangeBottomUI(target);
    if (const auto focus = FastHiveZone(cso).HiveZoneCameraFocusAbility()) {
        focus->FocusSpace(target, HiveCameraState::NearToNearMoving, Action<>{[] {}});
    }
}

// Brings the bottom of the screen in line with the target room. The user's own room gets the home
// button, a first other member opens the host's card, and a further one makes the open card
// switch, which is the one case that waits for the host.
Task<> HiveZonePreviewStatePanelAbility::ChangeBottomUI(Ref<CObject> room) {
    if (DataCenter::Instance()->IsMe(SpaceIdOfRoom(room))) {
        if (previewUI_) previewUI_->SetVisibleBottomSelf(true);
        isShowOtherUser_ = false;
        co_return;
    }
    if (!isShowOtherUser_) {
        isShowOtherUser_ = true;
        ShowGroupUser(room);
        co_return;
    }
    const auto module = HiveModule();
    if (!module) co_return;
    // Cleared before the message is sent, so a second arrow press cannot send another switch while
    // this one is pending. A null reply ends the wait at once.
    isCanMove_ = false;
    const auto reply = module->SendUIMessage(
        HiveZoneConst::SwitchGroupUser,
        Json{{"index", MemberIndexOf(*FastHiveZone(cso).HiveGroupData(), room)}});
    // The wait has no limit: until the host answers, the arrows stay inert.
    co_await AttachTaskToComp(engine::WaitUntil([reply] { return !reply || reply->IsDone(); }));
    isCanMove_ = true;
}

Task<> HiveZonePreviewStatePanelAbility::OnShare() {
    const auto state = FastHiveZone(cso).HiveZoneCameraStateData();
    // No picture is taken during a camera move; the press is simply dropped.
    if (state && state->IsMoving()) co_return;
    const auto snap = FastHiveZone(cso).HiveZoneRoomSnapAbility();
    if (!snap) co_return;
    std::string cover;
    try {
        cover = co_await snap->SnapshotHive();
    } catch (const std::exception& error) {
        // The layers are back; with no picture there is nothing to share.
        Log::Warning("分享公寓的截图失败: {}", error.what());
        co_return;
    }
    // The snapshot takes time, so the zone may be destroyed or another module in front by now;
    // both are checked again before the group is read.
    if (cso->Destroyed() || !HiveModule()) co_return;
    const auto model = cso->GetComp<HiveGroupDataComponent>()->Value();
    // An empty path is sent as null and the share still goes ahead, unlike a snapshot that throws,
    // which ends the share above.
    Send(HiveZoneConst::Share, Json{{"cover", cover.empty() ? Json(nullptr) : Json(cover)},
                                    {"groupId", model ? model->GroupId : std::string()}});
}

}  // namespace diorama
