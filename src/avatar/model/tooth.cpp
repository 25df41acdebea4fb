/*
 * Swaps the mouth's model and shows or hides it by its skins alone; the old model is destroyed
 * before its handles are overwritten.
 */
#include "avatar/model/tooth.h"

namespace diorama {

void Tooth::ChangeTooth(WornModel model, std::string gaFile, std::string assetId) {
    model_.Destroy();
    model_ = std::move(model);
    gaFile_ = std::move(gaFile);
    assetId_ = std::move(assetId);
}

void Tooth::ShowOrHideHeadSMR(bool show) {
    if (!model_.root) return;
    for (const auto& skin : model_.root->GetComponentsInChildren<engine::SkinnedMeshRenderer>()) {
        skin->SetEnabled(show);
    }
}

}  // namespace diorama
