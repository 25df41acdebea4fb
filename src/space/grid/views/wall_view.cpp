/*
 * Loads the model of a wall and keeps it matched to the wall's components. The first load starts
 * with the component; later notices lead to another load, a new tint or an outline. One running
 * Load serves all asset changes that arrive meanwhile, and tinting and outlining do nothing while
 * there is no model.
 */
#include "space/grid/views/wall_view.h"

#include "catalog/pavra_schema.pb.h"
#include "look/lod_util.h"
#include "services/assets/service_asset_mgr.h"
#include "space/document/element_components.h"
#include "space/document/space_const.h"
#include "space/elements/block_helper.h"
#include "space/elements/cso_faster.h"
#include "space/grid/views/outline_view.h"

namespace diorama {

void WallViewComponent::OnStart() {
    Load();
    const auto follow = [this](const Ref<CSODirtyComponent<>>& component, auto handler) {
        subscriptions_.push_back(component->OnDirty.Connect(
            {this, [this, handler](const auto&) { (this->*handler)(); }}));
    };
    follow(Fast(cso).AssetId(), &WallViewComponent::Load);
    follow(Fast(cso).ColorParam(), &WallViewComponent::Recolor);
    follow(Fast(cso).BlockOutline(), &WallViewComponent::AttachOutline);
}

Task<> WallViewComponent::Load() {
    // A call made during a load returns at once; the running one notices the new id in its loop
    // condition.
    if (std::exchange(isLoading_, true)) co_return;
    SetComplete(false);

    // The asset may change again while one is on its way.
    std::string assetId;
    // If the id goes from A to B during the wait, A's result is dropped because the ids differ,
    // and the loop runs again for B. A failed load of A is followed by B in the same way.
    do {
        assetId = AssetId();
        try {
            const auto asset =
                co_await AttachTaskToComp(ServiceAssetMgr::Instance()->GetAssetAndConfAsync(
                    assetId, -1, CancelTokenResource().Token()));
            // The entity may have gone during the wait, so nothing of it is touched after this
            // point and the completion flags stay false.
            if (IsCanceled() || cso->Destroying()) co_return;
            if (assetId == AssetId()) ShowModel(asset);
        } catch (const std::exception& error) {
            Log::Error("Wall {} failed to load: {}", assetId, error.what());
            if (model_) model_->Destroy();
        }
    } while (assetId != AssetId());

    // Cleared before the flags are raised, so that an asset change made in answer to them can
    // start a load of its own.
    isLoading_ = false;
    SetComplete(true);
}

void WallViewComponent::ShowModel(const Ref<ResLoadResult>& asset) {
    // The old model goes only once the next asset has arrived, so the wall does not stand empty
    // during the wait.
    if (model_) model_->Destroy();
    model_ = asset ? asset->GetDefaultInstance(Transform()) : nullptr;
    if (!model_) return Log::Warning("Wall {} has no model", AssetId());

    model_->ResetLocal();
    CSOBlockHelper::SetSignAndLayer(model_, cso);
    LODUtil::HideLod(model_);
    // A new instance knows nothing of the tint given to the one before it.
    Recolor();
    if (Fast(cso).WallType()->IsLeft()) FitColumn(*asset);
}

void WallViewComponent::FitColumn(const ResLoadResult& asset) const {
    const auto holder = model_->Find("column");
    // Models without such a node are left as they are.
    if (!holder) return;
    const auto* row = asset.ConfAs<::Asset::Prop>();
    if (const auto column =
            row ? asset.GetInstance(row->prop_common_info().wall_column(), holder) : nullptr) {
        column->SetLocalPosition({});
        LODUtil::HideLod(holder);
    }
    // The holder is switched off whether or not the asset's row named a column that could be
    // instantiated.
    holder->SetActive(false);
}

void WallViewComponent::SetComplete(bool complete) const {
    Fast(cso).CreateComplete()->SetValue(complete);
    Fast(cso).SpaceCreateCompleteFlag()->SetValue(complete);
}

bool WallViewComponent::TakesRoomColor(const std::string& assetId) const {
    return assetId == SpaceConst::DefaultLeftWall || assetId == SpaceConst::DefaultRightWall;
}

void WallViewComponent::Recolor() const {
    if (model_ && TakesRoomColor(AssetId())) {
        CSOBlockHelper::ChangeColor(model_, Fast(cso).ColorParam()->Value().ToColor());
    }
}

void WallViewComponent::AttachOutline() const {
    if (model_) BlockOutlineWraper::Ensure(model_, OutlineType());
}

const std::string& WallViewComponent::AssetId() const {
    return Fast(cso).AssetId()->AssetId();
}

}  // namespace diorama
