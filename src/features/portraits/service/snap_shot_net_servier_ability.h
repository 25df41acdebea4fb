#pragma once

#include <string>

#include "base/routine.h"
#include "base/task.h"
#include "bridge/service_bus.h"
#include "entity/ability.h"

namespace diorama {

/// The root's host service "SnapshotService", served while the ability is active:
///
/// - "Snapshot" {"snapImages": [keys]} renders the signed-in user's avatar in those poses and
///   answers with the pictures' local paths, or with no value when no picture came of it;
/// - "SpaceReportSnapShot" answers with the four examine views of the zone shown now, or with no
///   value when there is none or the views failed.
///
/// It keeps nothing between calls, and several calls may be under way at once; a picture run that
/// is asked for while another renders is answered at once with no value.
class SnapShotNetServierAbility final : public CSOAbilityComponent {
public:
    static constexpr std::string_view SnapshotService = "SnapshotService";
    static constexpr std::string_view SpaceReportSnapShot = "SpaceReportSnapShot";
    static constexpr std::string_view SnapshotAction = "Snapshot";
    static constexpr std::string_view ZONE_SPACE_SNAP = "zone-space-snapshot";
    static constexpr std::string_view ZONE_SPACE = "zone-space";

    /// Uploads a local picture through the host's image service, with no compression asked for.
    /// The picture's URL; "" for a blank path, which sends nothing, or a failed upload.
    static Task<std::string> UploadSnapshot(std::string localImagePath, std::string snapType);

private:
    void OnActive(bool active) override;
    void OnRemove() override { OnActive(false); }

    Routine OnSnapshotService(ServiceRequest message, Ref<ServiceResult> result);
    Routine Snapshot(ServiceRequest message, Ref<ServiceResult> result);
    Routine ReportSpace(Ref<ServiceResult> result);
};

}  // namespace diorama
