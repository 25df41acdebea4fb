#pragma once

#include "base/files.h"
#include "engine/packages/asset_handle.h"

namespace engine {

/// A picture from outside the packages.
struct ImageRequest {
    std::string url;
    Path localPath;  ///< If set, this file is read instead.

    /// A picture twice as large as this, or more, is scaled down by halves. 0 keeps its size.
    int width = 0;
    int height = 0;

    /// "<url up to its query>_<width>_<height>".
    std::string PoolKey() const;
};

/// The load of a PNG or a JPEG as a Texture. A failure is logged as a warning: it is not ours.
class ImageHandle final : public AssetHandle {
public:
    explicit ImageHandle(ImageRequest request);

private:
    Routine Run() override;

    ImageRequest request_;
};

}  // namespace engine
