/*
 * Hangs, queues and takes down a room's notes and keeps them in step with the server's feed.
 * Posting and loading both hang notes through CreateNote, which enters them in the room's note
 * data. A load goes from LoadNotesRoutine through RequestNoteData to PlaceNotes; records that find
 * no place wait in UnreadNotes, from which SupplyUnreadNotes hangs one per call. RequestNoteData
 * moves the feed's cursor and ClearNotes resets it. After each wait the coroutines check for
 * cancellation or a room being destroyed before they go on.
 */
#include "features/zone/notes/note_ability.h"

#include "base/log.h"
#include "base/outside_text.h"
#include "base/text.h"
#include "bridge/async_service.h"
#include "bridge/business_track_helper.h"
#include "bridge/host_names.h"
#include "bridge/http_request.h"
#include "bridge/native_manager.h"
#include "entity/entity.h"
#include "features/zone/components.h"
#include "features/zone/loading/room_faster.h"
#include "features/zone/visit/visit_page.h"
#include "kit/color_extension.h"
#include "services/data/data_center.h"
#include "services/root/im_ability.h"
#include "services/root/my_app.h"
#include "services/users/content_info.h"
#include "space/document/element_components.h"
#include "space/document/placement_components.h"
#include "space/document/space_contexts.h"
#include "space/elements/cso_faster.h"
#include "space/elements/furniture_builder.h"
#include "space/elements/furniture_move_tween_options.h"
#include "space/elements/gift_components.h"
#include "space/elements/gift_records.h"
#include "space/elements/prop_conf_component.h"
#include "space/elements/space_furniture_ability.h"
#include "space/grid/space_grid_ability.h"

