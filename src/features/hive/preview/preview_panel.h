#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/math.h"
#include "base/task.h"
#include "entity/ability.h"
#include "features/hive/components.h"
#include "widgets/bindings/hive_bindings.h"
#include "widgets/panels/app_panel.h"

// The 2D layer over the apartment while it is shown. From afar: the group's name, close, share
// with its one-time tip, and the activity book's bookmark. Near a room: back to the whole, the
// arrows to the neighbouring rooms, and the way to one's own profile in one's own room. What the
// user sees of the members is the host's: the panel asks it to show and hide the group's pages.

namespace diorama {

class HiveZonePreviewStatePanel;

/// The device flags of the first visits, true while the notice is still to come.
inline constexpr char kHostFirstHiveNotice[] = "host_first_hive_notice";
inline constexpr char kMemberFirstHiveNotice[] = "member_first_hive_notice";
inline constexpr char kFirstHiveBookNotice[] = "first_hive_book_notice";
/// Followed by the user id: the user has pressed share once.
inline constexpr char kHiveShareTip[] = "HiveShareTip";

class HiveZonePreviewStatePanelView final
    : public AppPanelViewRef<HiveZonePreviewStatePanelRef, HiveZonePreviewStatePanel> {
protected:
    void LateUpdate() override;

private:
    void OnStart() override;
    /// The bookmark on the right edge keeps off the rooms: where one shows behind it, it moves up
    /// or down the edge to the nearest place clear of every room, between the bars; where there is
    /// none, it stays. Once the whole apartment has stood still in view, that place is the
    /// bookmark's for good, so that a tap finds it where it was in every later view.
    void KeepBookMarkOffTheRooms();
    /// Pixels to move the bookmark by from `home`, up positive, to stand clear of `rooms`.
    float BookMarkLift(const Rect& home, std::span<const Rect> rooms) const;

    void OnCloseClick();
    void OnShareClick();
    void OnCloseNearClick();
    void OnLeftClick();
    void OnRightClick();
    void OnSelfHomeClick();
    void OnBookMarkClick();

    std::optional<Vector2> bookMarkHome_;
    std::optional<Vector2> bookMarkPlace_;  // Kept once the far view first stood still.
    std::vector<Rect> lastRooms_;           // Where the rooms showed in the frame before.
    int stillFrames_ = 0;                   // For how many frames they have not moved.
};

/// Open argument 0: the zone. It lives from the zone's Preview state to its end; its ability
/// follows the camera and switches the layouts.
class HiveZonePreviewStatePanel final : public AppPanel<HiveZonePreviewStatePanelView> {
public:
    /// While set, the back action belongs to the open activity book.
    bool IsFreezeEscape = false;

    Ref<CObject> HiveZone() const { return hiveZone_.Lock(); }

    /// Refreshes the membership; share and its tip show only to an official member in Far (or
    /// flying back to it) with no room in focus.
    void SetShareVisible();
    /// The bookmark shows only to a member in Far or flying back to it.
    void SetBookActivityVisible();
    /// The host's pages once the notices are done: the recommended users for an owner alone, the
    /// join page or the group's details for a visitor.
    void ShowNaUI(bool unJoinIgnoreTwo);
    void OpenNear();
    void OpenFar();
    HiveCameraState GetCurrentCameraState() const;
    bool IsMoveing() const;
    /// Back to the whole apartment, unless a flight runs.
    void CloseNear();
    void OnNearMove(bool right);
    void OnShare();
    void HidenNaPage();
    void SetVisibleBottomSelf(bool visible);
    /// Opens the book from the bookmark at that world position.
    void ShowActivityBookMark(const Vector3& position);
    /// The bookmark's press: its first notice once, then the book.
    void OnBookMarkPress();
    /// Unless the camera flies: the user's profile page.
    void OnSelfHome();

private:
    void OnOpen(const Args& args) override;
    void OnViewStart() override;
    void OnClose() override;
    bool OnEscape() override;

    /// The notice whose closing clears the new-member tip.
    void OpenHiveNotice(std::string title, std::string content);
    void ClearNewTip();

    bool isShowConfirm_ = false;
    bool isJoin_ = false;
    Weak<CObject> hiveZone_;
};

/// On the zone: opens and closes the preview panel, and follows the camera's flights with the
/// layouts and the host's member cards.
class HiveZonePreviewStatePanelAbility final : public CSOAbilityComponent {
public:
    void OpenPreivewUI();
    void ClosePreviewUI();
    const Ref<HiveZonePreviewStatePanel>& PreviewUI() const { return previewUI_; }

    /// The panel's CloseNear, when it is open; a tap on nothing near a room comes here.
    void OnCloseNearToFar();
    /// To the next room by slot, wrapping; inert while a flight runs or a switch waits for the
    /// host's reply.
    void OnNearMove(bool right);
    /// Renders the owner's room and hands it to the host to share; nothing while the camera flies.
    Task<> OnShare();
    void HidenNaPage();
    void ShowGroupUser(const Ref<CObject>& room);
    Task<> ChangeBottomUI(Ref<CObject> room);

    bool IsCanMove() const { return isCanMove_; }

private:
    void OnStart() override;
    void OnActive(bool active) override;
    void OnRemove() override;

    void OnCameraStateChange(const Ref<CSODirtyComponent<>>&);
    void BackToFarBottom();
    void ArrivalBottom();
    void MemberCard();

    Ref<HiveZonePreviewStatePanel> previewUI_;
    Ref<HiveZoneCameraStateDataComponent> cameraState_;
    bool isShowOtherUser_ = false;
    bool isCanMove_ = true;
    bool nearShowNa_ = true;
    bool isInNear_ = false;
};

}  // namespace diorama
