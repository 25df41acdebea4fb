#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "base/record.h"
#include "base/type_info.h"
#include "space/snapshot/snap_shot_base.h"

namespace diorama {

/// Takes snapshots with a strategy chosen by type, one instance of each for the process. A
/// snapshot is synchronous: it renders, reads back, encodes and writes within the call.
class SnapshotUtility {
public:
    /// The answer of the desktop debug server to an upload.
    struct HttpData {
        int code = 0;
        std::string result;  ///< The address of what was uploaded.
        std::string msg;
        std::string tips;

        FIELDS(code, result, msg, tips)
    };

    /// None on any failure: no camera, no path, a failed write. The camera's node is left
    /// inactive, except by the square strategy, and its target is cleared.
    template <std::derived_from<ISnapShot> T>
    static std::optional<SnapshotResultBean> BeginSnapshotWithTexture(
        const Ref<engine::Camera>& camera, const ImageRequest& imageRequest) {
        return BeginSnapshotWithTexture(
            TypeOf<T>(), [] { return std::make_unique<T>(); }, camera, imageRequest);
    }

    /// The same, keeping only the path.
    template <std::derived_from<ISnapShot> T>
    static std::optional<std::string> BeginSnapshot(const Ref<engine::Camera>& camera,
                                                    const ImageRequest& imageRequest) {
        auto result = BeginSnapshotWithTexture<T>(camera, imageRequest);
        if (!result) return std::nullopt;
        return std::move(result->SavePath);
    }

private:
    using Make = std::function<std::unique_ptr<ISnapShot>()>;
    static std::optional<SnapshotResultBean> BeginSnapshotWithTexture(
        const TypeInfo& type, const Make& make, const Ref<engine::Camera>& camera,
        const ImageRequest& imageRequest);
};

/// "Screenshot/" and the signed-in user's id; none while nobody is signed in.
namespace SnapshotHelper {
std::optional<std::string> GetCommonSaveFolder();
}

}  // namespace diorama
