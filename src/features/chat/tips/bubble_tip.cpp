#include "features/chat/tips/bubble_tip.h"

#include "engine/packages/asset_handle.h"
#include "entity/entity.h"
#include "services/assets/service_asset_mgr.h"

namespace diorama {

REGISTER_TYPE(CSOIMBubbleTip);

void CSOIMBubbleTip::OnOpen(const Args& args) {
    imCobject_ = args.GetOr<Ref<CObject>>(0);
}

void CSOIMBubbleTip::OnRefresh(const std::string& text, const std::string& path,
                               Action<> callback) {
    if (viewRef && viewRef->ContentTxt) viewRef->ContentTxt->SetText(text);
    // The icon is loaded synchronously: a refresh with the icon shown keeps it.
    if (path != iconPath_ || !pavraCoinIcon_) {
        ReleaseIcon();
        iconPath_ = path;
        pavraCoinIcon_ = ServiceAssetMgr::Instance()->LoadHandlerBaseSync<engine::Sprite>(
            std::string(GUDIE_ICON_PATH) + path);
        if (pavraCoinIcon_ && !pavraCoinIcon_->Succeeded()) {
            Log::Warning("The bubble's icon {} is missing", path);
        }
    }
    if (viewRef && viewRef->Icon) {
        const bool shown = pavraCoinIcon_ && pavraCoinIcon_->Succeeded();
        viewRef->Icon->SetSprite(shown ? pavraCoinIcon_->GetSprite(viewRef->Icon->GetNode())
                                       : nullptr);
    }
    callBack_ = std::move(callback);
}

void CSOIMBubbleTip::OnClick() {
    if (callBack_) callBack_();
}

void CSOIMBubbleTip::OnEnable() {
    if (viewRef && viewRef->Content) viewRef->Content->onClick += {this, &CSOIMBubbleTip::OnClick};
}

void CSOIMBubbleTip::OnDisable() {
    if (viewRef && viewRef->Content) viewRef->Content->onClick -= {this, &CSOIMBubbleTip::OnClick};
}

void CSOIMBubbleTip::OnViewDestroy() {
    ReleaseIcon();
    callBack_ = nullptr;
}

void CSOIMBubbleTip::ReleaseIcon() {
    if (const auto handle = std::exchange(pavraCoinIcon_, nullptr)) handle->Release();
    iconPath_.clear();
}

}  // namespace diorama
