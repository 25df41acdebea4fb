#pragma once

#include <optional>
#include <string>

#include "base/task.h"
#include "engine/render/forward.h"
#include "engine/scene/layers.h"
#include "entity/ability.h"
#include "space/snapshot/image_request.h"

namespace diorama {

/// The base of a zone's snapshot abilities: renders the zone with a hidden copy of its space
/// camera, which lives only for the call, and uploads the file through the host.
class SpaceSnapshotBaseAbility : public CSOAbilityComponent {
public:
    static constexpr std::string_view ZONE_SPACE_SNAP = "zone-space-snapshot";
    static constexpr std::string_view ZONE_SPACE = "zone-space";

    /// The saved path; empty if the snapshot failed. Done within the call.
    Task<std::string> SnapshotToLocal(ImageRequest imageRequest, engine::LayerMask cullingMask);
    /// The image's URL; empty for a blank path, which sends nothing, or a failed upload. The zone
    /// asks for "high" compression; the avatar pictures for none.
    static Task<std::string> UploadSnapshot(std::string LocalImagePath, std::string snapType,
                                            std::optional<std::string> compress = "high");

protected:
    /// By default the camera of the zone's parameter ability.
    virtual Ref<engine::Camera> GetCamera(const Ref<CObject>& zoneCsoObject);
    virtual void SetCameraAttribute(const Ref<engine::Camera>& spaceCamera,
                                    const Ref<engine::Camera>& snapCamera,
                                    engine::LayerMask cullingMask);
    virtual void SetCameraParamters(const Ref<CObject>& zoneCsoObject,
                                    const ImageRequest& imageRequest,
                                    const Ref<engine::Camera>& camera) = 0;
    /// Renders, normally with SnapshotUtility::BeginSnapshot; empty if it failed.
    virtual std::string GetSnapShotResoult(const Ref<engine::Camera>& camera,
                                           const ImageRequest& imageRequest) = 0;

private:
    std::string TakeSnapshot(ImageRequest& imageRequest, engine::LayerMask cullingMask);
};

}  // namespace diorama
