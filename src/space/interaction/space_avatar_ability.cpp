/*
 * Brings a room's avatars into being and takes them out again, with user records fetched from the
 * data center in between. The entity is built first and, where it takes cells, placed on the grid;
 * then a request goes out, and its answer either stores the record and raises the load flag, or
 * marks the avatar complete without an actor. Answers may come late, so the callbacks hold the
 * room or the avatar weakly and drop the answer if it is gone or being destroyed. Removal releases
 * seats, then cells, then the entity.
 */
#include "space/interaction/space_avatar_ability.h"

#include <unordered_map>

#include "bridge/business_track_helper.h"
#include "entity/cso.h"
#include "services/data/data_center.h"
#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "space/document/placement_components.h"
#include "space/elements/avatar_interact_component.h"
#include "space/elements/cso_faster.h"
#include "space/grid/space_grid_ability.h"
#include "space/interaction/avatar_builder.h"
#include "space/interaction/avatar_components.h"
#include "space/interaction/avatar_faster.h"
#include "space/interaction/avatar_helper.h"
#include "space/interaction/space_avatar_interact_ability.h"

namespace diorama {
namespace {

// The record is stored before the flag goes up, because the flag sets the view loading and the
// view dresses the actor from the record.
void StartAvatar(const Ref<CObject>& avatar, const Ref<asset_user_info>& record) {
    if (const auto info = FastAvatar(avatar).AvatarAssetUserInfo()) info->SetValue(record);
    if (const auto flag = FastAvatar(avatar).AvatarStartLoadFlag()) flag->SetValue(true);
}

/// An avatar without a record never shows; the room must not wait for it.
void GiveUp(const Ref<CObject>& avatar) {
    if (const auto flag = FastAvatar(avatar).CreateComplete()) flag->SetValue(true);
}

// Indexes an answer by user id, so that its order does not matter. Null records are skipped, and
// of two records with one id the first stays, since emplace does not overwrite.
std::unordered_map<std::string, Ref<asset_user_info>> ByUser(const UserList& records) {
    std::unordered_map<std::string, Ref<asset_user_info>> users;
    for (const auto& record : records) {
        if (record) users.emplace(record->UserId(), record);
    }
    return users;
}

}  // namespace

std::string SpaceAvatarAbility::SpaceId() const {
    const auto id = cso->GetComp<SpaceIdDataComponent>();
    return id ? id->SpaceId() : std::string();
}

// Returns a snapshot without the entities being destroyed, so callers may change the room while
// they walk it.
std::vector<Ref<CObject>> SpaceAvatarAbility::Avatars() const {
    std::vector<Ref<CObject>> avatars;
    for (const auto& avatar : cso->GetCollection<SpaceCSOAvatarComponent>()->ObjectList()) {
        if (!avatar->Destroying()) avatars.push_back(avatar);
    }
    return avatars;
}

Ref<CObject> SpaceAvatarAbility::CreateAvatar(const Ref<SpaceAvatarModel>& avatarModel,
                                              const Ref<CObject>& parent,
                                              bool isEventColider) const {
    const auto avatar = CSO::CreateWithParent<AvatarBuilder>(parent, "", {avatarModel});
    // Without a grid the avatar is still built and returned, just not placed.
    const auto grid = cso->GetAbility<SpaceGridAbility>();
    if (!grid) return avatar;
    if (isEventColider) {
        // The flag is set before the grid registers the avatar for collision events. This branch
        // is tested first, so it also takes an event collider that is seated.
        const auto placement = avatar->GetOrAddComp<SpacePlacementComponent>();
        placement->SetIsEventColider(true);
        grid->GetSpace(avatar)->AddColisionEvent(avatar);
    } else if (!IsSeatedAvatar(avatar)) {
        grid->GetSpace(avatar)->Add(avatar);
    }
    return avatar;
}

void SpaceAvatarAbility::CreateAvatar(const std::string& userId,
                                      std::function<void(const Ref<CObject>&)> callBack) const {
    // The new avatar reaches the caller through `callBack` alone, and so only if a record comes.
    const auto model = New<SpaceAvatarModel>();
    model->UserId = userId;
    LoadAvatar(model, std::move(callBack), false);
}

void SpaceAvatarAbility::LoadAvatars(const ModelList<SpaceAvatarModel>& avatarList) {
    DataCenter::Ids ids;
    for (const auto& model : avatarList) {
        if (model) ids.push_back(model->UserId.value_or(""));
    }
    // All avatars exist before the request goes out, since the answer is matched against those
    // found in the room when it arrives.
    for (const auto& model : avatarList) {
        if (model) CreateAvatar(model, cso, false);
    }
    const Weak<CObject> room = cso;
    const Ref<SpaceAvatarAbility> self = this;
    DataCenter::Instance()->GetUserInfos(ids, [room, self](const UserList& records, int) {
        const auto alive = room.Lock();
        if (!alive || alive->Destroying()) return;
        const auto users = ByUser(records);
        std::string missing;
        for (const auto& avatar : self->Avatars()) {
            const auto userId = AvatarHelper::GetSpaceAvatarUid(avatar);
            if (const auto found = users.find(userId); found != users.end()) {
                StartAvatar(avatar, found->second);
            } else if (!FastAvatar(avatar).AvatarAssetUserInfo()->AssetUserInfo()) {
                // With users 7 and 9 absent from an answer that has other records, the remark ends
                // in "userIds=7,9". A wholly empty answer is tracked too, with nothing after the
                // equals sign. An avatar that already holds a record is neither listed nor given
                // up.
                if (!records.empty()) missing += (missing.empty() ? "" : ",") + userId;
                GiveUp(avatar);
            }
        }
        if (records.empty() || !missing.empty()) {
            self->TrackAvatarLoadStart(false, "getUserInfoFail:userIds=" + missing);
        }
    });
}

// Returns the avatar without waiting for its record. `userAvatarInfo` must not be null; `callBack`
// may be empty. It is not called if the avatar has gone or no record came, so it is no sign that
// the load has ended.
Ref<CObject> SpaceAvatarAbility::LoadAvatar(const Ref<SpaceAvatarModel>& userAvatarInfo,
                                            std::function<void(const Ref<CObject>&)> callBack,
                                            bool isEventColider) const {
    const std::string userId = AvatarHelper::SpaceUid2RealUid(userAvatarInfo->UserId.value_or(""));
    const auto avatar = CreateAvatar(userAvatarInfo, cso, isEventColider);
    const Weak<CObject> weak = avatar;
    DataCenter::Instance()->GetUserInfos(
        {userId}, [weak, callBack = std::move(callBack)](const UserList& records, int) {
            const auto alive = weak.Lock();
            if (!alive || alive->Destroying()) return;
            if (records.empty() || !records.front()) return GiveUp(alive);
            StartAvatar(alive, records.front());
            if (callBack) callBack(alive);
        });
    return avatar;
}

void SpaceAvatarAbility::LoadAvatarIfNeeded() {
    DataCenter::Ids missing;
    for (const auto& avatar : Avatars()) {
        if (!FastAvatar(avatar).AvatarAssetUserInfo()->AssetUserInfo()) {
            missing.push_back(AvatarHelper::GetSpaceAvatarUid(avatar));
        }
    }
    // Only those with a record start: a view without one has nothing to dress.
    const auto startAll = [](const std::vector<Ref<CObject>>& avatars) {
        for (const auto& avatar : avatars) {
            const auto info = FastAvatar(avatar).AvatarAssetUserInfo()->AssetUserInfo();
            if (info) StartAvatar(avatar, info);
        }
    };
    // With nothing missing, no request is made and the avatars start within this call.
    if (missing.empty()) return startAll(Avatars());
    const Weak<CObject> room = cso;
    const Ref<SpaceAvatarAbility> self = this;
    DataCenter::Instance()->GetUserInfos(
        missing, [room, self, startAll](const UserList& records, int) {
            const auto alive = room.Lock();
            if (!alive || alive->Destroying()) return;
            const auto users = ByUser(records);
            for (const auto& avatar : self->Avatars()) {
                const auto info = FastAvatar(avatar).AvatarAssetUserInfo();
                const auto found = users.find(AvatarHelper::GetSpaceAvatarUid(avatar));
                // Records are stored here without raising flags; startAll does that afterwards, in
                // one pass that also covers avatars which had a record before the request.
                if (found != users.end()) info->SetValue(found->second);
                // Tested after the store, so it gives up only on those that neither had a record
                // nor got one.
                if (!info->AssetUserInfo()) GiveUp(avatar);
            }
            // An empty answer starts nobody.
            if (!records.empty()) startAll(self->Avatars());
        });
}

// An avatar being destroyed counts as absent, even if it is still found under its key.
Ref<CObject> SpaceAvatarAbility::GetAvatar(std::string_view uid) const {
    if (uid.empty()) return nullptr;
    const auto avatar = cso->GetChildByKey<AvatarUserIdComponent>(uid);
    return avatar && !avatar->Destroying() ? avatar : nullptr;
}

std::vector<Ref<CObject>> SpaceAvatarAbility::GetAvatarSitOnFurniture(
    const Ref<CObject>& furniture) const {
    std::vector<Ref<CObject>> avatars;
    const auto id = furniture ? FastFurniture(furniture).ObjectId() : nullptr;
    if (!id) return avatars;
    // This asks the avatars, not the furniture's own map, and an entry anywhere in the sit map
    // counts, not just the first.
    for (const auto& avatar : cso->GetCollection<AvatarUserIdComponent>()->ObjectList()) {
        const auto interact = FastAvatar(avatar).AvatarInteract();
        if (!avatar->Destroying() && interact && interact->Sit.Find(id->ObjId())) {
            avatars.push_back(avatar);
        }
    }
    return avatars;
}

// The avatar leaves the grid under its old placement, before the data is replaced. GetSpace is
// asked again afterwards, since its answer may depend on the new data.
void SpaceAvatarAbility::UpdateAvatar(const Ref<SpaceAvatarModel>& avatarModel,
                                      const Ref<CObject>& avatar) const {
    const auto grid = cso->GetAbility<SpaceGridAbility>();
    if (grid) grid->GetSpace(avatar)->Remove(avatar);
    AvatarBuilder::SetData(avatar, *avatarModel);
    if (grid) grid->GetSpace(avatar)->Add(avatar);
}

// Interactions stop first, while the avatar can still be found by its key, so that the furniture
// lets go of it; then its cells are freed, and only then is it destroyed. An unknown id does
// nothing.
void SpaceAvatarAbility::AvatarRemove(std::string_view uid) const {
    const auto avatar = GetAvatar(uid);
    if (!avatar) return;
    if (const auto interact = cso->GetAbility<SpaceAvatarInteractAbility>()) {
        interact->StopInteract(avatar, false);
    }
    if (const auto grid = cso->GetAbility<SpaceGridAbility>())
        grid->GetSpace(avatar)->Remove(avatar);
    avatar->Destroy();
}

void SpaceAvatarAbility::AvatarRemoveAll() const {
    // A copy of the list is walked, from last to first, because each removal destroys an entity of
    // the collection. AvatarRemove passes over those already being destroyed.
    const auto avatars = cso->GetCollection<AvatarUserIdComponent>()->ObjectList();
    for (auto avatar = avatars.end(); avatar != avatars.begin();) {
        --avatar;
        AvatarRemove(std::string((*avatar)->GetComp<AvatarUserIdComponent>()->UserId()));
    }
}

// `error` goes out as the remark whether or not the load succeeded. The space id is empty if the
// room has no id component.
void SpaceAvatarAbility::TrackAvatarLoadStart(bool success, std::string_view error) const {
    BusinessTrackHelper::CustomPerformanceEvent(
        BusinessTrackHelper::Builder()
            .SetParam("op_name", "spaceLoad")
            .SetParam("remark", error)
            .SetParam("cp_state", success ? "success" : "fail")
            .SetParam("friend_id", SpaceId()),
        "opcp_spaceLoadCP4");
}

}  // namespace diorama
