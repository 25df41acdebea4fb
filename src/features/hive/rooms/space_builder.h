#pragma once

#include <string>
#include <vector>

#include "base/connection.h"
#include "base/task.h"
#include "entity/ability.h"
#include "entity/state.h"
#include "features/zone/loading/room_builder.h"

namespace diorama {

/// The key of an empty slot's room, followed by the slot.
inline constexpr char kVirtualSpacePrefix[] = "virtual_space_";

/// Builds one room of the hive from its document and its slot, arguments 0 and 1: the elements,
/// abilities and states of a personal-zone room, placed at its slot of the hexagonal table. An
/// empty slot's room is keyed "virtual_space_" and the slot.
class HiveSpaceBuilder final : public PersonalZoneSpaceBuilder {
public:
    void OnBuild(const Ref<CObject>& cso, const Args& args) override;

    /// The room id: the document's space id, or the empty slot's key.
    std::string getSpaceId() const;

protected:
    void BuildDataComponent(const Ref<CObject>& cso) override;
    void BuildViewComponent(const Ref<CObject>& cso) override;
    void BuildAbility(const Ref<CObject>& cso) override;

private:
    int spaceIndex_ = 0;
};

/// Loads the room's blocks, furniture and avatars, then waits for all of them to be created.
class HiveSpaceCreateSpaceState final : public CSOState {
    void OnEnter(const Args& args) override;
    void OnUpdate() override;

    Ref<CSOCollection> allObjs_;
};

class HiveSpacePreviewState final : public CSOState {};

/// On the zone: makes one room a document.
class HiveZoneCreateSpaceElementAbility final : public CSOAbilityComponent {
public:
    /// "HiveSpace0", "HiveSpace1"...; then says that the rooms are built.
    void CreateSpaceElement(const std::vector<Ref<ZoneSpaceModel>>& spaceList);
};

/// On a room: wraps a DIY gift whose status asks for its box, and keeps the status reached.
class HiveGiftView final : public CSOViewComponent {
private:
    void OnStart() override;
    void OnRemove() override;

    void OnGiftStatusChange(const Ref<CObject>& obj, const Ref<CSODirtyComponent<>>& comp);
    Task<> ChangeStatus(Ref<CObject> obj);

    Connection subscription_;
};

/// Whether the id names a member's room: neither empty nor an empty slot's key.
bool NotEmptySpace(const std::string& spaceId);

}  // namespace diorama
