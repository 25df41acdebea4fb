#pragma once

#include <string>
#include <utility>

#include "kit/layer_utility.h"
#include "space/snapshot/space_snapshot_base_ability.h"

namespace diorama {

/// The cover of a shared apartment: the group owner's room alone, on a transparent ground, 586 ×
/// 880, whatever the hive camera shows. The room goes onto the "Ignore Raycast" layer for the
/// render, which culls everything else, and back onto its own layers however the render ends.
class HiveZoneRoomSnapAbility : public SpaceSnapshotBaseAbility {
public:
    static constexpr int kWidth = 586;
    static constexpr int kHeight = 880;
    static constexpr char kImageName[] = "HiveSpaceSnapshot.png";
    /// The framing of the owner's room: half the picture's height and the height offset, world
    /// units.
    static constexpr float kSize = 8.9f;
    static constexpr float kHeightOffset = 2;

    static ImageRequest CreateHiveSpaceSnapshot();

    /// The saved file's path; empty when the render failed. A throw in the render reaches the
    /// caller, with the layers restored.
    Task<std::string> SnapshotHive();
    /// The path twice, as the zone's snapshots give a local path and an address.
    Task<std::pair<std::string, std::string>> DoSnapshot(ImageRequest imageRequest,
                                                         engine::LayerMask cullingMask);
    /// Puts every recorded node back on its layer, one at a time and without descending.
    void BackLayer();

protected:
    void SetCameraParamters(const Ref<CObject>& zoneCsoObject, const ImageRequest& imageRequest,
                            const Ref<engine::Camera>& camera) override;
    std::string GetSnapShotResoult(const Ref<engine::Camera>& camera,
                                   const ImageRequest& imageRequest) override;

private:
    LayerUtility::OriginalLayers orginLayer_;
};

}  // namespace diorama
