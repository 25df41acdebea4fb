#pragma once

#include <string>
#include <vector>

#include "base/object.h"
#include "base/task.h"
#include "entity/collection.h"
#include "entity/state.h"
#include "features/hive/forward.h"
#include "features/hive/loading/hive_data.h"

// The hive zone's flow: CreateSpace lays out the template rooms, LoadData fetches the members'
// rooms, RefreshSpace applies them and waits for all to be built, Preview shows the apartment;
// Special stands in when it cannot be shown.

namespace diorama {

class HiveZoneCreateSpaceState final : public CSOState {
    void OnEnter(const Args& args) override;
};

class HiveZoneLoadDataState final : public CSOState {
    void OnEnter(const Args& args) override;

    Task<> Load();
};

/// Argument 0: the server's room records. Behind the loading card, the apartment waits for its
/// members' avatars too, for a while, so that it shows with its people.
class HiveZoneRefreshSpaceState final : public CSOState {
    void OnEnter(const Args& args) override;
    void OnUpdate() override;
    /// Whether every avatar of the rooms has shown, or given up; or they have had their time.
    bool AvatarsReady();

    Task<> PlayArrival(Weak<CObject> room);

    Ref<CSOCollection> allSpaces_;
    Ref<CSOCollection> avatars_;
    float avatarWait_ = 0;
    Weak<CObject> arrivalRoom_;
};

class HiveZonePreviewState final : public CSOState {
    void OnEnter(const Args& args) override;
    void OnExit() override;
};

class HiveZoneDestroyState final : public CSOState {};

/// Argument 0: the text of the special-state panel.
class HiveZoneSpecialState final : public CSOState {
    void OnEnter(const Args& args) override;
    void OnExit() override;
};

/// One room document a slot, from the template's rooms: six slots when the group has fixed slots,
/// else one a member, at least three and at most six. A slot is keyed by its member in member
/// order; an empty one shows the invitation to an official member.
std::vector<Ref<ZoneSpaceModel>> HiveSlotDocuments(const Ref<HiveInfoModel>& rooms,
                                                   const HiveGroupDataComponent& group);

/// The device flag of the arrival animation, followed by the group id.
inline constexpr char kSpaceBornAnimationKey[] = "space_born_animation_";

}  // namespace diorama
