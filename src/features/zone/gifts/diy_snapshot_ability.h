#pragma once

#include <optional>
#include <string>

#include "space/snapshot/space_snapshot_base_ability.h"

namespace diorama {

/// The picture of a dressed DIY gift prop: a square as wide as the screen, transparent round the
/// prop and cropped to it, saved as "SpaceDiySnapShot.png" and replaced by the next. It renders
/// with a hidden copy of the camera it is given, placed where it is told.
class PersonalZoneSnapshotDiyAbility final : public SpaceSnapshotBaseAbility {
public:
    /// The local path of the saved picture, or none when the render failed. Done within the call.
    /// `targetRot` is in Euler degrees; `cameraOrthographicSize` is half the picture's height in
    /// world units.
    Task<std::optional<std::string>> SpaceSnapshotDiy(Ref<engine::Camera> camera, Vector3 targetPos,
                                                      Vector3 targetRot,
                                                      float cameraOrthographicSize);

    /// The request of every snapshot, made on the first.
    const std::optional<ImageRequest>& Request() const { return imageRequest_; }

protected:
    Ref<engine::Camera> GetCamera(const Ref<CObject>& zoneCsoObject) override;
    void SetCameraParamters(const Ref<CObject>& zoneCsoObject, const ImageRequest& imageRequest,
                            const Ref<engine::Camera>& camera) override;
    std::string GetSnapShotResoult(const Ref<engine::Camera>& camera,
                                   const ImageRequest& imageRequest) override;

private:
    Ref<engine::Camera> targetCamera_;
    Vector3 targetPos_{0};
    Vector3 targetRot_{0};
    float targetOrthographicSize_ = 1;
    std::optional<ImageRequest> imageRequest_;
};

}  // namespace diorama