namespace diorama {
namespace {

constexpr int kPublishInSpace = 2;
constexpr int kNoteFeed = 3;

std::string ObjectIdOf(const Ref<CObject>& obj) {
    const auto id = obj->GetComp<ObjectIdComponent>();
    return id ? id->ObjId() : std::string();
}

/// A snapshot of the room's notes, since taking one down changes the set.
std::vector<Ref<CObject>> NotesOf(const Ref<CObject>& room) {
    std::vector<Ref<CObject>> notes;
    for (const auto& child : room->GetCollection<PropConfComponent>()->ObjectList()) {
        const auto prop = child->GetComp<PropConfComponent>();
        if (!child->Destroying() && prop && prop->IsNote()) notes.push_back(child);
    }
    return notes;
}

/// "has_more" comes as a number, or from some servers as a bool.
bool HasMoreOf(const Json& reply) {
    // Only true or a number equal to 1 means more. A missing field, a 2 or the string "1" all
    // count as the end of the feed, so an odd reply stops the loading.
    const auto found = reply.find("has_more");
    if (found == reply.end()) return false;
    if (found->is_boolean()) return found->get<bool>();
    return found->is_number() && found->get<double>() == 1;
}

}  // namespace

Ref<PersonalZoneSpaceNoteAbility> PersonalZoneSpaceNoteAbility::OfZone(const Ref<CObject>& zone) {
    const auto spaceId = zone ? zone->GetContext<SpaceIdContext>() : nullptr;
    const auto room =
        spaceId ? zone->GetChildByKey<SpaceIdDataComponent>(spaceId->SpaceId) : nullptr;
    if (!room || room->Destroying()) return nullptr;
    return room->GetAbility<PersonalZoneSpaceNoteAbility>();
}

void PersonalZoneSpaceNoteAbility::OnStart() {
    // A component that is already there is kept, with its queue and cursor. The other methods use
    // this pointer without a check, so they need the start to have run.
    noteDataComp_ = cso->GetOrAddComp<PersonalZoneSpaceNoteDataComponent>();
}

const std::vector<Ref<new_content_info>>& PersonalZoneSpaceNoteAbility::UnreadNotes() const {
    return noteDataComp_->UnreadNotes;
}

std::string PersonalZoneSpaceNoteAbility::SpaceId() const {
    const auto id = FastPersonalZoneSpace(cso).SpaceIdData();
    return id ? id->SpaceId() : std::string();
}

bool PersonalZoneSpaceNoteAbility::HasNote(const std::string& contentId) const {
    // An empty id never counts as hung, so records without an id are not skipped as duplicates.
    return !contentId.empty() && cso->GetChildByKey<ContentIdComponent>(contentId);
}

void PersonalZoneSpaceNoteAbility::RemoveFurniture(const Ref<CObject>& note) const {
    // Null and notes already being destroyed are ignored, which lets callers pass the result of a
    // lookup or a lock as it is. The note leaves the note data first, then the furniture goes by
    // its object id.
    if (!note || note->Destroying()) return;
    noteDataComp_->RemoveNote(note);
    if (const auto furniture = cso->GetAbility<SpaceFurnitureAbility>()) {
        furniture->FurnitureRemove(ObjectIdOf(note));
    }
}

// What the note collided with does not matter: any collision reported here takes the note down.
void PersonalZoneSpaceNoteAbility::OnNoteCollision(const Ref<CObject>& note, const Ref<CObject>&) {
    RemoveFurniture(note);
}

Ref<CObject> PersonalZoneSpaceNoteAbility::CreateNote(std::string_view colorStr) {
    const auto furniture = cso->GetAbility<SpaceFurnitureAbility>();
    if (!furniture) return nullptr;
    // The collision callback is bound as the furniture is added. A null result means that no note
    // was hung, and PlaceNotes and SupplyUnreadNotes then queue the record.
    const auto note = furniture->AddFurnitureWithEventColider<FurnitureBuilder>(
        NoteAssetId, {this, &PersonalZoneSpaceNoteAbility::OnNoteCollision});
    if (!note) return nullptr;
    note->GetOrAddComp<ColorParamComponent>()->SetColorParam(
        ColorParam::From(ColorExtension::HtmlStringToColor(colorStr)));
    note->GetOrAddComp<OwnerUidComponent>()->SetUserId(DataCenter::Instance()->MyUserId);
    noteDataComp_->AddNote(note);
    return note;
}

void PersonalZoneSpaceNoteAbility::DropIn(const Ref<CObject>& note, const std::string& contentId) {
    // This component is the key by which HasNote and RemoveNote find a note; one hung without it
    // cannot be found by id.
    if (!contentId.empty()) note->AddComp<ContentIdComponent>(contentId);
    const auto tween = note->GetOrAddComp<FurnitureMoveTweenOptions>();
    tween->SetWithTween(true);
    tween->SetTweenType(FurnitureMoveTweenType::Note);
    // The note already stands at its place, so its placement is marked dirty by force, and only
    // after the tween options are set.
    if (const auto placement = note->GetComp<SpacePlacementComponent>()) placement->ForceDirty();
}

// Posting

void PersonalZoneSpaceNoteAbility::SendNote(std::string content, std::string colorStr) {
    // The limit counts characters, not bytes: 200 Han characters take 600 bytes in UTF-8 and pass,
    // while 201 are refused. The check stands outside the coroutine, so the exception goes
    // straight to the caller, before a note is hung or posted.
    if (CountTextElements(content, kMaxNoteCharacters) > kMaxNoteCharacters) {
        throw ServiceException(ErrorCode::PaseError,
                               fmt::format("A note of {} bytes was refused: it has more than the "
                                           "{} characters that a note may have",
                                           content.size(), kMaxNoteCharacters),
                               "");
    }
    SendNoteRoutine(std::move(content), std::move(colorStr));
}

Task<> PersonalZoneSpaceNoteAbility::SendNoteRoutine(std::string content, std::string colorStr) {
    // It may be taken down by a collision before the answer comes.
    const Weak<CObject> placed = CreateNote(colorStr);
    const std::string spaceId = SpaceId();
    // A whole record, with all that a note does not set at its default.
    const auto body = New<new_content_info>();
    body->text = content;
    body->content_type = ContentTypeEnum::OnlyText;
    body->publish_scene = kPublishInSpace;
    body->bg_color = colorStr;
    body->space_id = spaceId;
    const auto reply = co_await AttachTaskToComp(
        WhenDone(HttpRequest::HttpPostRequest(PubNoteUrl, ToJson(*body))));
    if (IsCanceled() || !reply || cso->Destroying()) co_return;
    // An answer that does not read as a PubNoteResponse counts as a refusal: the toast shows, and
    // the note hung in advance is taken down if it still exists.
    const auto response = reply->TryResultAs<PubNoteResponse>();
    if (!response) {
        NativeManager::SendNativeService(HostApi::ToastService::kShowToast,
                                         {{"showText", kSendFailedToast}});
        if (const auto note = placed.Lock()) RemoveFurniture(note);
        co_return;
    }
    // A reply without an id gives an empty string; DropIn then adds no id component but still
    // starts the tween.
    const std::string noteId = response->noteId.value_or("");
    if (const auto zone = cso->Parent()) {
        if (const auto record = zone->GetComp<PersonalZoneBehaviorRecordDataComponent>()) {
            record->SetValue(PersonalZoneBehaviorRecord::Note);
        }
    }
    NativeManager::SendNativeEvent(HostEvent::kSpaceNoteEditCloseUnity2NaNotification,
                                   {{"userId", spaceId}});
    // The length in "remark" is in UTF-16 units, unlike the limit in SendNote: one emoji outside
    // the basic plane counts 2 here.
    BusinessTrackHelper::Builder track;
    track.SetPage("PageLounge")
        .SetCard("postNoteSend_card")
        .SetParam("lounge_id", spaceId)
        .SetParam("remark", static_cast<std::int32_t>(Utf16Length(content)))
        .SetParam("content_id", noteId);
    BusinessTrackHelper::ClickWidget(track);
    // The note may be gone by now; the private message below is sent either way.
    if (const auto note = placed.Lock(); note && !note->Destroying()) DropIn(note, noteId);
    if (const auto im = MyApp::IMAbility()) {
        im->SendPrivateMsg(NoteContent(noteId, content, spaceId));
    }
}

// Loading

void PersonalZoneSpaceNoteAbility::LoadNotes(bool firstPage) {
    LoadNotesRoutine(firstPage);
}

Task<> PersonalZoneSpaceNoteAbility::LoadNotesRoutine(bool firstPage) {
    // The cursor has to be reset before the first request, which would otherwise carry on after
    // the last page read.
    if (firstPage) ClearNotes();
    for (int requests = 0;;) {
        auto page = co_await AttachTaskToComp(RequestNoteData());
        if (IsCanceled() || !page) co_return;
        const bool queued = PlaceNotes(*page);
        // Stops once a note found no place, the feed ended or the tenth page was read. With 45
        // records to a page, one load asks for at most 450. A page of notes that all hang already
        // queues nothing, so the next one is fetched.
        if (queued || !noteDataComp_->HasMore || ++requests >= kMaxRequests) co_return;
    }
}

bool PersonalZoneSpaceNoteAbility::PlaceNotes(const std::vector<Ref<new_content_info>>& page) {
    // Of five new records where the third finds no place, the first two hang, the third to fifth
    // are queued in that order, and the result is true.
    bool queued = false;
    for (const auto& record : page) {
        if (!record || HasNote(record->content_id)) continue;
        // Every note takes the same place, so once one finds none, none after it will.
        if (queued) {
            noteDataComp_->UnreadNotes.push_back(record);
            continue;
        }
        if (const auto note = CreateNote(record->bg_color)) {
            // Loaded notes get their id directly and not through DropIn, so no tween is set for
            // them here.
            if (!record->content_id.empty()) note->AddComp<ContentIdComponent>(record->content_id);
        } else {
            noteDataComp_->UnreadNotes.push_back(record);
            queued = true;
        }
    }
    return queued;
}

Task<std::optional<std::vector<Ref<new_content_info>>>>
PersonalZoneSpaceNoteAbility::RequestNoteData() {
    const auto reply = co_await HttpRequest::HttpPostRequest(
        NoteListUrl, Json{{"target_userid", SpaceId()},
                          {"last_id", noteDataComp_->LastContentId},
                          {"page_size", kPageSize},
                          {"unread", 1},
                          {"feed_type", kNoteFeed}});
    if (cso->Destroying() || !reply->IsValid()) co_return std::nullopt;
    const Json& result = reply->Result();
    // The result may be JSON itself or a string that holds JSON. Parsing with exceptions off turns
    // bad text into a discarded value, which the object check below rejects.
    const Json parsed =
        result.is_string() ? Json::parse(result.get<std::string>(), nullptr, false) : result;
    if (!parsed.is_object()) co_return std::nullopt;
    std::vector<Ref<new_content_info>> records;
    std::string lastId;
    try {
        // Missing or null records make an empty page, not a failure, so the cursor still moves on.
        if (const auto found = parsed.find("records"); found != parsed.end() && !found->is_null()) {
            records = FromJson<std::vector<Ref<new_content_info>>>(*found);
        }
        // A numeric cursor is kept as its text, 123 as "123"; without the field the cursor becomes
        // empty.
        if (const auto found = parsed.find("last_id"); found != parsed.end()) {
            lastId = found->is_string() ? found->get<std::string>() : found->dump();
        }
    } catch (const std::exception& error) {
        Log::Warning("A page of notes cannot be read: {}", error.what());
        co_return std::nullopt;
    }
    // Written only after the whole page has been read, so that a page that fails can be asked for
    // again from the same cursor.
    noteDataComp_->LastContentId = std::move(lastId);
    noteDataComp_->HasMore = HasMoreOf(parsed);
    co_return records;
}

void PersonalZoneSpaceNoteAbility::SupplyUnreadNotes() {
    SupplyUnreadNotesRoutine();
}

Task<> PersonalZoneSpaceNoteAbility::SupplyUnreadNotesRoutine() {
    // A reference, since the refill and the reinsertion below must change the component's own
    // queue.
    auto& queue = noteDataComp_->UnreadNotes;
    if (queue.empty()) {
        if (!noteDataComp_->HasMore) co_return;
        auto page = co_await AttachTaskToComp(RequestNoteData());
        if (IsCanceled() || !page) co_return;
        // The whole page joins the queue, though this call hangs only its first record; the rest
        // wait for later calls.
        for (auto& record : *page) {
            if (record && !HasNote(record->content_id)) queue.push_back(record);
        }
    }
    const auto record = noteDataComp_->DequeueUnreadNote();
    if (!record) co_return;
    if (const auto note = CreateNote(record->bg_color)) {
        DropIn(note, record->content_id);
    } else {
        // Back to the front, so the order holds: with A and B waiting and no place for A, the
        // queue is A, B again.
        queue.insert(queue.begin(), record);
    }
}

// Reading and taking down

void PersonalZoneSpaceNoteAbility::RequestNoteReaded(std::string noteId) const {
    // The server takes a list of ids, so the single id goes as an array of one.
    HttpRequest::HttpPostRequest(NoteReadedUrl,
                                 Json{{"content_id_list", Json::array({std::move(noteId)})}});
}

void PersonalZoneSpaceNoteAbility::RemoveNote(std::string_view noteId) {
    if (noteId.empty()) return;
    // An unknown id gives null, which RemoveFurniture ignores.
    RemoveFurniture(cso->GetChildByKey<ContentIdComponent>(std::string(noteId)));
}

void PersonalZoneSpaceNoteAbility::RemoveAll() {
    for (const auto& note : NotesOf(cso)) RemoveFurniture(note);
    noteDataComp_->ClearNotes();
}

void PersonalZoneSpaceNoteAbility::RemoveAllLocalNotes() {
    const auto colliders = cso->GetComp<SpaceLocalColiderDataComponent>();
    if (colliders) {
        // A copy, because removing furniture may change the collider list during the loop.
        const std::vector<Ref<CObject>> local = colliders->Coliders();
        for (const auto& obj : local) {
            const auto prop = FastFurniture(obj).PropConf();
            if (prop && prop->IsNote()) RemoveFurniture(obj);
        }
    }
    // Runs even when the room has no collider component, so the note data is reset in either case.
    noteDataComp_->ClearNotes();
}

void PersonalZoneSpaceNoteAbility::ClearNotes() {
    RemoveAllLocalNotes();
    noteDataComp_->UnreadNotes.clear();
    // Set to true so that the next load or supply asks the server at all: with false and an empty
    // queue, SupplyUnreadNotes returns without a request. The empty cursor stands for the first
    // page.
    noteDataComp_->HasMore = true;
    noteDataComp_->LastContentId.clear();
}

}  // namespace diorama
