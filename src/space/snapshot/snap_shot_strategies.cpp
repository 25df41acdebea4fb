#include "space/snapshot/snap_shot_strategies.h"

#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"

namespace diorama {
namespace {

/// The crop search runs on this mip level: 1/8 of each side.
constexpr int kCoarseLevel = 3;
constexpr int kCoarse = 1 << kCoarseLevel;

/// The test render of the square strategy, a side.
constexpr int kTestSide = 128;

Ref<engine::RenderTexture> BindTarget(const Ref<engine::Camera>& camera, int width, int height) {
    if (!camera) return nullptr;
    auto rt = engine::RenderTexture::GetTemporary(std::max(width, 1), std::max(height, 1));
    camera->targetTexture = rt;
    return rt;
}

/// Widens the narrower side to the other, equally on both sides.
void MakeSquare(engine::PixelRect& area) {
    if (area.height < area.width) {
        area.y -= (area.width - area.height) / 2;
        area.height = area.width;
    } else if (area.width < area.height) {
        area.x -= (area.height - area.width) / 2;
        area.width = area.height;
    }
}

SnapshotResultBean Result(Path path, engine::Image image) {
    return {path.string(), New<engine::Texture>(std::move(image))};
}

}  // namespace

Ref<engine::RenderTexture> SnapShotCommonTrCutting::BindRT(const Ref<engine::Camera>& camera,
                                                           const ImageRequest& imageRequest) {
    bound_ = BindTarget(camera, imageRequest.Width, imageRequest.Height);
    return bound_;
}

void SnapShotCommonTrCutting::UnBindRT(const Ref<engine::Camera>& camera,
                                       const Ref<engine::RenderTexture>&) {
    bound_ = nullptr;
    if (camera) camera->targetTexture = nullptr;
}

engine::Image SnapShotCommonTrCutting::ReadBack(const ImageRequest& imageRequest) const {
    if (!bound_) throw Error("no target is bound for the snapshot");
    return bound_->ReadPixels({0, 0, imageRequest.Width, imageRequest.Height});
}

void SnapShotCommonTrCutting::Keep(engine::Image& image,
                                   const std::optional<engine::PixelRect>& area,
                                   const ImageRequest& imageRequest) {
    if (area) image.Crop(*area);
    if (imageRequest.IsTransparent) image.Unpremultiply();
}

Path SnapShotCommonTrCutting::Save(const engine::Image& image, const ImageRequest& imageRequest) {
    const std::string_view folder = imageRequest.SaveFolderName.empty()
                                        ? std::string_view("Screenshot")
                                        : std::string_view(imageRequest.SaveFolderName);
    const Path path = GetImgSavePath(folder, imageRequest.SaveImgName);
    if (path.empty()) throw Error("the snapshot has no place to go");
    return WriteTexture2DToPath(image, path, imageRequest.IsTransparent, imageRequest.JPGQuality);
}

std::optional<engine::PixelRect> SnapShotCommonTrCutting::CoarseBox(
    const engine::Image& image, const ImageRequest& imageRequest) {
    const engine::Image coarse = image.Mip(kCoarseLevel);
    const auto box = CalcBbox2d(coarse.Pixels(), coarse.Width(), coarse.Height());
    if (!box) return std::nullopt;
    const int x0 = box->minX * kCoarse;
    const int y0 = box->minY * kCoarse;
    return engine::PixelRect{x0, y0,
                             std::min(imageRequest.Width, box->maxX * kCoarse + kCoarse - 1) - x0,
                             std::min(imageRequest.Height, box->maxY * kCoarse + kCoarse - 1) - y0};
}

SnapshotResultBean SnapShotCommonTrCutting::DoingSnapShot(const ImageRequest& imageRequest) {
    engine::Image image = ReadBack(imageRequest);
    std::optional<engine::PixelRect> area;
    if (imageRequest.IsTransparent) area = CoarseBox(image, imageRequest);
    if (area) {
        area->height += imageRequest.PaddingTop + imageRequest.PaddingBottom;
        if (imageRequest.Width == imageRequest.Height && imageRequest.Square) MakeSquare(*area);
        // What lies beyond the render is transparent black.
        if (area->Empty()) area.reset();
    }
    Keep(image, area, imageRequest);
    return Result(Save(image, imageRequest), std::move(image));
}

SnapshotResultBean SnapShotCommonTr::DoingSnapShot(const ImageRequest& imageRequest) {
    engine::Image image = ReadBack(imageRequest);
    Keep(image, std::nullopt, imageRequest);
    return Result(Save(image, imageRequest), std::move(image));
}

SnapshotResultBean SnapShotCommonTrCuting_APos::DoingSnapShot(const ImageRequest& imageRequest) {
    engine::Image image = ReadBack(imageRequest);
    std::optional<engine::PixelRect> area;
    if (imageRequest.IsTransparent) {
        if (const auto box = CalcBbox2d(image.Pixels(), image.Width(), image.Height())) {
            area = {box->minX, box->minY, box->maxX - box->minX, box->maxY - box->minY};
            // A crop of no width or height would leave nothing to encode.
            if (area->Empty()) area.reset();
        }
    }
    Keep(image, area, imageRequest);
    const Path path = Save(image, imageRequest);
    return {path.string(), nullptr};
}

Ref<engine::RenderTexture> SnapShotCommonTRCut_Square::BindRT(const Ref<engine::Camera>& camera,
                                                              const ImageRequest& imageRequest) {
    if (camera) {
        originCameraSize_ = camera->orthographicSize;
        CalcCameraSize(camera);
    }
    return SnapShotCommonTrCutting::BindRT(camera, imageRequest);
}

void SnapShotCommonTRCut_Square::CalcCameraSize(const Ref<engine::Camera>& camera) {
    const auto test = engine::RenderTexture::GetTemporary(kTestSide, kTestSide);
    camera->targetTexture = test;
    camera->GetNode()->SetActive(true);
    camera->Render();
    engine::Image pixels = test->ReadPixels();
    camera->targetTexture = nullptr;
    const auto box = CalcBbox2d(pixels.Pixels(), kTestSide, kTestSide);
    if (!box) return;
    const int margin =
        std::min({box->minX, kTestSide - box->maxX, box->minY, kTestSide - box->maxY});
    camera->orthographicSize *= float(kTestSide - margin) / float(kTestSide);
}

SnapshotResultBean SnapShotCommonTRCut_Square::DoingSnapShot(const ImageRequest& imageRequest) {
    engine::Image image = ReadBack(imageRequest);
    std::optional<engine::PixelRect> area;
    if (imageRequest.IsTransparent) area = CoarseBox(image, imageRequest);
    if (area) {
        int side = 0;
        if (area->height < area->width) {
            area->y = std::max(0, area->y - (area->width - area->height) / 2);
            side = area->width;
        } else {
            area->x = std::max(0, area->x - (area->height - area->width) / 2);
            side = area->height;
        }
        area->width = area->height = side;
        if (area->Empty()) area.reset();
    }
    Keep(image, area, imageRequest);
    const Path path = Save(image, imageRequest);
    return {path.string(), nullptr};
}

void SnapShotCommonTRCut_Square::UnBindRT(const Ref<engine::Camera>& camera,
                                          const Ref<engine::RenderTexture>& rt) {
    if (camera) camera->orthographicSize = originCameraSize_;
    SnapShotCommonTrCutting::UnBindRT(camera, rt);
}

Ref<engine::RenderTexture> SnapShotScreenCenter::BindRT(const Ref<engine::Camera>& camera,
                                                        const ImageRequest&) {
    const auto& screen = engine::Platform::Get().screen;
    bound_ = BindTarget(camera, screen.width, screen.height);
    return bound_;
}

SnapshotResultBean SnapShotScreenCenter::DoingSnapShot(const ImageRequest& imageRequest) {
    if (!bound_) throw Error("no target is bound for the snapshot");
    const auto& screen = engine::Platform::Get().screen;
    int y = 0;
    if (screen.width < screen.height) {
        y = (screen.height - screen.width) / 2 + imageRequest.PaddingBottom;
    }
    // Only what is kept is read. The request's size stays; what of it lies beyond the render
    // is transparent black.
    engine::Image image = bound_->ReadPixels(
        {0, y, std::max(imageRequest.Width, 1), std::max(imageRequest.Height, 1)});
    if (imageRequest.IsTransparent) image.Unpremultiply();
    const Path path = GetImgSavePath(imageRequest.SaveFolderName, imageRequest.SaveImgName);
    if (path.empty()) throw Error("the moment photo has no folder");
    const Path written =
        WriteTexture2DToPath(image, path, imageRequest.IsTransparent, imageRequest.JPGQuality);
    return Result(written, std::move(image));
}

}  // namespace diorama
