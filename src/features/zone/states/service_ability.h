#pragma once

#include <string>
#include <vector>

#include "base/routine.h"
#include "base/task.h"
#include "bridge/service_bus.h"
#include "entity/ability.h"
#include "entity/collection.h"
#include "features/zone/records.h"

// The zone's small abilities: its rooms and environment, the visit report, the version check and
// the host's messages.

namespace diorama {

/// Makes the zone's rooms and lays the first one into the world grid.
class PersonalZoneCreateSpaceElementAbility final : public CSOAbilityComponent {
public:
    static constexpr Vector3Int WorldGridDefaultSize{26, 26, 26};

    void CreateSpaceElement(const std::vector<Ref<ZoneSpaceModel>>& rooms);
    void InitWorldSpace();
};

/// Makes the background, the first light and the climate from the loaded environment.
class PersonalZoneCreateCommonElementAbility final : public CSOAbilityComponent {
public:
    void CreateCommonElement();
};

/// Applies a newer environment to the zone's background, light and climate in place.
class PersonalZoneEnviromentRefreshAbility final : public CSOAbilityComponent {
public:
    /// Nothing for null; a part without a model or an element is left as it is.
    void OnRefreshEnviroment(const Ref<CObject>& target, const Ref<SpaceCommonModel>& common);
};

/// Keeps the camera's bounds, the union of the rooms' grids as they are turned, in step with them.
class PersonalZoneGridSizeAbility final : public CSOAbilityComponent {
public:
    static Vector3Int GetNewMinVector(const Vector3Int& a, const Vector3Int& b);
    static Vector3Int GetNewMaxVector(const Vector3Int& a, const Vector3Int& b);

    /// The bounds of these rooms; with none, the extreme start values.
    static std::pair<Vector3Int, Vector3Int> CameraBounds(const EntityList& rooms);

private:
    void OnStart() override;
    void OnRemove() override;
    void OnGridDirty(const Ref<CObject>& room, const Ref<CSODirtyComponent<>>& grid);

    Ref<CSOCollection> collection_;
};

/// While the zone is active, receives the zone's own channel of instant messages: a changed gift
/// in any room has the gifts reloaded. The room's changes are its live sync's.
class PersonalZoneIMAbility final : public CSOAbilityComponent {
public:
    static constexpr int kGiftChanged = 18;

private:
    void OnActive(bool active) override;
    void OnRemove() override;
    Routine OnIMReceive(std::string action, Json envelope, Ref<ServiceResult> result);
};

/// Tells the server that the viewer has visited someone else's zone.
class PersonalZoneBehaviorRecordAbility final : public CSOAbilityComponent {
public:
    static constexpr char kVisitUploadPath[] = "api/proxy/userspace/zone/visit_upload";

    void RecordBehavior() const;
};

enum class VersionCompatibilityNotice { SUCCESS = 0, UPDATE_RESOURCE = 1, UPGRADE_APP = 2 };

/// Decides whether this build can show a zone as it is, needs newer resources or a newer app, and
/// shows the update dialog to match.
class PersonalZoneVersionCheckAbility final : public CSOAbilityComponent {
public:
    /// The newest room-document format that this build reads.
    static constexpr int kMaxDataVersion = 3;

    static Task<VersionCompatibilityNotice> VersionCheckAsync(Ref<ZoneDataModel> zone);
    static Task<VersionCompatibilityNotice> CheckAssetIdVersion(std::string assetId);
    /// Shows an update question and gives false unless the asset can be used as it is.
    static Task<bool> CheckAssetIdVersionWithToast(std::string assetId);

    VersionCompatibilityNotice VersionNotice() const { return versionNotice_; }
    /// Stores the notice and shows it, unless the room is being created.
    void SetVersionNotice(VersionCompatibilityNotice notice);
    void VersionCheck();

    /// False for empty text; else whether every character is a decimal digit of any script.
    static bool IsDigitsOnly(std::string_view text);

private:
    VersionCompatibilityNotice versionNotice_ = VersionCompatibilityNotice::SUCCESS;
};

/// Answers the host's messages to the zone's page.
class PersonalZoneServiceAbility final : public CSOAbilityComponent {
public:
    /// Runs to its end; `result->Value` is the reply, if it sets one.
    Routine OnMessage(std::string msgType, Json msgParams, Ref<ServiceResult> result);

private:
    bool ChangeCameraFov(const TypeInfo* state);
    void OnlineListChange(const Json& params);
    void CheckSpaceLoadingCompleted() const;
};

}  // namespace diorama
