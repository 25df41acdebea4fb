#pragma once

#include <string>
#include <utility>

#include "base/task.h"
#include "space/snapshot/space_snapshot_base_ability.h"

namespace diorama {

class CSOCollection;

/// The room's cover, taken after the owner saves a decoration, and the thumbnail of a saved
/// sample room. Both are framed as the whole room, a little larger than the screen would show it.
class PersonalZoneSnapshotRoomAbility final : public SpaceSnapshotBaseAbility {
public:
    static constexpr char kSnapshotUploadPath[] = "api/proxy/userspace/zone/snapshot_upload";

    enum class SpaceSnapState { NONE, START, CanSnap, END };

    /// Waits until every element is complete, then renders, uploads and registers the cover.
    Task<> SpaceSnapshot();
    /// The uploaded thumbnail's address; empty when the upload failed.
    Task<std::string> SnapshotSample();
    /// The local file and the uploaded address.
    Task<std::pair<std::string, std::string>> DoSnapshot(ImageRequest imageRequest,
                                                         engine::LayerMask cullingMask);

    SpaceSnapState State() const { return spaceSnapState_; }

private:
    void OnUpdate() override;
    void SetCameraParamters(const Ref<CObject>& zone, const ImageRequest& imageRequest,
                            const Ref<engine::Camera>& camera) override;
    std::string GetSnapShotResoult(const Ref<engine::Camera>& camera,
                                   const ImageRequest& imageRequest) override;
    /// The zone camera's layers without `removed`, with the hidden players and furniture.
    engine::LayerMask Mask(std::initializer_list<std::string_view> removed) const;
    void HideRoomGrid() const;

    SpaceSnapState spaceSnapState_ = SpaceSnapState::NONE;
    Ref<CSOCollection> collection_;
};

}  // namespace diorama
