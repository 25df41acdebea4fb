/*
 * Routes host notifications and two in-process messages to the parts of a zone that they concern,
 * for as long as the ability is active. The post handlers turn the event body into a post and pick
 * a target by its publish scene: the space audio, the praise boards or the photo walls. Targets
 * are looked up afresh at each event by walking the zone's collections past destroyed objects, so
 * no handler keeps a wall, a board or a room between events. The one state held is the list of
 * connections, which activation fills and deactivation empties.
 */
#include "features/zone/states/event_ability.h"

#include <string>
#include <vector>

#include "bridge/host_names.h"
#include "bridge/native_manager.h"
#include "catalog/pavra_schema.pb.h"
#include "entity/ui/cso_ui.h"
#include "features/zone/components.h"
#include "features/zone/loading/room_faster.h"
#include "features/zone/loading/zone_faster.h"
#include "features/zone/notes/note_ability.h"
#include "features/zone/states/check_state_ability.h"
#include "features/zone/visit/visit_page_panels.h"
#include "kit/messenger.h"
#include "kit/msg_type.h"
#include "services/root/my_app.h"
#include "services/users/content_info.h"
#include "services/users/user_info.h"
#include "space/document/element_components.h"
#include "space/document/space_contexts.h"
#include "space/document/space_evt.h"
#include "space/elements/container_components.h"
#include "space/elements/cso_faster.h"
#include "space/elements/space_audio_ability.h"
#include "space/elements/space_container_ability.h"
#include "space/elements/wall_ornament_abilities.h"
#include "space/elements/wall_ornament_builder.h"
#include "space/interaction/avatar_components.h"
#include "space/interaction/avatar_faster.h"
#include "space/interaction/avatar_helper.h"

