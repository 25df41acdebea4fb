#pragma once

#include <string>
#include <vector>

#include "base/task.h"
#include "bridge/async_service.h"
#include "entity/ability.h"
#include "features/zone/records.h"

namespace diorama {

/// The server's hive record, and the shape of the built-in template: one room record a slot.
struct HiveInfoModel : Object {
    std::vector<Ref<ZoneInfoModel>> SpaceList;

    FIELDS((SpaceList, "space_list"))
};

/// The room records of a hive, in server order: those without a room document are skipped, and
/// of two with one room id the first is kept.
std::vector<Ref<ZoneInfoModel>> UsableRooms(const std::vector<Ref<ZoneInfoModel>>& list);

/// The built-in template: six empty one-block rooms, each with the template's environment.
Ref<HiveInfoModel> HiveRoomTemplate();

/// What a hive request gave: the record, or null and the call's error.
struct HiveDataReply {
    Ref<HiveInfoModel> model;
    RemoteError error;
};

/// On the zone: the server's rooms of a group.
class HiveZoneLoadAbility final : public CSOAbilityComponent {
public:
    /// "api/proxy/userspace/zone/get_hive" {"group_id", "space_id_list"}; a result that is no
    /// object is a failure.
    Task<HiveDataReply> LoadHiveData(std::string groupId, std::string userIds);
};

}  // namespace diorama
