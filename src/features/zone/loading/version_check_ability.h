#pragma once

#include <string>

#include "base/task.h"
#include "entity/ability.h"
#include "features/zone/records.h"

namespace diorama {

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

}  // namespace diorama
