#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "entity/dirty_component.h"
#include "features/hive/records.h"
#include "features/zone/records.h"
#include "space/document/space_models.h"

// The data of the hive module's object, which the zone object shares in part.

namespace diorama {

/// The module's parameters; the module and its zone hold the same instance.
class HiveModuleDataComponent final : public CSODirtyComponent<Ref<HiveModuleParams>> {};

/// On the module's object: the zone while the module runs.
struct HiveModuleCSODataComponent final : CSODataComponent<> {
    Ref<CObject> zone;
};

/// The room last in focus, so that a rebuilt zone opens on it again.
class HiveModuleNearDataComponent final : public CSODataComponent<> {
public:
    void SetFocusSpace(std::string spaceId) { currentFocusSpaceId_ = std::move(spaceId); }
    const std::string& GetFocusSpaceId() const { return currentFocusSpaceId_; }

private:
    std::string currentFocusSpaceId_;
};

/// The group record, and what every part of the hive asks of it. Without a record each query
/// answers as for a group without members.
class HiveGroupDataComponent final : public CSODirtyComponent<Ref<HiveGroupModel>> {
public:
    std::vector<std::string> GetUserIdArray() const;
    /// The ids joined with ",".
    std::string GetUserIdStrings() const;
    std::vector<std::string> GetWaitingUserIdList() const;
    /// The join time of the first member of that id, or 0.
    std::int64_t GetWaitingUserTime(std::string_view userId) const;
    std::vector<HiveGroupMemberModel> GetGroupMember(std::string_view userId) const;
    bool IsUserInGroup(std::string_view userId) const;
    bool IsMeInGroup() const;
    bool IsMeInWaitingList() const;
    /// Every tag of every user, in the order of the users' ids.
    std::vector<std::string> GetAllUserOfficialTags() const;
    /// Exactly as many members as the ceiling.
    bool IsGroupFull() const;
    void RemoveGroupMember(std::string_view userId);
    /// Makes the first member of that id official if they were waiting; a change is announced
    /// even when there is no such member.
    void RefreshOfficialMember(std::string_view userId);

private:
    const std::vector<HiveGroupMemberModel>& Members() const;
};

// The zone's own data.

/// The environment of the template: climate and lights.
struct HiveZoneCommonDataComponent final : CSODataComponent<> {
    Ref<SpaceClimateModel> ClimateModel;
    ModelList<SpaceLightModel> LightModel;

    /// Nothing for null.
    void SetCommonData(const Ref<SpaceCommonModel>& common);
};

/// The room documents last received from the server.
struct HiveZoneSpaceModelDataComponent final : CSODataComponent<> {
    std::vector<Ref<ZoneSpaceModel>> SpaceList;
};

/// What the hive camera shows, and whether it flies.
enum class HiveCameraState : std::int32_t {
    Far,               ///< Every room.
    Near,              ///< One room framed.
    FarToNearMoving,   ///< Flying from Far to a room.
    FarToNearMoving2,  ///< The same flight, close to arrival.
    NearToFarMoving,   ///< Flying back to Far.
    NearToNearMoving,  ///< Flying from one room to another.
};

/// The hive camera's state: what input, tips and panels wait on.
class HiveZoneCameraStateDataComponent final : public CSODirtyComponent<HiveCameraState> {
public:
    void SetMoveing(HiveCameraState state) { SetValue(state); }
    /// A flight of any kind.
    bool IsMoving() const { return Value() >= HiveCameraState::FarToNearMoving; }
    bool IsMoving(HiveCameraState state) const { return Value() == state; }
};

/// The room in focus; every change of its id is kept by the hive module too.
class HiveZoneCurrentSpaceDataComponent final : public CSODataComponent<> {
public:
    bool isEnterPreview = false;

    const std::string& SpaceId() const { return spaceId_; }
    const Weak<CObject>& SpaceCObject() const { return spaceCObject_; }
    /// At build: the focused room of the module, no object yet.
    void SetSpaceId(std::string spaceId);
    void SetSpaceInfor(std::string spaceId, const Ref<CObject>& cobject);

private:
    void OnRemove() override { isEnterPreview = false; }

    std::string spaceId_;
    Weak<CObject> spaceCObject_;
};

/// Whether the hint for new members is still to be shown.
class HiveZoneNeedShowNewTip final : public CSODirtyComponent<> {
public:
    bool NeedShowNewTip() const { return needShowNewTip_; }
    void SetNeedShowNewTip(bool value) {
        needShowNewTip_ = value;
        ForceDirty();
    }

private:
    bool needShowNewTip_ = true;
};

/// Set each time the rooms have been built or laid out again; announced even when it stays true.
class HiveZoneCreateSpaceCSOEndDataComponent final : public CSODirtyComponent<bool> {
public:
    void SetValue(bool value) override {
        CSODirtyComponent<bool>::SetValue(value);
        ForceDirty();
    }
};

// A room's own data.

/// The room's slot.
struct HiveZonePosIndexDataComponent final : CSODataComponent<> {
    int Value = 0;
};

/// The server has banned the room.
struct HiveSpaceBanStatusDataComponent final : CSODataComponent<> {
    bool Value = false;
};

}  // namespace diorama
