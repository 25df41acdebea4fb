/*
 * Puts loads of its own making into the shared asset pool, so that a request for the same address
 * meets a load that stays unfinished until the test lets it go. Hold registers one for a file and
 * keeps its handle, while Answer and Refuse only set flags that the load's routine looks at frame
 * by frame. Frames must therefore run after either call before the outcome shows.
 */
#include "support/space/held_asset.h"

#include "engine/packages/asset_handle.h"
#include "engine/packages/package_system.h"
#include "engine/scene/node.h"
#include "services/assets/asset_handle_pool.h"
#include "services/assets/service_asset_mgr.h"

namespace test {
namespace {

/// A load of one address that waits, frame by frame, until it is answered.
class HeldLoad final : public engine::AssetHandle {
public:
    explicit HeldLoad(std::string address)
        : AssetHandle(std::move(address), base::TypeOf<engine::Node>()) {}

    bool answered = false;
    bool refused = false;

private:
    base::Routine Run() override {
        while (!answered) co_yield base::WaitForNextFrame();
        if (refused) throw base::Error("{} could not be read", AssetPath());
        // The package is read only from here on, so a load that is answered but not refused still
        // ends with the real object or the real error.
        const auto load = engine::PackageSystem::Get().LoadAssetAsync(AssetPath(), type_);
        while (!Ready(*load)) co_yield base::WaitForNextFrame();
        if (!load->Succeeded()) throw base::Error("{}", load->LastError());
        asset_ = load->AssetObject();
    }
};

}  // namespace

HeldAsset::HeldAsset(const std::string& assetId)
    : poolWasEnabled_(std::exchange(diorama::AssetHandlePool::Get().Enable, true)) {
    for (const auto& location :
         diorama::ServiceAssetMgr::Instance()->GetAssetLevelPath(assetId, -1)) {
        Hold(location);
    }
    if (handles_.empty()) throw base::Error("{} has no files", assetId);
}

HeldAsset::HeldAsset(const Location& location)
    : poolWasEnabled_(std::exchange(diorama::AssetHandlePool::Get().Enable, true)) {
    Hold(location.path);
}

void HeldAsset::Hold(const std::string& location) {
    const auto address = engine::PackageSystem::Get().FullAddress(location);
    if (!address) throw base::Error("no package has {}", location);
    const auto handle = base::New<HeldLoad>(*address);
    handle->Start();
    diorama::AssetHandlePool::Get().Add(handle);
    // The pool must hand back this very handle. Another one means that the address was loaded
    // earlier, and its users would not wait.
    if (diorama::AssetHandlePool::Get().FindAndUse(*address) != handle) {
        throw base::Error("{} is already loaded", *address);
    }
    handles_.push_back(handle);
}

HeldAsset::~HeldAsset() {
    Answer();
    diorama::AssetHandlePool::Get().Enable = poolWasEnabled_;
}

void HeldAsset::Answer() {
    for (const auto& handle : handles_) handle.As<HeldLoad>()->answered = true;
}

void HeldAsset::Refuse() {
    // Set before the answer, because the routine looks at it once, straight after its wait ends.
    for (const auto& handle : handles_) handle.As<HeldLoad>()->refused = true;
    Answer();
}

}  // namespace test
