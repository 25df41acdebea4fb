/*
 * Fills reusable list cells from item and menu records: cards with a picture, state mark, price
 * and tags, and tabs with pictures or a name. A card's SetData first hides what the last card
 * showed, then sets the state, the face, the picture and the tags. Web pictures arrive later: the
 * load's handle is kept in a member, and the waiting coroutine touches the view only while that
 * member still holds its handle. Starting another load or destroying the cell thus drops a late
 * picture. Tabs report a selection through the callback stored by SetData.
 */
#include "features/zone/decoration/edit_list_cells.h"

#include "engine/canvas/canvas_tweens.h"
#include "engine/packages/asset_handle.h"
#include "services/assets/asset_loading.h"
#include "services/space/image_domains.h"
#include "widgets/controls/shown.h"
#include "widgets/controls/ui_rect_transform.h"

namespace diorama {
namespace {

constexpr char kLightIconFolder[] =
    "Assets/LocalShare/ExportBundle/ui/ab_ui_spriteTexture/LightIcon/";
constexpr char kEditorSprites[] =
    "Assets/LocalShare/ExportBundle/ui/ui_sprites/ab_room_editorPanel_Sprites/";
constexpr char kCommonSprites[] = "Assets/LocalShare/ExportBundle/ui/ui_sprites/ab_common_sprites/";
// A thumbPath that starts so names a sprite in kLightIconFolder. The prefix stays part of the file
// name: "local_lamp" loads "local_lamp.png" from there.
constexpr char kLocalPrefix[] = "local_";
constexpr float kLoadingDelay = 0.15f;
constexpr int kInUseMenuType = 124;

// Takes the member by reference and nulls it, so a second call does nothing and a coroutine still
// waiting on the old handle finds that the member no longer matches.
void ReleaseHandle(Ref<engine::AssetHandle>& handle) {
    if (handle) handle->Release();
    handle = nullptr;
}

Ref<engine::Sprite> LoadPackagedSprite(const std::string& path, const Ref<engine::Node>& owner) {
    const auto handle = LoadAssetSyncEx<engine::Sprite>(path);
    return handle && handle->Succeeded() ? handle->GetSprite(owner) : nullptr;
}

}  // namespace

REGISTER_TYPE(SpaceLoopItem);
REGISTER_TYPE(ToggleTextItem);
REGISTER_TYPE(MidToggleTextItem);
REGISTER_TYPE(PSChildTextItem);

// The card

void SpaceLoopItem::Wake() {
    UIItemViewRef::Wake();
    Destoryed = false;
    viewRef->SmallButton->onClick += {this, &SpaceLoopItem::OnBtnClick};
    viewRef->BigButton->onClick += {this, &SpaceLoopItem::OnBtnClick};
    SetShown(viewRef->ObjPosterMask, false);
}

// Without these two OnBtnClick does nothing, and SetData with a null card takes its early exit,
// which collapses the cell.
void SpaceLoopItem::OnDisable() {
    itemData = nullptr;
    callBack_ = nullptr;
}

void SpaceLoopItem::OnDestroy() {
    // Set before the handles go, so that a load finishing later stops at its check and leaves the
    // view alone.
    Destoryed = true;
    viewRef->SmallButton->onClick -= {this, &SpaceLoopItem::OnBtnClick};
    viewRef->BigButton->onClick -= {this, &SpaceLoopItem::OnBtnClick};
    ReleaseThumbnail();
    ReleaseTagIcon();
    if (loadingFade_) loadingFade_->Kill();
}

void SpaceLoopItem::OnBtnClick() {
    if (callBack_ && itemData) callBack_(itemData, Index);
}

// Gifts read allThumbPath, other cards thumbPath. Paths of gifts and in-use furniture are used as
// they stand; a user space gets its own image domain in front, other cards the common one. An
// empty path comes back empty rather than as a bare domain.
std::string SpaceLoopItem::ThumbnailUrl(const AssetUIItemInfo& card) {
    const bool gift = card.Is({UICardOrItemType::UserGift});
    const std::string& path = gift ? card.allThumbPath : card.thumbPath;
    if (path.empty() || card.Is({UICardOrItemType::UserGift, UICardOrItemType::InUseFurniture})) {
        return path;
    }
    const bool userSpace = card.Is({UICardOrItemType::UserSpace});
    return (userSpace ? SpaceConst::UserSpaceImageDomain() : SpaceConst::ImageDomain()) + path;
}

bool SpaceLoopItem::IsPackagedIconName(std::string_view name) {
    // The name comes from the server and becomes part of a path: a separator or ".." could leave
    // the icons' folder.
    return name.starts_with(kLocalPrefix) && name.find_first_of("/\\") == name.npos &&
           name.find("..") == name.npos;
}

// Gives one state per card, by the first rule that matches. Official spaces go by suitType alone;
// SetState adds the question of ownership. For the cards that reach the checks at the end
// ownership wins: an owned VIP card is IsOwn, and one that is both VIP and goods is Vip.
ItemState SpaceLoopItem::StateOf(const AssetUIItemInfo& card) {
    if (card.Is({UICardOrItemType::OfficialSpace})) {
        switch (card.suitType) {
            case SuitType::Sku: return ItemState::Sku;
            case SuitType::Vip: return ItemState::Vip;
            case SuitType::Free: return ItemState::Free;
            default: return ItemState::None;
        }
    }
    if (card.Is({UICardOrItemType::UserSpace})) return ItemState::None;
    if (card.Is({UICardOrItemType::U3DCustom})) {
        return card.cardId == "DefaultBackground" ? ItemState::Free : ItemState::None;
    }
    if (card.CheckIsAlreadyOwned()) return ItemState::IsOwn;
    if (card.CheckIsVip()) return ItemState::Vip;
    if (card.CheckIsGoods()) return ItemState::Sku;
    if (card.CheckIsFree()) return ItemState::Free;
    return ItemState::None;
}

// A null card on an empty cell shrinks it to scale 0 and ends there. A null card on a filled cell
// goes on to hide the parts listed below; itemData is then null, so clicks do nothing until the
// next fill.
void SpaceLoopItem::SetData(const Ref<AssetUIItemInfo>& card, ClickCallBack clickCallBack,
                            bool isSelected, bool isLoading, bool isShowName, bool isBig) {
    const auto& ui = *viewRef;
    if (!card && !itemData) {
        ui.Root->SetLocalScale(Vector3(0));
        ui.Root->SetLocalPosition(Vector3(0));
        return;
    }
    itemData = card;
    AssetId = card ? card->asset_id() : "";
    callBack_ = std::move(clickCallBack);
    isBigItem_ = isBig;
    SetShown(ui.ObjSmallItem, !isBig);
    SetShown(ui.ObjBigItem, isBig);
    ui.Root->SetActive(true);
    ui.Root->SetLocalScale(Vector3(1));
    ui.Root->SetLocalPosition(Vector3(0));

    // Cells are reused, so what the later steps only turn on has to be turned off first. The
    // selection and unsupported marks are not listed because they are written either way below.
    for (const auto& node :
         {ui.ObjSmallLoading, ui.ObjBigLoading, ui.ObjAddTemplate, ui.ObjPosterMask,
          ui.ObjCurSelCount, ui.ObjOwnCount, ui.ObjSmallLeftTopTextAndImage,
          ui.ObjBigLeftTopTextAndImage, ui.ImgNameIcon}) {
        SetShown(node, false);
    }
    for (const auto& image :
         {ui.ImgSmallIcon, ui.ImgBigIcon, ui.ImgColorBg, ui.ObjSmallLeftTopImage,
          ui.ObjBigLeftTopImage, ui.ObjRightTopImage}) {
        SetShown(image, false);
    }
    SetShown(ui.TextSmallName, false);
    SetShown(ui.TextBigName, false);
    if (!card) return;
    const bool isNew = card->GetFristItemIsNew();
    SetShown(ui.ImgSmallIsNew, isNew);
    SetShown(ui.ImgBigIsNew, isNew);

    SetState();
    const ItemCategory category = card->GetCategoryThree();
    if (card->CheckIsColorBg()) {
        SetColorFace(category);
    } else if (category == ItemCategory::SpaceAdd) {
        SetShown(ui.ImgBigIcon, false);
        SetShown(ui.ObjAddTemplate, true);
        ui.TextAddTemplate->SetText("保存空间");
    } else {
        SetShown(isBig ? ui.ObjBigLoading : ui.ObjSmallLoading, true);
        Icon()->SetColor(Color::White());
        SetShown(Icon(), false);
        if (card->CheckIsPoster()) {
            SetShown(ui.ObjPosterMask, true);
            const std::string frame = card->tag && card->tag->PrPictureSettInfo
                                          ? card->tag->PrPictureSettInfo->functionParams
                                          : "";
            // Frames are children told apart by name: only the one that the tag's functionParams
            // names is shown, and Mask/Photo is turned off in each frame that has it.
            for (const auto& child : ui.ObjPosterMask->Children()) {
                child->SetActive(child->Name() == frame);
                if (const auto photo = child->Find("Mask/Photo")) photo->SetActive(false);
            }
        }
    }

    // Kept without the domain, so that the test for a packaged icon sees the bare name;
    // ThumbnailUrl adds the domain for the web load.
    imgUrl_ = card->Is({UICardOrItemType::UserGift}) ? card->allThumbPath : card->thumbPath;
    const bool unsupported = !card->GetIsSupport();
    SetShown(ui.ImgSmallUnSupport, !isBig && unsupported);
    SetShown(ui.ImgBigUnSupport, isBig && unsupported);
    if (!imgUrl_.empty()) {
        if (IsPackagedIconName(imgUrl_)) {
            if (const auto sprite =
                    LoadPackagedSprite(kLightIconFolder + imgUrl_ + ".png", GetNode())) {
                ui.ImgBigIcon->SetSprite(sprite);
                SetShown(ui.ImgBigIcon, true);
                SetShown(ui.ObjBigLoading, false);
            }
        }
        SetPrice();
        LoadThumbnail();
    }

    if (isShowName) {
        const auto name = isBig ? ui.TextBigName : ui.TextSmallName;
        SetShown(name, true);
        name->SetText(card->showName);
        if (isBig) SetShown(ui.ImgNameIcon, card->inCludeInteractContainer);
    }
    SetTags();
    SetSelected(isSelected);
    SetLoading(isLoading);
}

void SpaceLoopItem::SetState() {
    const auto& ui = *viewRef;
    const ItemState state = StateOf(*itemData);
    if (itemData->Is({UICardOrItemType::OfficialSpace}) && state == ItemState::None) return;
    const bool owned = itemData->CheckIsAlreadyOwned();
    // An official space for sale is Sku even when owned, because StateOf does not look at
    // ownership there; it gets the own mark here and its price stays hidden below. Other cards
    // reach Sku only when not owned.
    const bool ownMark = state == ItemState::IsOwn || (state == ItemState::Sku && owned);
    SetShown(isBigItem_ ? ui.ObjBigIsOwn : ui.ObjSmallIsOwn, ownMark);
    // The marks exist once for each size, and the cell may have had the other size on its last
    // fill.
    SetShown(isBigItem_ ? ui.ObjSmallIsOwn : ui.ObjBigIsOwn, false);
    SetShown(isBigItem_ ? ui.ObjBigVipTag : ui.ObjSmallVipTag, state == ItemState::Vip);
    SetShown(isBigItem_ ? ui.ObjSmallVipTag : ui.ObjBigVipTag, false);
    SetShown(isBigItem_ ? ui.ObjBigSellingPrice : ui.ObjSmallSellingPrice,
             state == ItemState::Sku && !owned);
    SetShown(isBigItem_ ? ui.ObjSmallSellingPrice : ui.ObjBigSellingPrice, false);
}

void SpaceLoopItem::SetColorFace(ItemCategory category) {
    const auto& ui = *viewRef;
    SetShown(ui.ImgSmallIcon, true);
    ui.ImgSmallIcon->SetSprite(nullptr);
    ui.ImgSmallIcon->SetColor(Color::White());
    SetShown(ui.ImgColorBg, true);
    ui.ImgColorBg->SetColor(Color::White());
    const char* name = category == ItemCategory::NewFloorColor    ? "floor"
                       : category == ItemCategory::LeftWallColor  ? "leftWall"
                       : category == ItemCategory::RightWallColor ? "rightWall"
                                                                  : "loopItembg";
    // A floor colour tries floor.png among the editor sprites, then among the common ones. If both
    // fail, the background gets a null sprite.
    auto sprite = LoadPackagedSprite(fmt::format("{}{}.png", kEditorSprites, name), GetNode());
    if (!sprite)
        sprite = LoadPackagedSprite(fmt::format("{}{}.png", kCommonSprites, name), GetNode());
    ui.ImgColorBg->SetSprite(sprite);
}

// Writes only the text; SetState decides whether the price is seen. Coins come first: 30 coins and
// 500 points give "30", 0 coins and 500 points give "500". Without a price the text is left alone.
void SpaceLoopItem::SetPrice() {
    const auto price = itemData->TryGetPrice();
    if (!price) return;
    const auto text = isBigItem_ ? viewRef->TextBigSellingPrice : viewRef->TextSmallSellingPrice;
    text->SetText(fmt::format("{}", price->coins != 0 ? price->coins : price->points));
}

// Call it after SetData, which sets the tint of a colour card back to white.
void SpaceLoopItem::SetColor(engine::Color32 color) {
    viewRef->ImgColorBg->SetColor(color.ToColor());
}

void SpaceLoopItem::SetSelected(bool isSelected) {
    SetShown(viewRef->ImgSmallSelectedIcon, !isBigItem_ && isSelected);
    SetShown(viewRef->ImgBigSelectedIcon, isBigItem_ && isSelected);
}

// Kills the last fade so that it cannot change the alpha after this call. The group then stays at
// alpha 0 for kLoadingDelay before it appears, so a load that ends sooner shows no flicker.
void SpaceLoopItem::SetLoading(bool isLoading) {
    const auto group = isBigItem_ ? viewRef->BigLoadingRoot : viewRef->SmallLoadingRoot;
    if (loadingFade_) loadingFade_->Kill();
    loadingFade_ = nullptr;
    SetShown(group, isLoading);
    if (!isLoading) return;
    group->alpha = 0;
    loadingFade_ = TweenAlpha(group, 1, 0)->SetDelay(kLoadingDelay);
}

void SpaceLoopItem::SetTags() {
    const auto& ui = *viewRef;
    for (const UIItemTag& tag : itemData->tags) {
        Ref<engine::SpriteImage> target;
        // Position and kind choose the target. Right-top takes image tags only; left-top takes an
        // image alone, or an icon on a coloured background for the other kinds. A right-top tag
        // that is not an image finds no target and is skipped below.
        if (tag.pos == TagPostionType::RightTop && tag.CheckTypeIsImage()) {
            target = ui.ObjRightTopImage;
        } else if (tag.pos == TagPostionType::LeftTop && !tag.CheckTypeIsImage()) {
            SetShown(isBigItem_ ? ui.ObjBigLeftTopTextAndImage : ui.ObjSmallLeftTopTextAndImage,
                     true);
            const auto background =
                isBigItem_ ? ui.ImgBigLeftTagBackGround : ui.ImgSmallLeftTagBackGround;
            if (const auto color = Color::ParseHtml(tag.backgroundColor)) {
                background->SetColor(*color);
            }
            target = isBigItem_ ? ui.ImgBigLeftTopTagIcon : ui.ImgSmallLeftTopTagIcon;
            if (tag.endTime > 0) {
                const auto text = isBigItem_ ? ui.TextBigLeftTopTag : ui.TextSmallLeftTopTag;
                SetShown(text, true);
                text->SetText("");
                if (const auto color = Color::ParseHtml(tag.textColor)) {
                    text->SetColor(*color);
                }
            }
        } else if (tag.pos == TagPostionType::LeftTop) {
            target = isBigItem_ ? ui.ObjBigLeftTopImage : ui.ObjSmallLeftTopImage;
        }
        if (!target) continue;
        SetShown(target, true);
        ReleaseTagIcon();
        imageResource_ = LoadWebAssetImageNativeAsync(SpaceConst::ImageDomain() + tag.iconPath,
                                                      ImageSizeType::Middle);
        if (imageResource_) ShowTagIcon(imageResource_, target);
    }
}

void SpaceLoopItem::LoadThumbnail() {
    ReleaseThumbnail();
    // The member must be set before ShowThumbnail starts, because the coroutine compares its
    // handle with it and drops the picture on a mismatch.
    ImgIcon_imageResource_ =
        LoadWebAssetImageNativeAsync(ThumbnailUrl(*itemData), ImageSizeType::Middle);
    if (ImgIcon_imageResource_) ShowThumbnail(ImgIcon_imageResource_, isBigItem_);
}

// Holds its own reference to the handle across the wait. If card A is still loading when B's load
// starts, the member holds B's handle and A's coroutine ends without touching the view. The size
// at the start is passed as big, so a cell that changed size meanwhile is skipped too. On failure
// the icon loses its sprite and the placeholder stays.
Task<> SpaceLoopItem::ShowThumbnail(Ref<engine::AssetHandle> handle, bool big) {
    co_await handle->GetTask();
    // A cell refilled or destroyed meanwhile has let this load go.
    if (Destoryed || handle != ImgIcon_imageResource_ || big != isBigItem_) co_return;
    const auto icon = Icon();
    if (handle->Succeeded()) {
        SetShown(icon, true);
        SetShown(big ? viewRef->ObjBigLoading : viewRef->ObjSmallLoading, false);
        icon->SetSprite(handle->GetSprite(GetNode()));
    } else {
        icon->SetSprite(nullptr);
    }
}

Task<> SpaceLoopItem::ShowTagIcon(Ref<engine::AssetHandle> handle,
                                  Ref<engine::SpriteImage> target) {
    co_await handle->GetTask();
    if (Destoryed || handle != imageResource_) co_return;
    target->SetSprite(handle->Succeeded() ? handle->GetSprite(GetNode()) : nullptr);
    // Comes after SetSprite, since the native size is that of the sprite.
    if (handle->Succeeded()) target->SetNativeSize();
}

void SpaceLoopItem::ReleaseThumbnail() {
    ReleaseHandle(ImgIcon_imageResource_);
}

void SpaceLoopItem::ReleaseTagIcon() {
    ReleaseHandle(imageResource_);
}

// The picture tabs

void ToggleTextItem::Wake() {
    UIItemViewRef::Wake();
    Destoryed = false;
    viewRef->Toggle->onValueChanged += {this, &ToggleTextItem::OnValueChanged};
}

void ToggleTextItem::OnDestroy() {
    Destoryed = true;
    selectedCallBack = nullptr;
    ReleaseHandle(ImgIcon_imageResource);
    ReleaseHandle(ImgIcon_imageResource2);
}

// Arguments go by position: 0 the menu item, 1 the callback, 2 the index, which is 0 when absent.
// False means there is no item, and the callers then leave the rest of the tab alone.
bool ToggleTextItem::Store(const Args& data) {
    item = data.GetOr<Ref<SpaceMenu>>(0);
    selectedCallBack = data.GetOr<SelectedCallBack>(1);
    index_ = data.GetOr<int>(2, 0);
    SetShown(viewRef->Label, false);
    if (item) GetNode()->SetName(item->menuName);
    return item != nullptr;
}

void ToggleTextItem::SetData(const Args& data) {
    if (!Store(data)) return;
    LoadIcons(false);
    // The in-use tab is 72 wide instead of 64 and has a separator line. Both are written for other
    // tabs too, so a reused tab goes back to 64.
    const bool inUse = static_cast<int>(item->menuType) == kInUseMenuType;
    engine::RectTransform::Of(GetNode())->SetSizeDelta(inUse ? Vector2(72, 64) : Vector2(64, 64));
    SetShown(viewRef->SeparateLine, inUse);
}

// The two faces load independently, so one may be absent or fail without holding back the other.
// Both SetData methods pass false for nativeSize, which leaves the size of the nodes alone.
void ToggleTextItem::LoadIcons(bool nativeSize) {
    if (!item->iconList) return;
    ReleaseHandle(ImgIcon_imageResource);
    ReleaseHandle(ImgIcon_imageResource2);
    imgUrlOn_ = item->iconList->checkedIcon;
    imgUrlOff_ = item->iconList->unCheckedIcon;
    if (!imgUrlOn_.empty()) {
        ImgIcon_imageResource = LoadWebAssetImageNativeAsync(SpaceConst::ImageDomain() + imgUrlOn_,
                                                             ImageSizeType::Middle);
        if (ImgIcon_imageResource) ShowIcon(ImgIcon_imageResource, viewRef->IsOn, nativeSize);
    }
    if (!imgUrlOff_.empty()) {
        ImgIcon_imageResource2 = LoadWebAssetImageNativeAsync(
            SpaceConst::ImageDomain() + imgUrlOff_, ImageSizeType::Middle);
        if (ImgIcon_imageResource2) ShowIcon(ImgIcon_imageResource2, viewRef->IsOff, nativeSize);
    }
}

Task<> ToggleTextItem::ShowIcon(Ref<engine::AssetHandle> handle, Ref<engine::SpriteImage> target,
                                bool nativeSize) {
    co_await handle->GetTask();
    // One coroutine serves both faces, so a handle is current if it matches either member.
    if (Destoryed || (handle != ImgIcon_imageResource && handle != ImgIcon_imageResource2)) {
        co_return;
    }
    target->SetSprite(handle->Succeeded() ? handle->GetSprite(GetNode()) : nullptr);
    if (nativeSize && handle->Succeeded()) target->SetNativeSize();
}

void ToggleTextItem::OnValueChanged(bool on) {
    // Repeats of a value are ignored, so the callback runs once for each change to on: from off,
    // the values on, on, off, on call it twice.
    if (on == preIsOn) return;
    preIsOn = on;
    SetShown(viewRef->IsOn, on);
    SetShown(viewRef->IsOff, !on);
    if (on && selectedCallBack) selectedCallBack(item, index_);
}

void MidToggleTextItem::Wake() {
    ToggleTextItem::Wake();
    rectTransform_ = engine::RectTransform::Of(GetNode());
}

void MidToggleTextItem::SetData(const Args& data) {
    try {
        if (!Store(data)) return;
        // The place is an optional fourth argument. Its position is measured from the anchors,
        // which are therefore set first.
        if (data.size() > 3) {
            const auto place = data.GetOr<UIRectTransform>(3);
            rectTransform_->SetAnchors(place.AnchorMin, place.AnchorMax);
            rectTransform_->SetAnchoredPosition(place.Position);
        }
        LoadIcons(false);
    } catch (const std::exception&) {
        // A malformed entry leaves the tab as it was.
    }
}

// The name tabs

void PSChildTextItem::Wake() {
    UIItemViewRef::Wake();
    viewRef->Toggle->onValueChanged += {this, &PSChildTextItem::OnValueChanged};
}

void PSChildTextItem::OnDestroy() {
    selectedCallBack_ = nullptr;
}

void PSChildTextItem::SetData(const Args& data) {
    item = data.GetOr<Ref<SpaceMenu>>(0);
    selectedCallBack_ = data.GetOr<SelectedCallBack>(1);
    if (!item) return;
    viewRef->Label->SetText(item->menuName);
    GetNode()->SetName(item->menuName);
}

void PSChildTextItem::OnValueChanged(bool on) {
    if (on == preIsOn_) return;
    preIsOn_ = on;
    const auto& label = viewRef->Label;
    label->SetFontSize(28);
    if (on) {
        // The alpha of 1 also undoes the half alpha of the off state.
        label->SetColor(Color(11 / 255.0f, 11 / 255.0f, 11 / 255.0f, 1));
        label->SetBold(true);
        if (selectedCallBack_) selectedCallBack_(item);
    } else {
        // Changes the alpha alone, so an unselected label keeps its colour and is only dimmed.
        label->SetAlpha(0.5f);
        label->SetBold(false);
    }
}

}  // namespace diorama
