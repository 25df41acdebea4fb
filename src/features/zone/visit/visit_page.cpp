/*
 * Runs the page on which a zone is viewed: it opens the panel, answers its buttons, pushes host
 * pages, passes the online list on and reports clicks. Button handlers such as OnCapture do
 * nothing while IsCanClick is false. Leaving for the home or edit state is requested by setting
 * flags on the zone's state flag component, not carried out here. The online list arrives later
 * from the server, so the page's state is checked again before the list goes to the host. The
 * smaller classes at the end give the room's name and background level, share the zone and hold a
 * room's notes.
 */
#include "features/zone/visit/visit_page.h"

#include <algorithm>

#include "bridge/engine_to_native.h"
#include "bridge/http_request.h"
#include "bridge/native_manager.h"
#include "entity/entity.h"
#include "entity/ui/cso_ui.h"
#include "features/zone/components.h"
#include "features/zone/gifts/gift_timeline_ability.h"
#include "features/zone/loading/loading_panel.h"
#include "features/zone/loading/zone_faster.h"
#include "features/zone/moment/moment_ui_ability.h"
#include "features/zone/notes/note_ability.h"
#include "features/zone/states/preview_state.h"
#include "features/zone/sync/room_sync.h"
#include "features/zone/visit/avatar_ability.h"
#include "features/zone/visit/visit_page_panels.h"
#include "kit/local_storage.h"
#include "services/data/data_center.h"
#include "services/modules/module_mgr.h"
#include "services/root/host_abilities.h"
#include "services/root/my_app.h"
#include "services/users/user_info.h"
#include "space/document/element_components.h"
#include "space/document/space_contexts.h"
#include "space/elements/gift_components.h"
#include "space/elements/space_furniture_ability.h"
#include "space/elements/zone_gift_components.h"
#include "space/interaction/avatar_faster.h"
#include "space/interaction/avatar_helper.h"

