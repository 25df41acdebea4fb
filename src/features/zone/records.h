#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/record.h"
#include "space/document/space_enums.h"
#include "space/document/space_models.h"

// The records of a personal zone: the module's parameters, as the host opens the zone and as it
// asks for another state, and the zone record that the zone endpoints answer with.

namespace diorama {

/// What the host asks the zone to open in.
enum class PersonalZoneState {
    Default = 0,
    Gift = 1,
    EffectGiftTimeLine = 2,
    EditNode = 3,
    NodeList = 4,
    Capture = 5,
    Edit = 6,
    ReviewMode = 7,
    DiyGift = 8,
};

/// The parameters of the module "SpaceScene" and of the message "switchState". One instance is
/// shared by the module and its zone, and both see what the zone's steps clear in it.
struct PersonalZoneModuleParams : Object {
    std::optional<std::string> userId;  ///< Empty: the signed-in user.
    int cameraFovType = 0;              ///< 0 a card inside a host page, 1 full screen.
    std::optional<std::string> previousPage;
    bool FirstScreen = false;
    std::optional<std::string> giftId;
    std::optional<std::string> noteId;
    int state = 0;  ///< A PersonalZoneState.
    FIELDS(userId, cameraFovType, previousPage, FirstScreen, giftId, noteId, state)

    const std::string& UserId() const;
    bool IsState(PersonalZoneState wanted) const { return state == static_cast<int>(wanted); }
};

/// The zone document: what the zone endpoints hold and the decoration save sends.
struct ZoneDataModel : Object {
    Ref<SpaceCommonModel> space_common;
    Ref<ZoneSpaceModel> sf_space;
    FIELDS(space_common, sf_space)

    /// Those of the environment, then those of the room, duplicates kept.
    AssetIdList GetAllAssetIds() const;
};

struct ZoneCfgModel : Object {
    std::optional<std::string> snapshot;  ///< The address of the zone's cover picture.
    FIELDS(snapshot)
};

/// The answer of "get_space" and "get_space_by_op".
struct ZoneInfoModel : Object {
    Ref<ZoneDataModel> space_info;
    Ref<ZoneCfgModel> space_cfg;
    std::optional<int> space_status;
    FIELDS(space_info, space_cfg, space_status)
};

/// A user online in a zone, as the host's online list shows them.
struct OnlineModel {
    std::optional<std::string> userid;
    std::optional<std::string> profile;  ///< The address of their picture.
    std::optional<std::string> nickname;
    int selected = 0;
    FIELDS(userid, profile, nickname, selected)
};

struct OnlineListModel {
    std::vector<OnlineModel> online_list;
    FIELDS(online_list)
};

}  // namespace diorama
