#pragma once

#include <string>

#include "entity/dirty_component.h"
#include "features/zone/records.h"

// The data of a zone object and of the zone module's own object.

namespace diorama {

/// The module parameters. `SetValue` marks a change, which the zone answers with a state switch;
/// `SetValueWithoutDirty` only stores, as the builder must, or the switch would run before the
/// zone has loaded.
class PersonalZoneModuleDataComponent final : public CSODirtyComponent<> {
public:
    const Ref<PersonalZoneModuleParams>& Params() const { return params_; }

    void SetValue(Ref<PersonalZoneModuleParams> params) {
        params_ = std::move(params);
        ForceDirty();
    }
    void SetValueWithoutDirty(Ref<PersonalZoneModuleParams> params) { params_ = std::move(params); }

private:
    Ref<PersonalZoneModuleParams> params_;
};

/// Whether the zone is the signed-in user's own: its owner, the parameters' user, is the viewer
/// or was left empty.
bool IsOwnZone(const Ref<CObject>& zone);
/// The zone's owner: the parameters' user id, or else the viewer's.
std::string ZoneOwnerId(const Ref<CObject>& zone);

/// On the module's object: the zone of the current visit.
struct PersonalZoneModuleZoneCSODataComponent final : CSODataComponent<> {
    Ref<CObject> zone;
};

struct PersonalZonePageModeDataComponent final : CSODataComponent<> {
    SpacePageMode spacePageMode = SpacePageMode::Default;
};

struct PersonalZoneTrackDataComponent final : CSODataComponent<> {
    std::string PreviousPage;
};

/// Why the zone cannot be shown, or Normal. A code without a name is kept as its number.
struct PersonalZoneStateDataComponent final : CSODataComponent<> {
    diorama::SpaceState SpaceState = diorama::SpaceState::Normal;
};

/// The zone-wide environment as it was loaded.
struct PersonalZoneCommonDataComponent final : CSODataComponent<> {
    Ref<SpaceClimateModel> ClimateModel;
    ModelList<SpaceLightModel> LightModel;
    Ref<SpaceBackgroundModel> BackgroundModel;
    Ref<SpaceBgmModel> BgmModel;

    /// Nothing for null.
    void CopyFrom(const Ref<SpaceCommonModel>& common);
};

/// What panels and host messages ask of the current state, which polls and clears them.
struct PersonalZoneStateFlagDataComponent final : CSODataComponent<> {
    bool enterHomeState = false;
    bool enterPreviewState = false;
    bool enterEditState = false;
    bool enterGiftState = false;
};

struct PersonalZoneCoverUrlDataComponent final : CSODataComponent<> {
    std::string CoverUrl;  ///< Empty when the zone has none.
};

/// What a visitor did on this visit, ordered by how much it counts.
enum class PersonalZoneBehaviorRecord {
    Default = 1,
    AvatarShow = 2,
    Capture = 3,
    KuaKua = 4,
    Note = 5,
    SendGift = 6,
};

/// Keeps the highest behaviour since the last reset to Default.
class PersonalZoneBehaviorRecordDataComponent final : public CSODataComponent<> {
public:
    PersonalZoneBehaviorRecord Value() const { return value_; }
    void SetValue(PersonalZoneBehaviorRecord value) {
        if (value == PersonalZoneBehaviorRecord::Default || value > value_) value_ = value;
    }

private:
    PersonalZoneBehaviorRecord value_ = PersonalZoneBehaviorRecord::Default;
};

/// On a room: the entity that tools of its elements act through, which is the room itself.
class SpaceFuncContext final : public CSOContextComponent<> {
public:
    void SetZoneCso(const Ref<CObject>& zone) { zoneCObject = zone; }
    /// Nothing while no entity is held, or it cannot focus.
    void FocusPlayer(std::string_view uid) const;

    Weak<CObject> zoneCObject;
};

}  // namespace diorama
