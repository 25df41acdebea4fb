#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "base/files.h"
#include "engine/render/forward.h"
#include "engine/render/image.h"
#include "space/snapshot/image_request.h"

namespace diorama {

/// A way to take a snapshot: bind a target, read what the camera drew, and unbind.
class ISnapShot {
public:
    virtual ~ISnapShot() = default;
    virtual Ref<engine::RenderTexture> BindRT(const Ref<engine::Camera>& camera,
                                              const ImageRequest& imageRequest) = 0;
    virtual SnapshotResultBean DoingSnapShot(const ImageRequest& imageRequest) = 0;
    virtual void UnBindRT(const Ref<engine::Camera>& camera,
                          const Ref<engine::RenderTexture>& rt) = 0;
};

/// The box of the visible pixels, both ends included.
struct PixelBox {
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
};

/// The snapshot file writer and the path rules that every strategy shares.
///
/// A snapshot file is the image followed by its provenance trailer: "orme.ly:" and the Base64 of
/// AES-256-ECB (PKCS#7) over the image bytes' lower-case MD5, "_", and the local time of writing
/// as yyyyMMddHHmmss. The key is the setting `snapshotTrailerKey`, 32 characters.
class SnapShotBase : public ISnapShot {
public:
    static constexpr int Depth = 0;
    static constexpr std::string_view AesHead = "orme.ly:";
    /// The trailer key of every writer, unless the setting gives another.
    static constexpr std::string_view kDefaultTrailerKey = "d1oRaMa-Sn4pSh0t-Tr41l3r-K3y-v01";

    /// The trailer key. Throws Error unless it has 32 bytes.
    static std::string Aes32Key();

    /// Writes PNG, or JPEG with ".png" in the file name turned to ".jpg", then the trailer; the
    /// file is replaced whole. Gives the path written. Throws what the write or the key throws.
    static Path WriteTexture2DToPath(const engine::Image& texture, const Path& path,
                                     bool hasTransparency, int jpgQuality);
    /// The trailer that follows those image bytes, written at that local time.
    static std::string Trailer(std::string_view imageBytes, const DateTime& at);

    /// Empty if either is empty, or the result would lie outside the cache folder. Makes the
    /// folder.
    static Path GetFilePath(std::string_view directory, std::string_view fileName);
    /// The same, with ".png" added when the path lacks it.
    static Path GetImgSavePath(std::string_view folderName, std::string_view imgName);
    /// The files directly in the folder whose names contain the text.
    static std::vector<Path> GetExitFils(std::string_view directory,
                                         std::string_view containfileName);

    /// Rows from the bottom up. Row 0 and column 0 are not searched for the top and right edges.
    static std::optional<PixelBox> CalcBbox2d(std::span<const engine::Color32> pixels, int width,
                                              int height);
};

}  // namespace diorama
