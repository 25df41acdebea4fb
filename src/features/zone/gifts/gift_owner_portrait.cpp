/*
 * Loads the sender's picture and shows the tip's root only while the owner wants it and a sprite
 * is set. Opening, loading and waking can finish in different orders, so each step records its
 * state and calls ShowPicture or ShowRoot, which do nothing until their parts are there. A tap
 * only sets a click component on the gift.
 */
#include "features/zone/gifts/gift_owner_portrait.h"

#include "entity/entity.h"
#include "services/assets/asset_loading.h"
#include "space/elements/gift_components.h"

namespace diorama {

REGISTER_TYPE(GiftOwnerPortrait);

void GiftOwnerPortrait::OnOpen(const Args& args) {
    avatarUrl_ = args.GetOr<std::string>(0);
    furniture_ = args.GetOr<Ref<CObject>>(1);
    hasFace_ = false;
    ShowRoot();
    LoadPicture();
}

Task<> GiftOwnerPortrait::LoadPicture() {
    const auto handle =
        LoadWebAssetImageNativeAsync(avatarUrl_ + kMiddleSizeQuery, ImageSizeType::Middle);
    imageHandle_ = handle;
    pictureArrived_ = false;
    if (!handle) co_return;
    co_await handle->GetTask();
    // Opening the tip again replaces imageHandle_, so an older load that ends late must not put
    // its picture on the new gift.
    if (destroyed_ || handle != imageHandle_) co_return;
    pictureArrived_ = true;
    ShowPicture();
}

// The picture may come before the tip's view has woken, under a root that is not shown yet.
void GiftOwnerPortrait::ShowPicture() {
    if (!pictureArrived_ || !imageHandle_ || !viewRef || !viewRef->Image) return;
    const auto& handle = imageHandle_;
    const auto sprite =
        handle->Succeeded() ? handle->GetSprite(viewRef->Image->GetNode()) : nullptr;
    viewRef->Image->SetSprite(sprite);
    hasFace_ = sprite != nullptr;
    ShowRoot();
}

void GiftOwnerPortrait::SetVisible(bool visible) {
    wanted_ = visible;
    ShowRoot();
}

void GiftOwnerPortrait::ShowRoot() {
    const bool shown = wanted_ && hasFace_;
    if (viewRef && viewRef->Root && viewRef->Root->ActiveSelf() != shown) {
        viewRef->Root->SetActive(shown);
    }
}

void GiftOwnerPortrait::OnAwake() {
    destroyed_ = false;
    if (viewRef->Content) viewRef->Content->onClick += {this, &GiftOwnerPortrait::OnGiftClick};
    if (!hasFace_) ShowPicture();
    ShowRoot();
}

void GiftOwnerPortrait::OnViewDestroy() {
    destroyed_ = true;
    // Emptying the field first gives the handle a single release and makes a load still waiting
    // fail its comparison.
    if (const auto handle = std::exchange(imageHandle_, nullptr)) handle->Release();
}

void GiftOwnerPortrait::OnGiftClick() {
    const auto gift = furniture_.Lock();
    if (!gift || gift->Destroying()) return;
    gift->GetOrAddComp<PersonalZoneFurnitureGiftClickOpenComponent>()->SetClick(true);
}

}  // namespace diorama
