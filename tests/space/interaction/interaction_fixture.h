#pragma once

#include "bridge/host_names.h"
#include "services/data/data_center.h"
#include "space/document/element_components.h"
#include "space/elements/avatar_interact_component.h"
#include "space/elements/furniture_builder.h"
#include "space/elements/room_test.h"
#include "space/elements/space_furniture_ability.h"
#include "space/grid/space_grid_ability.h"
#include "space/grid/views/placeable_sync_views.h"
#include "space/interaction/avatar_components.h"
#include "space/interaction/space_avatar_ability.h"
#include "space/interaction/space_avatar_interact_ability.h"
#include "space/interaction/space_avatar_sync.h"

namespace test {

/// Sample assets that avatars play, sit on and hold.
namespace Plays {
inline constexpr char BeanBag[] =
    "130200300000000001";                              ///< One seat; its animation takes the trunk.
inline constexpr char Cocoa[] = "130200300000000002";  ///< Held in the hands.
inline constexpr char Stand[] = "203894894882910209";  ///< The default posture.
inline constexpr char Pose[] = "320000000000000101";   ///< A posture of the whole body.
inline constexpr char SitDown[] = "320000000000000102";  ///< A posture of size (4,7,4).
inline constexpr char Wave[] = "344953892775342081";     ///< An emotion of the head and hands.
inline constexpr char Hop[] = "320000000000000501";      ///< A rhythm dance.
}  // namespace Plays

/// Records what the room would send to the live sync.
class RecordingSync final : public diorama::SpaceAvatarSyncAbility {
public:
    void SendModelChange(const base::Ref<diorama::CObject>& avatar,
                         std::function<void(bool)> complete) override {
        changed.push_back(avatar);
        if (complete) complete(true);
    }
    void SendAvatarSitOnFurniture(
        const base::Ref<diorama::CObject>& avatar,
        const std::vector<diorama::RemovedFurniture>& removed) override {
        seated.push_back(avatar);
        removedWith.push_back(removed.size());
    }

    std::vector<base::Ref<diorama::CObject>> changed;
    std::vector<base::Ref<diorama::CObject>> seated;
    std::vector<std::size_t> removedWith;
};

/// A furnished room of 2 by 2 blocks, "room", with its avatar abilities, the signed-in user "me"
/// and the host's records of the users "me", "owner", "123", "a" and "b".
class InteractionTest : public RoomTest {
protected:
    InteractionTest() {
        diorama::DataCenter::Instance()->MyUserId = "me";
        AnswerUsers({"me", "owner", "room", "123", "a", "b", "c"});
        // Nodes follow their placements, which seats read.
        room.cso->AddView<diorama::SpacePlaceableObjSyncView>();
        room.cso->AddAbility<diorama::SpaceAvatarInteractAbility>();
        avatars = room.cso->AddAbility<diorama::SpaceAvatarAbility>();
        interact = room.cso->GetAbility<diorama::SpaceAvatarInteractAbility>();
        LoadRoom(ShellDocument(2));
    }

    /// The host knows these users, and no others.
    void AnswerUsers(std::vector<std::string> known) {
        host->AnswerWith(
            diorama::HostApi::FriendService::kGetFriendInfo, [known](const diorama::Json& param) {
                diorama::Json users = diorama::Json::array();
                for (const diorama::Json& id : param["userIds"]) {
                    if (std::ranges::find(known, id.get<std::string>()) == known.end()) continue;
                    users.push_back({{"userinfos", {{"userid", id}, {"nickname", "友"}}}});
                }
                return users;
            });
    }

    static base::Ref<diorama::SpaceAvatarModel> AvatarRecord(std::string userId,
                                                             const base::Vector3Int& position) {
        const auto record = base::New<diorama::SpaceAvatarModel>();
        record->UserId = std::move(userId);
        record->Position = position;
        return record;
    }

    base::Ref<diorama::CObject> AddFurniture(
        const base::Ref<diorama::SpaceFurnitureModel>& record) {
        const auto furniture = room.cso->GetAbility<diorama::SpaceFurnitureAbility>()
                                   ->LoadFurniture<diorama::FurnitureBuilder>(record, false);
        Settle();
        return furniture;
    }

    base::Ref<diorama::CObject> AddAvatar(std::string userId, const base::Vector3Int& position) {
        const auto avatar =
            avatars->LoadAvatar(AvatarRecord(std::move(userId), position), {}, false);
        Settle();
        return avatar;
    }

    static const diorama::SpaceSitMap& SitOf(const base::Ref<diorama::CObject>& element) {
        if (const auto avatar = element->GetComp<diorama::AvatarInteractComponent>())
            return avatar->Sit;
        return element->GetComp<diorama::FurnitureInteractComponent>()->Sit;
    }

    static int SeatOf(const base::Ref<diorama::CObject>& avatar) {
        const auto first = avatar->GetComp<diorama::AvatarInteractComponent>()->GetFirstSitInfo();
        return first ? first->second.PosIndex : -1;
    }

    base::Ref<diorama::SpaceAvatarAbility> avatars;
    base::Ref<diorama::SpaceAvatarInteractAbility> interact;
    base::Ref<diorama::SpaceGridAbility> grid = room.cso->GetAbility<diorama::SpaceGridAbility>();
};

}  // namespace test
