/*
 * Loads the home backdrop and keeps a single instance of it for reuse. LoadBg returns the kept
 * instance when the id matches, and otherwise destroys it and loads another; RecycleBg takes the
 * instance back from the stage that borrowed it.
 */
#include "features/home/stage/bg_loader.h"

#include "base/log.h"
#include "services/assets/service_asset_mgr.h"

namespace diorama {

REGISTER_TYPE(HomeMatchBgLoader);

Task<Ref<engine::Node>> HomeMatchBgLoader::LoadBg(std::string assetId, CancellationToken token) {
    if (!cachedBgAssetId_.empty() && cachedBgObj_ && cachedBgAssetId_ == assetId) {
        co_return cachedBgObj_;
    }
    ClearCachedBgObj();
    Log::Info("The home backdrop {} is loaded", assetId);
    Ref<ResLoadResult> result;
    try {
        result = co_await ServiceAssetMgr::Instance()->GetAssetAndConfAsync(assetId, -1, token,
                                                                            BusinessType::Global);
    } catch (const std::exception& error) {
        Log::Warning("The home backdrop {} did not load: {}", assetId, error.what());
    }
    // The stage may have gone, and the loader with the scene's end of the run.
    if (!GetNode()) co_return nullptr;
    // A failed or invalid load leaves cachedBgObj_ null, and the caller gets null.
    if (result && result->IsValid()) cachedBgObj_ = result->GetDefaultInstance();
    if (cachedBgObj_) {
        cachedBgObj_->SetParent(GetNode());
        cachedBgObj_->SetActive(false);
    }
    // The id is stored after a failure too, but the reuse test also asks for an instance, so the
    // next call loads again.
    cachedBgAssetId_ = assetId;
    cachedResLoadResult_ = result;
    co_return cachedBgObj_;
}

void HomeMatchBgLoader::RecycleBg() {
    if (!cachedBgObj_) return;
    cachedBgObj_->SetParent(GetNode());
    cachedBgObj_->SetActive(false);
}

void HomeMatchBgLoader::ClearCachedBgObj() {
    // The member is emptied before Destroy runs, so nothing reads a dying node from it.
    if (const auto kept = std::exchange(cachedBgObj_, nullptr)) kept->Destroy();
    cachedBgAssetId_.clear();
    cachedResLoadResult_ = nullptr;
}

}  // namespace diorama
