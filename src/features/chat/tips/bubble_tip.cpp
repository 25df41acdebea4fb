/*
 * Shows a text and an icon in a bubble and runs a stored action when the bubble's content is
 * tapped. Each refresh replaces the text and the action, but loads an icon only for a new path.
 * The bubble holds that icon's handle until another icon replaces it or the view is destroyed.
 */
#include "features/chat/tips/bubble_tip.h"

#include "engine/canvas/sprite.h"
#include "engine/packages/asset_handle.h"
#include "engine/render/texture.h"
#include "entity/entity.h"
#include "services/assets/service_asset_mgr.h"

namespace diorama {
namespace {

// An asset that is a bare texture is wrapped in a new sprite. A null or failed handle gives null,
// which OnRefresh passes on to the image.
Ref<engine::Sprite> SpriteOf(const Ref<engine::AssetHandle>& handle) {
    if (!handle || !handle->Succeeded()) return nullptr;
    const Ref<Object>& asset = handle->AssetObject();
    if (const auto sprite = asset.As<engine::Sprite>()) return sprite;
    const auto texture = asset.As<engine::Texture>();
    return texture ? New<engine::Sprite>(texture) : nullptr;
}

}  // namespace

REGISTER_TYPE(CSOIMBubbleTip);

void CSOIMBubbleTip::OnOpen(const Args& args) {
    imCobject_ = args.GetOr<Ref<CObject>>(0);
}

void CSOIMBubbleTip::OnRefresh(const std::string& text, const std::string& path,
                               Action<> callback) {
    if (viewRef && viewRef->ContentTxt) viewRef->ContentTxt->SetText(text);
    callBack_ = std::move(callback);
    // The icon is loaded synchronously: a refresh with the icon shown keeps it.
    if (path == iconPath_ && pavraCoinIcon_) return;
    ReleaseIcon();
    // Stored after ReleaseIcon, which clears the path.
    iconPath_ = path;
    pavraCoinIcon_ = ServiceAssetMgr::Instance()->LoadHandlerBaseSync<engine::Sprite>(
        std::string(GUDIE_ICON_PATH) + path);
    // The bubble's own claim, which it gives up with the icon: the image takes none.
    if (pavraCoinIcon_) pavraCoinIcon_->Retain();
    // A failed handle is kept too, so a refresh with the same path neither loads nor warns again.
    if (pavraCoinIcon_ && !pavraCoinIcon_->Succeeded()) {
        Log::Warning("The bubble's icon {} is missing", path);
    }
    if (viewRef && viewRef->Icon) viewRef->Icon->SetSprite(SpriteOf(pavraCoinIcon_));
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
    // The member is emptied before the release, so a second call releases nothing.
    if (const auto handle = std::exchange(pavraCoinIcon_, nullptr)) handle->Release();
    iconPath_.clear();
}

}  // namespace diorama
