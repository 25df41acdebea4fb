/*
 * Loads the model of a wall ornament asynchronously and hangs it under the entity, and connects
 * the views of a kind to the entity's container and zone messages. Start and every asset id change
 * lead to LoadView, whose guards let one load through; removal cancels a load under way.
 */
#include "space/elements/wall_ornament_view.h"

#include "engine/scene/waits.h"
#include "look/lod_util.h"
#include "services/assets/service_asset_mgr.h"
#include "space/document/element_components.h"
#include "space/elements/container_components.h"
#include "space/elements/cso_faster.h"
#include "space/elements/cso_furniture_helper.h"

namespace diorama {

void WallOrnamentViewComponent::OnStart() {
    LoadView();
    assetIdNotice_ = FastWallOrnament(cso).AssetId()->OnDirty.Connect(
        {this, &WallOrnamentViewComponent::AssetIdNotify});
}

void WallOrnamentViewComponent::OnRemove() {
    assetIdNotice_.Disconnect();
    // The source is moved out before the cancel, so wallCts_ is already empty if cancelling
    // resumes the load at once.
    if (const auto cts = std::exchange(wallCts_, std::nullopt)) cts->Cancel();
}

Task<> WallOrnamentViewComponent::LoadView() {
    // Two calls in one frame both wait here; the first to resume takes the load and the second
    // stops at the guard below. The asset id is read after the wait, so the latest one counts.
    co_await AttachTaskToComp(engine::NextFrame());
    // The entity may have gone during the wait, so this comes before any component is touched.
    if (IsCanceled() || !Added() || cso->Destroying()) co_return;
    // A shown model is kept, and one load runs at a time.
    if (wallOrnamentGo_ || isLoading_ || wallCts_) co_return;

    isLoading_ = true;
    wallCts_.emplace();
    const CancellationToken token = wallCts_->Token();
    FastWallOrnament(cso).CreateComplete()->SetValue(false);

    const auto asset = co_await ServiceAssetMgr::Instance()->GetAssetAndConfAsync(
        FastWallOrnament(cso).AssetId()->AssetId(), -1, token);
    // The same check again after the second wait: a cancelled load must neither place a model nor
    // mark creation complete.
    if (token.IsCancellationRequested() || !Added() || cso->Destroying()) co_return;

    const auto model = asset ? asset->GetDefaultInstance() : nullptr;
    FastWallOrnament(cso).CreateComplete()->SetValue(true);
    if (const auto flag = FastWallOrnament(cso).SpaceCreateCompleteFlag()) flag->SetValue(true);
    if (wallOrnamentGo_) wallOrnamentGo_->Destroy();
    wallOrnamentGo_ = model;
    if (model) {
        model->SetParent(Transform());
        model->ResetLocal();
        CSOFurnitureHelper::SetSignAndLayer(model, FastWallOrnament(cso).ObjectId()->ObjId());
        LODUtil::HideLod(model);
    }
    // Opens the guard again: if no model came, a later asset id change can start a new load.
    wallCts_.reset();
    isLoading_ = false;
    isLoaded_ = true;
    // Last, so that a handler finds IsLoaded() true and the model, if there is one, in place.
    if (ViewLoadComplete) ViewLoadComplete();
}

void OrnamentViewComponent::OnStart() {
    // Either component may be absent; the view then does without that message.
    if (const auto action = Fast(cso).ContainerAction()) {
        subscriptions_.push_back(action->OnDirty.Connect(
            {this, [this, action](const auto&) { OnContainerActionComponent(action); }}));
    }
    if (const auto visible = Fast(cso).ZoneOnVisibleMsg()) {
        subscriptions_.push_back(visible->OnDirty.Connect(
            {this, [this, visible](const auto&) { ZoneOnVisible(visible); }}));
    }
}

void OrnamentViewComponent::OnDestroyView() {
    subscriptions_.clear();
}

void OrnamentViewComponent::OnRemove() {
    subscriptions_.clear();
}

}  // namespace diorama