namespace diorama {

namespace {

/// The publish scene of a post: where it goes up.
enum class PublishScene { PhotoWall = 1, KuaKua = 3, MusicWall = 4 };

/// The post that an event is about, or null for a body that holds none.
Ref<new_content_info> ContentOf(const Json& body) {
    // A body that is not a JSON object, such as null or a string, gives null, which the callers
    // take as the sign to do nothing.
    return body.is_object() ? FromJson<Ref<new_content_info>>(body) : nullptr;
}

/// Calls `visit` with each live photo wall under `zone` that holds posts: its space id (null when
/// it has none) and its posts.
template <class Visit>
void ForEachPhotoWall(const Ref<CObject>& zone, Visit visit) {
    for (const auto& wall : zone->GetCollection<ContainerTypeDataComponent>()->ObjectList()) {
        // The destroyed test comes first, so the type component of a destroyed wall is not read.
        if (wall->Destroyed() || wall->GetComp<ContainerTypeDataComponent>()->Value() !=
                                     ::Asset::ContainerWallType_PhotoWall) {
            continue;
        }
        const auto feed = wall->GetComp<FeedContentInfoComponent>();
        // A wall without a feed component is passed over, which lets `visit` take the feed by
        // reference.
        if (!feed) continue;
        const auto spaceId = wall->GetContext<SpaceIdContext>();
        // The pointer reaches into the wall's context, so `visit` may read it during the call but
        // should not keep it.
        visit(spaceId ? &spaceId->SpaceId : nullptr, *feed);
    }
}

}  // namespace

void PersonalZoneEventAbility::OnActive(bool active) {
    // Closing the note history and closing the note editor share one handler; the details page has
    // its own, which does more.
    const std::pair<std::string_view, EventHandler> hostEvents[] = {
        {HostEvent::kContentPublishNotification,
         {this, &PersonalZoneEventAbility::OnContentPublish}},
        {HostEvent::kContentDeleteNotification, {this, &PersonalZoneEventAbility::OnContentDelete}},
        {HostEvent::kContentTopNotification, {this, &PersonalZoneEventAbility::OnContentTop}},
        {HostEvent::kUpdateMusicNotification, {this, &PersonalZoneEventAbility::OnUpdateMusic}},
        {HostEvent::kSpaceNoteHistoryCloseNotification,
         {this, &PersonalZoneEventAbility::OnNotePageClose}},
        {HostEvent::kSpaceNoteEditCloseNotification,
         {this, &PersonalZoneEventAbility::OnNotePageClose}},
        {HostEvent::kSpaceNoteDetailsCloseNotification,
         {this, &PersonalZoneEventAbility::OnNoteDetailsClose}},
        {HostEvent::kSpaceGiftDetailCloseNotification,
         {this, &PersonalZoneEventAbility::OnGiftDetailClose}},
    };
    // The old connections go in either case: a repeated activation starts from an empty list
    // instead of adding a second set of handlers, and a deactivation needs nothing further.
    listening_.clear();
    if (!active) return;
    for (const auto& [name, handler] : hostEvents) {
        listening_.push_back(NativeManager::ConnectNativeEvent(name, handler));
    }
    // These two come from the app's own messenger rather than the host, but share the list so that
    // one clear covers both kinds.
    listening_.push_back(Messenger::Connect<>(CSOSpaceEvt::ModuleVisible,
                                              {this, &PersonalZoneEventAbility::OnModuleVisible}));
    listening_.push_back(Messenger::Connect<Ref<asset_user_info>>(
        MsgType::DC_UpdateFriend, {this, &PersonalZoneEventAbility::OnUpdateFriend}));
}

void PersonalZoneEventAbility::OnContentPublish(const Json& body) {
    const auto info = ContentOf(body);
    if (!info) return;
    // A scene without an enumerator, such as 2, falls to the default case and is ignored.
    switch (static_cast<PublishScene>(info->publish_scene)) {
        case PublishScene::MusicWall:
            if (const auto audio = MyApp::GetAbility<SpaceAudioAbilityComponent>()) {
                audio->OnAddMusicNotification(info);
            }
            break;
        case PublishScene::KuaKua:
            if (info->content_id.empty()) break;
            ReloadKuaKua();
            // A published praise is also entered in the zone's behaviour record; a deleted one
            // only reloads the boards.
            FastPersonalZone(cso).PersonalZoneBehaviorRecordData()->SetValue(
                PersonalZoneBehaviorRecord::KuaKua);
            break;
        case PublishScene::PhotoWall:
            // A post without a space id goes to each photo wall that has a feed. One with a space
            // id skips walls that have no space context as well as walls of other rooms.
            ForEachPhotoWall(cso, [&](const std::string* spaceId, FeedContentInfoComponent& feed) {
                // A post of another room stays off this room's walls.
                if (!info->space_id.empty() && (!spaceId || *spaceId != info->space_id)) return;
                const auto& list = feed.Value();
                // Pinned posts lead the list, so the first unpinned one marks where they end. With
                // `feed_top` values 1, 1, 0, 0 an unpinned post goes in at index 2 and a pinned
                // one at 0. A null entry counts as unpinned, and testing it first keeps it from
                // being dereferenced.
                const auto unpinned = std::ranges::find_if(
                    list,
                    [](const Ref<new_content_info>& item) { return !item || item->feed_top != 1; });
                // A wall of pinned posts alone, or of none, takes an unpinned post at its end.
                const auto index = info->feed_top == 1 ? 0 : std::distance(list.begin(), unpinned);
                feed.ContentInsert(info, static_cast<int>(index));
            });
            break;
        default: break;
    }
}

void PersonalZoneEventAbility::OnContentDelete(const Json& body) {
    const auto info = ContentOf(body);
    if (!info) return;
    switch (static_cast<PublishScene>(info->publish_scene)) {
        case PublishScene::MusicWall:
            if (const auto audio = MyApp::GetAbility<SpaceAudioAbilityComponent>()) {
                audio->OnDeleteMusicNotification(info->content_id, info->space_id);
            }
            break;
        case PublishScene::KuaKua:
            if (!info->content_id.empty()) ReloadKuaKua();
            break;
        case PublishScene::PhotoWall:
            ForEachPhotoWall(cso, [&](const std::string* spaceId, FeedContentInfoComponent& feed) {
                // The wall must have a space id and it must equal the post's, so the same content
                // id on another room's wall is left alone.
                if (spaceId && *spaceId == info->space_id) {
                    feed.ContentDeleted(info->content_id);
                }
            });
            break;
        default: break;
    }
    // The same event tells of a deleted note.
    if (const auto zoneSpace = cso->GetContext<SpaceIdContext>()) {
        if (const auto room = RoomOf(zoneSpace->SpaceId)) {
            if (const auto notes = room->GetAbility<PersonalZoneSpaceNoteAbility>()) {
                notes->RemoveNote(info->content_id);
            }
        }
    }
}

void PersonalZoneEventAbility::OnContentTop(const Json& body) {
    const auto info = ContentOf(body);
    if (!info || static_cast<PublishScene>(info->publish_scene) != PublishScene::PhotoWall) return;
    // The room comes from the post's own space id. A change of pinning is met by loading the
    // room's containers again, not by moving the post within a feed.
    if (const auto room = RoomOf(info->space_id)) {
        if (const auto containers = room->GetAbility<SpaceContainerAbility>()) {
            containers->LoadContainer(nullptr);
        }
    }
}

void PersonalZoneEventAbility::OnUpdateMusic(const Json& body) {
    if (!body.is_object()) return;
    const auto audio = MyApp::GetAbility<SpaceAudioAbilityComponent>();
    if (!audio) return;
    // This body is not a post: the two ids and the type are read straight from its top level.
    audio->UpdateMusic(FromJson<std::string>(Member(body, "content_id")),
                       FromJson<std::string>(Member(body, "space_id")),
                       FromJson<int>(Member(body, "type")));
}

void PersonalZoneEventAbility::OnNotePageClose(const Json&) {
    // Without an open visit page there is no panel to show, and the event has no effect.
    if (const auto panel = MyApp::UI()->GetFirst<PersonalZonePreviewStatePanel>()) {
        panel->SetPanelVisible(true);
    }
}

void PersonalZoneEventAbility::OnNoteDetailsClose(const Json& body) {
    // The page is shown first, so it comes back even when the zone has no space context and the
    // method stops below.
    OnNotePageClose(body);
    const auto zoneSpace = cso->GetContext<SpaceIdContext>();
    if (!zoneSpace) return;
    if (const auto room = RoomOf(zoneSpace->SpaceId)) {
        if (const auto notes = room->GetAbility<PersonalZoneSpaceNoteAbility>()) {
            notes->SupplyUnreadNotes();
        }
    }
}

void PersonalZoneEventAbility::OnGiftDetailClose(const Json& /*body*/) {
    if (const auto check = FastPersonalZone(cso).PersonalZoneCheckStateAbility()) {
        check->isOpenGiftDetail = false;
    }
}

void PersonalZoneEventAbility::ReloadKuaKua() const {
    // The loop does not stop at the first match, so each live praise board with the ability loads
    // its content again.
    for (const auto& board : cso->GetCollection<WallOrnamentTypeComponent>()->ObjectList()) {
        if (board->Destroyed() || FastWallOrnament(board).WallOrnamentType()->Value() !=
                                      ::Asset::WallOrnamentType_Kuakua) {
            continue;
        }
        if (const auto kuakua = FastWallOrnament(board).WallOrnamentKuaKuaAbility()) {
            kuakua->LoadContent();
        }
    }
}

Ref<CObject> PersonalZoneEventAbility::RoomOf(std::string_view spaceId) const {
    // A linear search in which the first live room with the id wins. Callers must expect null, for
    // instance when the room was destroyed before the event came.
    for (const auto& room : cso->GetCollection<SpaceIdDataComponent>()->ObjectList()) {
        if (!room->Destroyed() && FastPersonalZoneSpace(room).SpaceIdData()->SpaceId() == spaceId) {
            return room;
        }
    }
    return nullptr;
}

void PersonalZoneEventAbility::OnModuleVisible() {
    // The same check runs when the preview state becomes active, so a return to view is treated
    // like a fresh look at the zone.
    if (const auto checker = FastPersonalZone(cso).PersonalZoneCheckStateAbility())
        checker->CheckState();
}

void PersonalZoneEventAbility::OnUpdateFriend(Ref<asset_user_info> record) {
    // The user id sits in the nested `userinfos`, so a record without it cannot be matched to an
    // avatar.
    if (!record || !record->userinfos) return;
    const std::string& userId = record->userinfos->userid;
    for (const auto& avatar : cso->GetCollection<AvatarUserIdComponent>()->ObjectList()) {
        if (avatar->Destroyed()) continue;
        const auto& spaceUid = FastAvatar(avatar).AvatarUserId()->UserId();
        // Avatars carry a space uid while the record carries the real one, so the former is
        // converted before the two are compared. The search goes on after a match, and several
        // avatars of one user all get the record.
        if (AvatarHelper::SpaceUid2RealUid(spaceUid) != userId) continue;
        if (const auto info = FastAvatar(avatar).AvatarAssetUserInfo()) {
            info->SetDirtyValue(record);
        }
    }
}

}  // namespace diorama