namespace diorama {
namespace {

using Track = BusinessTrackHelper;

// Without a current module the message is dropped, so callers need not check for one.
void SendUIMessage(std::string_view type, JsonPayload params = {}) {
    if (const auto module = ModuleMgr::Instance()->CurrentModule()) {
        module->SendUIMessage(type, std::move(params));
    }
}

Ref<AsyncService> PushPage(std::string_view route, Json params) {
    return NativeManager::SendNativeService(
        HostApi::PageRouterService::kPush,
        PageRouterObjParams{std::string(route), std::move(params)});
}

/// The stored step of the new-user guide: 0 before it starts.
int NewUserProgress() {
    // The user id is part of the key, so each account on a device keeps its own progress.
    return LocalStorage::GetInt(std::string(kNewUserProgressKey) + DataCenter::Instance()->MyUserId,
                                0);
}

Track::Builder MyLounge(std::string_view card) {
    Track::Builder builder;
    builder.SetPage("PageMyLounge").SetCard(card);
    return builder;
}

}  // namespace

// The page's panel and actions

void PersonalZonePreviewUIAbility::OpenUI() {
    zonePreviewStatePanel_ = MyApp::UI()->Open<PersonalZonePreviewStatePanel>({Ref<CObject>(cso)});
}

void PersonalZonePreviewUIAbility::OnCloseUI() {
    if (!IsCanClick) return;
    const auto params = FastPersonalZone(cso).PersonalZoneModuleData()->Params();
    // True when the module was opened in state 0 with no gift or note to show and a camera type
    // other than 1. A missing id and an empty one count the same. Opening it with a noteId, for
    // example, makes this false, and closing then pops the whole module.
    const bool fromCard =
        params && params->state == 0 && (!params->giftId || params->giftId->empty()) &&
        (!params->noteId || params->noteId->empty()) && params->cameraFovType != 1;
    if (!fromCard) {
        ModuleMgr::PopModule();
        return;
    }
    SendUIMessage("ChangePersonalSpaceCameraFov", Json{{"cameraFovType", 0}});
    // The module stays open on this path, so the visitor's avatar has to be removed here before
    // the home state is requested.
    FastPersonalZone(cso).PersonalZoneAvatarAbility()->RemoveVisitorAvatar();
    FastPersonalZone(cso).PersonalZoneStateFlagData()->enterHomeState = true;
    ClickBackTrack();
}

void PersonalZonePreviewUIAbility::OnDecorationUI() {
    if (!IsCanClick) return;
    FastPersonalZone(cso).PersonalZoneStateFlagData()->enterEditState = true;
    ClickDecorateCardTrack();
}

void PersonalZonePreviewUIAbility::OnCapture() {
    if (!IsCanClick) return;
    FastPersonalZone(cso).PersonalZoneSnapshotMomentUIAbility()->OpenUI();
    ClickVisitorMomentCardTrack();
}

void PersonalZonePreviewUIAbility::OnShare(std::function<void(bool)> callBack) {
    // Refused, the share still answers: the page waits for it to give its buttons back.
    if (!IsCanClick) {
        if (callBack) callBack(false);
        return;
    }
    if (const auto share = FastPersonalZone(cso).PersonalZoneShareAbility()) {
        share->SendMsgToNative(std::move(callBack));
    } else if (callBack) {
        // A zone without a share ability answers with false too, for the same reason as a refused
        // click.
        callBack(false);
    }
    ClickShareCardTrack();
}

void PersonalZonePreviewUIAbility::OnShowTimeline(std::function<void()> callBack) {
    // Here callBack is not called when the click is refused or the zone has no timeline ability,
    // so a caller must not wait for it.
    if (!IsCanClick) return;
    if (const auto timeline = FastPersonalZone(cso).PersonalZoneGiftTimeLineAbility()) {
        timeline->ShowTimeLine(std::move(callBack));
    }
}

// Host pages

void PersonalZonePreviewUIAbility::OnOpenPageNote() {
    if (!IsCanClick) return;
    PushPage(HostRoute::kEditSpaceNotePage, {{"previousPage", ""}, {"userId", ZoneOwnerId(cso)}});
    ClickNoteCardTrack();
}

void PersonalZonePreviewUIAbility::OnOpenPageIm() {
    if (!IsCanClick) return;
    PushPage(HostRoute::kConversationPage, {{"previousPage", ""}, {"userid", ZoneOwnerId(cso)}});
    ClickIMCardTrack();
}

void PersonalZonePreviewUIAbility::OnOpenVisitorList() {
    if (!IsCanClick) return;
    PushPage(HostRoute::kVisitorHistoryPage, {{"space_id", ZoneOwnerId(cso)}});
}

void PersonalZonePreviewUIAbility::OnOpenNoteList(std::string noteId) {
    if (!IsCanClick) return;
    PushPage(HostRoute::kSpaceNoteHistoryPage,
             {{"noteId", noteId}, {"previousPage", ""}, {"userId", ZoneOwnerId(cso)}});
    if (IsOwnZone(cso)) {
        // Only the owner's zone drops the note from the room. If no object carries this content
        // id, the page opens all the same and nothing is removed.
        if (const auto note = cso->GetChildByKey<ContentIdComponent>(noteId)) {
            const auto room = note->Parent();
            if (const auto sync =
                    room ? room->GetAbility<PersonalZoneSpaceSyncAbilityComponent>() : nullptr) {
                // Sent while the note object still exists, because the call takes the object
                // itself; RemoveNoteObject then takes it out of the room.
                sync->SendRemoveFurniture(note);
            }
            RemoveNoteObject(noteId);
        }
    }
    if (const auto panel = Panel()) panel->SetPanelVisible(false);
}

Ref<AsyncService> PersonalZonePreviewUIAbility::TryToOpenNoteDetailPage(std::string noteId) {
    const auto spaceId = cso->GetContext<SpaceIdContext>();
    // Only the owner, with the room present, marks the note as read and removes its object. A
    // visitor just gets the details page and leaves the note where it is.
    if (spaceId && cso->GetChildByKey<SpaceIdDataComponent>(spaceId->SpaceId) && IsOwnZone(cso)) {
        if (const auto notes = PersonalZoneSpaceNoteAbility::OfZone(cso)) {
            notes->RequestNoteReaded(noteId);
        }
        RemoveNoteObject(noteId);
    }
    // The pending push is handed back so that the caller can follow when the host answers.
    return PushPage(HostRoute::kSpaceNoteDetailsPage, {{"previousPage", ""}, {"noteId", noteId}});
}

void PersonalZonePreviewUIAbility::OnActive(bool active) {
    const auto timeline = FastPersonalZone(cso).PersonalZoneGiftTimeLineData();
    // Going inactive, or having no timeline data, puts an empty connection in place of the old
    // one, so unread changes reach the panel only while the page is active.
    giftEffectUnRead_ =
        active && timeline
            ? timeline->OnDirty.Connect({this, &PersonalZonePreviewUIAbility::OnGiftEffectUnRead})
            : Connection();
}

void PersonalZonePreviewUIAbility::OnGiftEffectUnRead(const Ref<CSODirtyComponent<>>& component) {
    const auto timeline = component.As<PersonalZoneGiftTimeLineDataComponent>();
    // The timeline component turns dirty for other reasons too; only these two types refresh the
    // number on the gift button.
    if (!timeline || (timeline->DirtyType != EffectGiftTimelineDirtyType::ShowUnRead &&
                      timeline->DirtyType != EffectGiftTimelineDirtyType::Hiden)) {
        return;
    }
    if (const auto panel = Panel()) panel->SetEffectGiftBtn(timeline->unreadNum);
}

// Goes from the note's content id to its object id, which is what the furniture ability removes
// by. False means that the id was empty or that the note, its object id or the room was not found.
bool PersonalZonePreviewUIAbility::RemoveNoteObject(const std::string& noteId) const {
    const auto note = noteId.empty() ? nullptr : cso->GetChildByKey<ContentIdComponent>(noteId);
    const auto spaceId = cso->GetContext<SpaceIdContext>();
    const auto room =
        spaceId ? cso->GetChildByKey<SpaceIdDataComponent>(spaceId->SpaceId) : nullptr;
    const auto objectId = note ? note->GetComp<ObjectIdComponent>() : nullptr;
    if (!room || !objectId) return false;
    if (const auto furniture = room->GetAbility<SpaceFurnitureAbility>()) {
        furniture->FurnitureRemove(objectId->ObjId());
    }
    return true;
}

void PersonalZonePreviewUIAbility::ShowIntimacyDetail(std::string_view key) const {
    PushPage(HostRoute::kViewIntimacyInfo, {{"rightsKey", key}, {"userid", ZoneOwnerId(cso)}});
}

// The online list

void PersonalZonePreviewUIAbility::TryToShowOnlineUserList() {
    const auto spaceId = cso->GetContext<SpaceIdContext>();
    const auto reply = HttpRequest::HttpGetRequest(kOnlineListPath,
                                                   {{"space_id", spaceId ? spaceId->SpaceId : ""}});
    // A failed call is dropped without a word.
    reply->AddCallback({this, [this](const Json& result) { OnOnlineList(result); }});
}

void PersonalZonePreviewUIAbility::OnOnlineList(const Json& result) {
    // The answer may come after the zone is gone or has left the preview state, and the list must
    // not show up over another state.
    if (!cso || cso->Destroying() || !cso->IsInState<PersonalZonePreviewState>()) return;
    if (const auto panel = Panel(); panel && panel->IsNoteListVisible) return;
    // The list goes back to the host as it came, unknown keys and all, with "selected" set.
    Json list =
        result.is_string() ? Json::parse(result.get<std::string>(), nullptr, false) : result;
    // A reply given as text is parsed with exceptions off. Broken JSON then yields a discarded
    // value, which is not an object and ends here.
    if (!list.is_object()) return;
    const std::string visitor = FirstVisitorUserId();
    std::size_t count = 0;
    if (Json& entries = list["online_list"]; entries.is_array()) {
        for (Json& entry : entries) {
            if (!entry.is_object()) continue;
            const Json& userId = Member(entry, "userid");
            // The server's id may be a string or an integer. The number 42 is dumped as the text
            // 42, so both forms compare with the visitor's id.
            const std::string id = userId.is_string()           ? userId.get<std::string>()
                                   : userId.is_number_integer() ? userId.dump()
                                                                : std::string();
            // The check for an empty id matters when no visitor is present: FirstVisitorUserId
            // then returns an empty string, which an entry without an id would otherwise match.
            entry["selected"] = !id.empty() && id == visitor ? 1 : 0;
            ++count;
        }
    } else {
        // Reading a missing key with the index operator adds it as null, so it is taken out again.
        // The count stays 0 and the method returns below.
        list.erase("online_list");
    }
    if (count == 0) return;
    SendUIMessage("onlineListShow", list);
    // Set only once a list has been sent to the host; ExposePage reports it as friend_num.
    onlineListCount_ = static_cast<int>(count);
}

void PersonalZonePreviewUIAbility::TryToHideOnlineUserList() const {
    SendUIMessage("onlineListFold");
    SendUIMessage("onlineListHid");
}

// Collects everyone but the viewer, with space user ids turned back into real ones so that they
// compare with MyUserId. In one's own zone these are the visitors; in someone else's zone the
// owner's avatar is in the list as well.
std::vector<std::string> PersonalZonePreviewUIAbility::VisitorUserIds() const {
    std::vector<std::string> visitors;
    const std::string& me = DataCenter::Instance()->MyUserId;
    for (const auto& avatar : cso->GetCollection<AvatarUserIdComponent>()->ObjectList()) {
        if (avatar->Destroyed()) continue;
        std::string id =
            AvatarHelper::SpaceUid2RealUid(FastAvatar(avatar).AvatarUserId()->UserId());
        if (id != me) visitors.push_back(std::move(id));
    }
    return visitors;
}

// The last in collection order, where FirstVisitorUserId takes the first: for the ids a and b this
// gives b and the other gives a. With one visitor they agree.
std::string PersonalZonePreviewUIAbility::VisitorUserId() const {
    const auto visitors = VisitorUserIds();
    return visitors.empty() ? "" : visitors.back();
}

std::string PersonalZonePreviewUIAbility::FirstVisitorUserId() const {
    const auto visitors = VisitorUserIds();
    return visitors.empty() ? "" : visitors.front();
}

// Analytics

bool PersonalZonePreviewUIAbility::ByOwner(Track::Builder& builder) const {
    // Sets the page name by whose zone it is, and adds the lounge id only for someone else's. On
    // false the builder has no page, so callers must not send it.
    const auto spaceId = cso->GetContext<SpaceIdContext>();
    if (!spaceId) return false;
    if (DataCenter::Instance()->IsMe(spaceId->SpaceId)) {
        builder.SetPage("PageMyLounge");
    } else {
        builder.SetPage("PageLounge").SetLounge_id(spaceId->SpaceId);
    }
    return true;
}

void PersonalZonePreviewUIAbility::ExposePage(const Json& remark) const {
    Track::Builder builder;
    if (!ByOwner(builder)) return;
    builder.SetParam("friend_num", onlineListCount_).SetParam("remark", remark);
    Track::ExposePage(builder);
}

void PersonalZonePreviewUIAbility::PageTimeTrack(double time) const {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // times.
    if (!(time > 0)) return;
    Track::Builder builder;
    if (!ByOwner(builder)) return;
    // The cast cuts off the fraction, so 12.9 is reported as 12.
    Track::PageTime(builder.SetDurationTime(static_cast<std::int64_t>(time)));
}

void PersonalZonePreviewUIAbility::ClickBackTrack() const {
    Track::Builder builder;
    if (!ByOwner(builder)) return;
    Track::ClickWidget(builder.SetCard("goBack_card"));
}

void PersonalZonePreviewUIAbility::ViewDecorateCardTrack() const {
    const int progress = NewUserProgress();
    // Only guide steps 1 and 2 show a bubble: step 1 reports goDecorate_card and step 2
    // avatar_card. At any other step there is nothing to report.
    if (progress != 1 && progress != 2) return;
    Track::ViewWidget(
        MyLounge(progress == 2 ? "avatar_card" : "goDecorate_card").SetStateId("has_bubble"));
}

void PersonalZonePreviewUIAbility::ClickDecorateCardTrack() const {
    // The click is reported at every step, with has_bubble at step 1 and normal at the others,
    // step 2 included.
    Track::ClickWidget(
        MyLounge("goDecorate_card").SetStateId(NewUserProgress() == 1 ? "has_bubble" : "normal"));
}

void PersonalZonePreviewUIAbility::ClickShareCardTrack() const {
    Track::ClickWidget(MyLounge("share_card"));
}

void PersonalZonePreviewUIAbility::ClickPostNoteCardTrack(std::string_view action) const {
    Track::ClickWidget(MyLounge("postNote_card").SetActionID(action));
}

void PersonalZonePreviewUIAbility::ClickVisitHistoryCardTrack(std::string_view status) const {
    Track::ClickWidget(MyLounge("visitHistory_card").SetParam("status_id", status));
}

void PersonalZonePreviewUIAbility::MomentTrack(std::string_view card) const {
    Track::Builder builder;
    if (!ByOwner(builder)) return;
    builder.SetCard(card);
    // The visitor's id is added only in the viewer's own zone, where the other avatars are guests;
    // elsewhere the owner could be among them.
    if (IsOwnZone(cso)) builder.SetParam("remark", VisitorUserId());
    Track::ClickWidget(builder);
}

void PersonalZonePreviewUIAbility::ClickVisitorMomentCardTrack() const {
    MomentTrack("visitorMoment_card");
}

void PersonalZonePreviewUIAbility::ClickCaptureSaveCardTrack() const {
    MomentTrack("visitorMomentSave_card");
}

void PersonalZonePreviewUIAbility::ClickCaptureShareCardTrack() const {
    MomentTrack("visitorMomentShare_card");
}

void PersonalZonePreviewUIAbility::ClickLiveHistoryCardTrack(std::string_view userId) const {
    Track::ClickWidget(MyLounge("liveVisitor_card").SetFriend_id(userId));
}

void PersonalZonePreviewUIAbility::ClickAvatarBubbleCardTrack() const {
    // The counterpart of the avatar_card view that ViewDecorateCardTrack reports, and limited to
    // the same step.
    if (NewUserProgress() != 2) return;
    Track::ClickWidget(MyLounge("avatar_card").SetStateId("has_bubble"));
}

// Unlike ByOwner, this names the page PageLounge whoever owns the zone, so it suits the cards
// shown to visitors.
void PersonalZonePreviewUIAbility::LoungeTrack(std::string_view card) const {
    const auto spaceId = cso->GetContext<SpaceIdContext>();
    if (!spaceId) return;
    Track::ClickWidget(
        Track::Builder().SetPage("PageLounge").SetCard(card).SetLounge_id(spaceId->SpaceId));
}

void PersonalZonePreviewUIAbility::ClickIMCardTrack() const {
    LoungeTrack("imChat_card");
}

void PersonalZonePreviewUIAbility::ClickGiftCardTrack() const {
    LoungeTrack("sendGift_card");
}

void PersonalZonePreviewUIAbility::ClickNoteCardTrack() const {
    LoungeTrack("postNote_card");
}

// The room's name and background

void PersonalZoneFacadeAbility::GetSpaceName(std::string targetSpaceId,
                                             std::function<void(std::string)> callBack) const {
    DataCenter::Instance()->GetUserInfos(
        {targetSpaceId},
        DataCenter::Answer<UserList>(
            [targetSpaceId, callBack = std::move(callBack)](const UserList& users, int) {
                // An answer without users ends here without calling back, so the caller must have
                // something to show until a name arrives.
                if (users.empty() || !callBack) return;
                const auto center = DataCenter::Instance();
                // The name that the viewer has noted for this user wins, and the user's own name
                // is the fallback. The space id serves as the user id in both lookups.
                std::string name = center->GetNoteName(targetSpaceId);
                if (name.empty()) name = center->GetUserName(targetSpaceId);
                callBack(std::move(name));
            }));
}

int PersonalZoneFacadeAbility::CheckBackGroundColor() const {
    const auto common = FastPersonalZone(cso).PersonalZoneCommonData();
    // Without a background the answer is 1, the same as for a bright colour.
    if (!common || !common->BackgroundModel) return 1;
    const ColorParam& color = common->BackgroundModel->ColorParam;
    // Weighs the channels by how bright they look; the weights add up to 1, so the result runs
    // from 0 for black to 1 for white. Pure red gives about 0.21 and returns 3, a middle grey of
    // 128 gives about 0.50 and returns 2, and white returns 1.
    const double luminance =
        0.2126 * (color.r / 255.0) + 0.7152 * (color.g / 255.0) + 0.0722 * (color.b / 255.0);
    if (luminance <= 0.25) return 3;
    if (luminance <= 0.55) return 2;
    return 1;
}

// Sharing

Task<> PersonalZoneShareAbility::SendMsgToNative(std::function<void(bool)> callback) {
    const auto share = MyApp::ShareAbility();
    // Stays false if there is no share ability or the share never reports back. As a local of the
    // coroutine it outlives the co_await, so the lambda may hold a reference to it during the
    // share.
    bool shared = false;
    if (share) {
        const auto cover = FastPersonalZone(cso).PersonalZoneCoverUrlData();
        co_await share->ShareHomePage(ZoneOwnerId(cso), cover ? cover->CoverUrl : "",
                                      Action<bool>([&shared](bool ok) { shared = ok; }));
    }
    // The app's share calls back only on success; the page needs the failures too.
    if (callback) callback(shared);
}

void PersonalZoneShareAbility::AddXEvent(NotificationType notificationType,
                                         const EventHandler& callback) const {
    // The enumerator's name is the event name that the host uses, so renaming an enumerator
    // changes which event is heard.
    NativeManager::AddNativeEvent(EnumName(notificationType), callback);
}

void PersonalZoneShareAbility::RemoveXEvent(NotificationType notificationType,
                                            const EventHandler& callback) const {
    // Needs the same type and callback that were given to AddXEvent, since these two are all that
    // identifies the subscription.
    NativeManager::RemoveNativeEvent(EnumName(notificationType), callback);
}

// A room's notes

Ref<new_content_info> PersonalZoneSpaceNoteDataComponent::DequeueUnreadNote() {
    if (UnreadNotes.empty()) return nullptr;
    // The reference is copied before the erase, which keeps the note alive for the caller. Notes
    // leave from the front, in list order, and an empty list gives null.
    Ref<new_content_info> first = UnreadNotes.front();
    UnreadNotes.erase(UnreadNotes.begin());
    return first;
}

void PersonalZoneSpaceNoteDataComponent::AddNote(const Ref<CObject>& note) {
    if (std::ranges::find(localNoteList_, note) == localNoteList_.end()) {
        localNoteList_.push_back(note);
    }
    // Listeners are told even when the note was already in the list, so adding it again works as a
    // refresh.
    ForceDirty();
}

void PersonalZoneSpaceNoteDataComponent::RemoveNote(const Ref<CObject>& note) {
    const auto found = std::ranges::find(localNoteList_, note);
    // A note that is not in the list changes nothing and sends no notice, unlike a repeated
    // AddNote.
    if (found == localNoteList_.end()) return;
    localNoteList_.erase(found);
    ForceDirty();
}

void PersonalZoneSpaceNoteDataComponent::ClearNotes() {
    // Empties only the list of note objects; UnreadNotes keeps its entries. Listeners are told
    // even if the list was already empty.
    localNoteList_.clear();
    ForceDirty();
}

}  // namespace diorama
