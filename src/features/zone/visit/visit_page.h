#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/task.h"
#include "bridge/async_service.h"
#include "bridge/business_track_helper.h"
#include "bridge/event_bus.h"
#include "entity/ability.h"
#include "entity/dirty_component.h"
#include "features/zone/forward.h"
#include "services/users/content_info.h"

// The visit page: what the buttons over a full-screen zone do. The panel holds no logic of its own;
// it calls these abilities of the zone.

namespace diorama {

/// The visit page's logic: host pages, the owner's online list, the zone's request flags and the
/// page's analytics. While `IsCanClick` is false (an effect-gift timeline or a gift box plays),
/// every user action of the page is ignored, analytics and all.
class PersonalZonePreviewUIAbility final : public CSOAbilityComponent {
public:
    static constexpr char kOnlineListPath[] = "api/proxy/userspace/zone/online_list";

    bool IsCanClick = true;

    /// Opens the page's panel over the zone, and keeps it.
    void OpenUI();
    /// The panel's close.
    void ClearUI() { zonePreviewStatePanel_ = nullptr; }
    Ref<PersonalZonePreviewStatePanel> Panel() const { return zonePreviewStatePanel_.Lock(); }
    int OnlineListCount() const { return onlineListCount_; }

    // The page's actions; gated by IsCanClick.
    /// Back to the card when the page was opened from it; otherwise the host leaves the zone.
    void OnCloseUI();
    void OnDecorationUI();
    void OnCapture();
    /// `callBack` always comes, with false when the share was not made.
    void OnShare(std::function<void(bool)> callBack);
    void OnShowTimeline(std::function<void()> callBack);

    // Host pages.
    void OnOpenPageNote();
    void OnOpenPageIm();
    void OnOpenVisitorList();
    void OnOpenNoteList(std::string noteId);
    /// Not gated. The push, which the caller may await.
    Ref<AsyncService> TryToOpenNoteDetailPage(std::string noteId);
    void ShowIntimacyDetail(std::string_view key) const;

    /// The owner's: asks the server who is online and has the host show them, marking the friend
    /// whose avatar is in the room.
    void TryToShowOnlineUserList();
    void TryToHideOnlineUserList() const;

    // Analytics.
    void ExposePage(const Json& remark) const;
    /// Milliseconds on the page; nothing for 0 or less.
    void PageTimeTrack(double time) const;
    void ClickBackTrack() const;
    void ViewDecorateCardTrack() const;
    void ClickDecorateCardTrack() const;
    void ClickShareCardTrack() const;
    void ClickPostNoteCardTrack(std::string_view action) const;
    void ClickVisitHistoryCardTrack(std::string_view status) const;
    void ClickVisitorMomentCardTrack() const;
    void ClickCaptureSaveCardTrack() const;
    void ClickCaptureShareCardTrack() const;
    void ClickLiveHistoryCardTrack(std::string_view userId) const;
    void ClickAvatarBubbleCardTrack() const;
    void ClickIMCardTrack() const;
    void ClickGiftCardTrack() const;
    void ClickNoteCardTrack() const;

    /// The real id of the last avatar in the zone that is not the viewer's; empty if none.
    std::string VisitorUserId() const;
    /// The real id of the first such avatar.
    std::string FirstVisitorUserId() const;

private:
    void OnOnlineList(const Json& result);
    /// "PageMyLounge" for the owner, else "PageLounge" with the room as "lounge_id"; false when
    /// the zone has no space id.
    bool ByOwner(BusinessTrackHelper::Builder& builder) const;
    void MomentTrack(std::string_view card) const;
    /// "PageLounge" with the room as "lounge_id"; nothing without a space id.
    void LoungeTrack(std::string_view card) const;
    /// The real ids of the zone's avatars that are not the viewer's, in the avatars' order.
    std::vector<std::string> VisitorUserIds() const;
    /// Removes the note's object from the room; true if there was one.
    bool RemoveNoteObject(const std::string& noteId) const;

    void OnActive(bool active) override;
    /// The effect gifts were counted, or their timeline closed: the panel's button shows the count.
    void OnGiftEffectUnRead(const Ref<CSODirtyComponent<>>& component);

    Weak<PersonalZonePreviewStatePanel> zonePreviewStatePanel_;
    int onlineListCount_ = 0;
    Connection giftEffectUnRead_;
};

/// The room's name, and how bright its background is.
class PersonalZoneFacadeAbility final : public CSOAbilityComponent {
public:
    /// The viewer's name for that user, else the user's own; no call when nobody is found.
    void GetSpaceName(std::string targetSpaceId, std::function<void(std::string)> callBack) const;
    /// 1 for a light background or none, 2 for a middling one, 3 for a dark one.
    int CheckBackGroundColor() const;
};

/// The host events that the share ability can follow; each is named after its value.
enum class NotificationType {
    kClickedShardViewNotification = 0,
    UserDidTakeScreenshotNotification = 1,
    kInterTutorialNotification = 2,
    kGuestMomentDeleteNotification = 3,
    kShareItemClickNotification = 4,
};
BOOST_DESCRIBE_ENUM(NotificationType, kClickedShardViewNotification,
                    UserDidTakeScreenshotNotification, kInterTutorialNotification,
                    kGuestMomentDeleteNotification, kShareItemClickNotification)

/// Shares the owner's home page, with the room's cover, through the host.
class PersonalZoneShareAbility final : public CSOAbilityComponent {
public:
    /// `callback` always comes, with whether the host shared.
    Task<> SendMsgToNative(std::function<void(bool)> callback);
    void AddXEvent(NotificationType notificationType, const EventHandler& callback) const;
    void RemoveXEvent(NotificationType notificationType, const EventHandler& callback) const;
};

/// A room's notes: the paging of its note feed, the notes not yet placed, and the placed ones.
class PersonalZoneSpaceNoteDataComponent final : public CSODirtyComponent<> {
public:
    std::string LastContentId;
    bool HasMore = true;
    std::vector<Ref<new_content_info>> UnreadNotes;

    /// The first unread note, taken off the list; null when there is none.
    Ref<new_content_info> DequeueUnreadNote();
    void AddNote(const Ref<CObject>& note);
    void RemoveNote(const Ref<CObject>& note);
    void ClearNotes();
    const std::vector<Ref<CObject>>& LocalNotes() const { return localNoteList_; }

private:
    std::vector<Ref<CObject>> localNoteList_;
};

}  // namespace diorama
