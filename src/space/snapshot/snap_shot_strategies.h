#pragma once

#include "space/snapshot/snap_shot_base.h"

namespace diorama {

/// Crops a transparent picture to its content, found at 1/8 of the resolution; the common binding,
/// read-back and unbinding of every strategy but the screen-centred one.
class SnapShotCommonTrCutting : public SnapShotBase {
public:
    Ref<engine::RenderTexture> BindRT(const Ref<engine::Camera>& camera,
                                      const ImageRequest& imageRequest) override;
    SnapshotResultBean DoingSnapShot(const ImageRequest& imageRequest) override;
    void UnBindRT(const Ref<engine::Camera>& camera, const Ref<engine::RenderTexture>& rt) override;

protected:
    /// The request's size from the bound target, as the blending left it: premultiplied when
    /// transparent.
    engine::Image ReadBack(const ImageRequest& imageRequest) const;
    /// Crops the read-back to `area`, if any, and gives what is kept straight alpha when the
    /// request is transparent. Only alpha finds a crop, so only the kept pixels are divided.
    static void Keep(engine::Image& image, const std::optional<engine::PixelRect>& area,
                     const ImageRequest& imageRequest);
    /// Writes into the request's folder, "Screenshot" when it has none.
    static Path Save(const engine::Image& image, const ImageRequest& imageRequest);
    /// The content's box on mip level 3, in full pixels, clipped to the request.
    static std::optional<engine::PixelRect> CoarseBox(const engine::Image& image,
                                                      const ImageRequest& imageRequest);

    Ref<engine::RenderTexture> bound_;
};

/// The whole picture.
class SnapShotCommonTr final : public SnapShotCommonTrCutting {
public:
    SnapshotResultBean DoingSnapShot(const ImageRequest& imageRequest) override;
};

/// Crops to content at full resolution.
class SnapShotCommonTrCuting_APos final : public SnapShotCommonTrCutting {
public:
    SnapshotResultBean DoingSnapShot(const ImageRequest& imageRequest) override;
};

/// A square crop, after a test render that sizes the camera so that the content fills it.
class SnapShotCommonTRCut_Square final : public SnapShotCommonTrCutting {
public:
    Ref<engine::RenderTexture> BindRT(const Ref<engine::Camera>& camera,
                                      const ImageRequest& imageRequest) override;
    SnapshotResultBean DoingSnapShot(const ImageRequest& imageRequest) override;
    void UnBindRT(const Ref<engine::Camera>& camera, const Ref<engine::RenderTexture>& rt) override;

private:
    void CalcCameraSize(const Ref<engine::Camera>& camera);

    float originCameraSize_ = 0;
};

/// A square of the screen's width, centred on the screen: the moment photo.
class SnapShotScreenCenter final : public SnapShotCommonTrCutting {
public:
    static constexpr std::string_view SpaceSnapMonent = "SpaceSnapMonent";

    Ref<engine::RenderTexture> BindRT(const Ref<engine::Camera>& camera,
                                      const ImageRequest& imageRequest) override;
    SnapshotResultBean DoingSnapShot(const ImageRequest& imageRequest) override;
};

}  // namespace diorama
