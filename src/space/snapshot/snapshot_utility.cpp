/*
 * Runs a snapshot from start to finish through one cached strategy per type: bind a target, render
 * the camera once, read back and save, then unbind. A strategy keeps state between binding and
 * unbinding, so the steps can't be reordered. An exception from any of them is logged and ends as
 * an empty result.
 */
#include "space/snapshot/snapshot_utility.h"

#include "base/global.h"
#include "base/log.h"
#include "base/ordered_map.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "services/data/data_center.h"

namespace diorama {
namespace {

struct Strategies {
    OrderedMap<const TypeInfo*, std::unique_ptr<ISnapShot>> byType;
};

}  // namespace

std::optional<SnapshotResultBean> SnapshotUtility::BeginSnapshotWithTexture(
    const TypeInfo& type, const Make& make, const Ref<engine::Camera>& camera,
    const ImageRequest& imageRequest) {
    ISnapShot* strategy = nullptr;
    Ref<engine::RenderTexture> rt;
    try {
        // A type seen for the first time gets an empty slot, filled on the next line. If `make`
        // throws, the slot stays empty and the next snapshot of that type tries again.
        auto& cached = Global<Strategies>::Get().byType[&type];
        if (!cached) cached = make();
        strategy = cached.get();
        if (!camera) throw Error("a snapshot needs a camera");
        if (imageRequest.IsTransparent) {
            camera->clearFlags = engine::ClearFlags::SolidColor;
            camera->backgroundColor = Color(0, 0, 0, 0);
        }
        camera->GetNode()->SetActive(false);
        rt = strategy->BindRT(camera, imageRequest);
        if (!rt) throw Error("the snapshot got no target");
        camera->Render();
        SnapshotResultBean result = strategy->DoingSnapShot(imageRequest);
        strategy->UnBindRT(camera, rt);
        camera->targetTexture = nullptr;
        return result;
    } catch (...) {
        Log::Exception();
        // A failed snapshot still gives its target back and leaves the camera unbound.
        if (strategy) Guarded([&] { strategy->UnBindRT(camera, rt); });
        if (camera) camera->targetTexture = nullptr;
        return std::nullopt;
    }
}

std::optional<std::string> SnapshotHelper::GetCommonSaveFolder() {
    const std::string& id = DataCenter::Instance()->MyUserId;
    if (id.empty()) return std::nullopt;
    return "Screenshot/" + id;
}

}  // namespace diorama
