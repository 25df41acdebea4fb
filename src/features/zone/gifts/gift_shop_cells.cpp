/*
 * Fills the gift shop's recycled cells, the cards of the grid and the tabs of the menus. A grid
 * cell is bound through SetData, which drops the old thumbnail, draws the new card's name, price
 * and marks, and starts an image load that checks on its return whether the cell still wants it. A
 * tap goes back to the owner through the callback given with the card, unless the card is locked.
 * A tab works in the same way, but reports only the change from off to on.
 */
#include "features/zone/gifts/gift_shop_cells.h"

#include <utility>

#include "engine/tween/node_tweens.h"
#include "entity/entity.h"
#include "features/zone/gifts/gift_state_panel.h"
#include "services/root/my_app.h"
#include "services/space/image_domains.h"
#include "widgets/controls/shown.h"

namespace diorama {
namespace {

constexpr engine::Color kNameColor{0.043f, 0.043f, 0.043f, 1};
constexpr engine::Color kTabOnColor{0.353f, 0.275f, 0.251f, 1};
constexpr engine::Color kTabOffColor{0.627f, 0.549f, 0.518f, 1};

void Dispose(Ref<AssetHandle>& handle) {
    if (handle) handle->Release();
    handle = nullptr;
}

}  // namespace

REGISTER_TYPE(SpaceGiftItem);
REGISTER_TYPE(PersonalZoneGiftMenuTextItem);

// The card

std::string SpaceGiftItem::PriceText(std::int64_t units) {
    // From the whole units, not from a float: 1,000 units are 0.1 coin, not 0.09999999.
    const std::int64_t perCoin = PersonalZoneGiftStatePanel::kUnitsPerCoin;
    const bool negative = units < 0;
    // Negating as unsigned wraps instead of overflowing, so even the smallest int64 has a
    // magnitude.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
    std::string text = (negative ? "-" : "") + std::to_string(magnitude / perCoin);
    if (std::uint64_t fraction = magnitude % perCoin; fraction != 0) {
        // Adding perCoin keeps the leading zeros: a fraction of 500 becomes 10500, then "0500",
        // and "05" once the trailing zeros are cut, so 500 units read 0.05. A zero fraction does
        // not get here, so there is a digit to stop the cut.
        std::string digits = std::to_string(fraction + perCoin).substr(1);
        digits.erase(digits.find_last_not_of('0') + 1);
        text += '.' + digits;
    }
    return text + kCoinName;
}

void SpaceGiftItem::Wake() {
    UIItemViewRef::Wake();
    viewRef->SelectButton->onClick += {this, &SpaceGiftItem::OnBtnClick};
}

void SpaceGiftItem::OnDestroy() {
    // Tells a LoadThumb that is still waiting to leave the image alone.
    destroyed_ = true;
    ClearImage();
    viewRef->SelectButton->onClick -= {this, &SpaceGiftItem::OnBtnClick};
}

void SpaceGiftItem::SetData(Ref<AssetUIItemInfo> card, int level, Clicked callback, bool selected) {
    const auto& ref = *viewRef;
    const auto root = ref.Root;
    // A cell that has had no card and gets none starts at scale 0, without the shrinking tween.
    if (!itemData_ && !card) {
        root->SetLocalScale(Vector3(0));
        root->SetLocalPosition(Vector3(0));
        return;
    }
    const bool had = itemData_ != nullptr;
    itemData_ = std::move(card);
    callBack_ = std::move(callback);
    root->SetActive(true);
    if (!itemData_) {
        if (!had) return;
        engine::Tween::KillTarget(root);
        engine::TweenScale(root, Vector3(0), kHideSeconds)->SetEase(engine::Ease::InBack);
        return;
    }
    // Stops a hide tween still running from an earlier null card; it would go on shrinking the
    // cell now shown.
    engine::Tween::KillTarget(root);
    root->SetLocalScale(Vector3(1));
    root->SetLocalPosition(Vector3(0));

    ClearImage();
    if (!itemData_->thumbPath.empty()) LoadThumb(SpaceConst::ImageDomain() + itemData_->thumbPath);
    // A card whose minimum equals the level is open: level 3 against minimum 3 is not locked,
    // against 4 it is.
    isLock_ = level < itemData_->minGrowthLevel;
    SetShown(ref.LockIcon, isLock_);
    ref.TextName->SetText(itemData_->showName);
    ref.TextName->SetColor(kNameColor.WithAlpha(isLock_ ? kLockedAlpha : 1));
    const auto price = PersonalZoneGiftStatePanel::PriceOf(*itemData_);
    // A recycled cell must not keep the price of the card it showed before.
    ref.TextSubtitle->SetText(price ? PriceText(*price) : std::string());
    SetShown(ref.ImgSelectedIcon, selected);
    SetShown(ref.ImgSmallUnSupport, !itemData_->GetIsSupport());
}

void SpaceGiftItem::ClearImage() {
    if (viewRef && viewRef->ImgBg) viewRef->ImgBg->SetSprite(nullptr);
    Dispose(imageResource_);
}

Task<> SpaceGiftItem::LoadThumb(std::string url) {
    const auto handle = LoadWebAssetImageNativeAsync(std::move(url), ImageSizeType::Middle);
    // Stored before the wait, so that ClearImage can release a load still under way and the
    // comparison below can tell it from a newer one.
    imageResource_ = handle;
    if (!handle) co_return;
    const Weak<SpaceGiftItem> self(this);
    co_await handle->GetTask();
    const auto cell = self.Lock();
    if (!cell || cell->destroyed_ || cell->imageResource_ != handle) co_return;
    const auto& image = cell->viewRef->ImgBg;
    image->SetSprite(handle->Succeeded() ? handle->GetSprite(image->GetNode()) : nullptr);
}

void SpaceGiftItem::OnBtnClick() {
    if (!itemData_) return;
    if (isLock_) {
        MyApp::ToastAbility()->ShowNAToast(kLockedToast);
        return;
    }
    if (callBack_) callBack_(itemData_, Index);
}

// The tab

void PersonalZoneGiftMenuTextItem::Wake() {
    UIItemViewRef::Wake();
    viewRef->Toggle->onValueChanged += {this, &PersonalZoneGiftMenuTextItem::OnToggle};
}

void PersonalZoneGiftMenuTextItem::OnDestroy() {
    selectedCallBack_ = nullptr;
}

void PersonalZoneGiftMenuTextItem::SetData(Ref<MenuTreeNode> menu, Selected callback,
                                           std::string spaceId) {
    item_ = std::move(menu);
    selectedCallBack_ = std::move(callback);
    spaceId_ = std::move(spaceId);
    const std::string name = item_ && item_->Menu ? item_->Menu->menuName : std::string();
    viewRef->Label->SetText(name);
    GetNode()->SetName(name);
}

void PersonalZoneGiftMenuTextItem::OnToggle(bool on) {
    viewRef->Label->SetColor(on ? kTabOnColor : kTabOffColor);
    viewRef->Label->SetBold(on);
    // preIsOn_ is updated before the callback runs, so a repeated report of "on" from inside it
    // counts as no change and does not call back again.
    const bool changed = on != preIsOn_;
    preIsOn_ = on;
    if (on && changed && selectedCallBack_) selectedCallBack_(item_, *this);
}

}  // namespace diorama
