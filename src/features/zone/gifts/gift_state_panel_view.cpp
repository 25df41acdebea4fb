/*
 * Draws the gift shop sheet and loads its catalogue. RefreshMenu fetches the menus and then a page
 * of cards, and builds the tabs; a tab switched on selects its menu, redraws the grid and asks for
 * cards if it has too few, and scrolling to the bottom asks for further pages. The grid gets its
 * cells from ProvideData, which reads the menu selected at that moment. Taps and buttons go to the
 * panel, which calls back to update words, wallet and selection. A failed load, other than one
 * from scrolling, records in reloadType_ what the reload button repeats.
 */
#include "features/zone/gifts/gift_state_panel_view.h"

#include <fmt/format.h>

#include <utility>

#include "bridge/server_paths.h"
#include "catalog/pavra_schema.pb.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_tweens.h"
#include "engine/canvas/layout.h"
#include "engine/platform/clock.h"
#include "engine/scene/waits.h"
#include "entity/entity.h"
#include "features/zone/gifts/gift_owner_portrait.h"
#include "features/zone/gifts/gift_shop_cells.h"
#include "features/zone/gifts/gift_state_panel.h"
#include "features/zone/loading/zone_faster.h"
#include "services/cards/space_cards.h"
#include "services/data/data_center.h"
#include "services/root/my_app.h"
#include "services/space/menu_type.h"
#include "services/users/avatar_info.h"
#include "space/elements/cso_faster.h"
#include "space/elements/environment_abilities.h"
#include "space/elements/prop_conf_component.h"
#include "space/elements/zone_gift_components.h"
#include "widgets/controls/shown.h"

namespace diorama {
namespace {

constexpr char kChooseFirstToast[] = "选择礼物后才能赠送";
constexpr std::int64_t kCoinsShownWhole = 10'000'000;

Ref<engine::RectTransform> RectOf(const Ref<engine::Node>& node) {
    return node ? engine::RectTransform::Of(node) : nullptr;
}

template <class Widget>
Ref<engine::RectTransform> RectOf(const Ref<Widget>& widget) {
    return widget ? engine::RectTransform::Of(widget->GetNode()) : nullptr;
}

}  // namespace

REGISTER_TYPE(PersonalZoneGiftStatePanelView);

std::string PersonalZoneGiftStatePanelView::FormatPrice(std::int64_t coins) {
    if (coins < kCoinsShownWhole) return std::to_string(coins);
    // Up to 9,999,999 the number is written out; 12,345,678 becomes 1234.57w, in units of ten
    // thousand with two decimals.
    return fmt::format("{:.2f}w", static_cast<double>(coins) / 10000);
}

Vector2 PersonalZoneGiftStatePanelView::CellSize(float canvasWidth) {
    // Four cells share what the margins and the spacing leave of the canvas width; the height
    // follows from kCellAspect.
    const float width = (canvasWidth - kSideMargins - kCellSpacing) * 0.25f;
    return {width, width * kCellAspect};
}

// Set-up

void PersonalZoneGiftStatePanelView::OnStart() {
    destoryed_ = false;
    const auto& ref = *viewRef;
    // The handlers are attached before the owner check, so the buttons work without an owner's
    // record; OnViewDestroy has to take off each onClick handler added here.
    ref.ScrollRect->provideData = {this, &PersonalZoneGiftStatePanelView::ProvideData};
    fadeInOutScrollBar_ =
        New<FadeInOutScrollBar>(ref.Handle, ref.Scrollbar, ref.ScrollRect,
                                Action<>{this, [this] { ScrollToBottomCallBack(); }});
    ref.BtnClose->onClick += {this, &PersonalZoneGiftStatePanelView::OnCloseBtnClick};
    ref.PayBtn->onClick += {this, &PersonalZoneGiftStatePanelView::OnPayBtnClick};
    ref.SendBtn->onClick += {this, &PersonalZoneGiftStatePanelView::OnSendBtnClick};
    ref.InputRoot->onClick += {this, &PersonalZoneGiftStatePanelView::OnInputBtnClick};
    ref.RotationBtn->onClick += {this, &PersonalZoneGiftStatePanelView::OnRotationBtnClick};
    ref.BtnFull->onClick += {this, &PersonalZoneGiftStatePanelView::BtnFullClick};
    ref.BtnReload->onClick += {this, &PersonalZoneGiftStatePanelView::OnReload};

    const auto panel = MyPanel();
    const auto owner = panel ? DataCenter::Instance()->GetUserAvatarInfo(panel->SpaceId) : nullptr;
    // Without the owner's record the sheet keeps its template's cells, underline and buttons.
    if (!owner) return;
    LoadHeader(owner->avatarUrl);
    ref.NameTxt->SetText(owner->name);
    FitHeader();

    const auto canvas = engine::Canvas::RootOf(GetNode());
    ref.Content->SetCellSize(CellSize(canvas ? canvas->referenceWidth : 750));
    SetLineActive(true);
    RefreshBtn();
}

Task<> PersonalZoneGiftStatePanelView::LoadHeader(std::string avatarUrl) {
    // The previous avatar's handle is released first, as the view keeps one at a time.
    if (imgIconImageResource_) std::exchange(imgIconImageResource_, nullptr)->Release();
    if (avatarUrl.empty()) co_return;
    const auto handle = LoadWebAssetImageNativeAsync(
        avatarUrl + GiftOwnerPortrait::kMiddleSizeQuery, ImageSizeType::Middle);
    imgIconImageResource_ = handle;
    if (!handle) co_return;
    co_await handle->GetTask();
    // A later call puts another handle in the field and OnViewDestroy empties it, so only the
    // newest load may set the avatar.
    if (destoryed_ || imgIconImageResource_ != handle || !viewRef) co_return;
    const auto& avatar = viewRef->Avatar;
    avatar->SetSprite(handle->Succeeded() ? handle->GetSprite(avatar->GetNode()) : nullptr);
}

void PersonalZoneGiftStatePanelView::FitHeader() const {
    const auto header = RectOf(viewRef->UserInfo);
    if (!header) return;
    // The name is laid out before the plate around it, and both before the size is read; otherwise
    // the radius would be worked out from the size the plate had with its old text.
    if (const auto name = RectOf(viewRef->NameTxt)) engine::RebuildLayout(*name);
    engine::RebuildLayout(*header);
    // The plate is rounded to 0.45 of its shorter side, whatever its name makes of its width.
    const Vector2 size = header->Size();
    if (const auto image = viewRef->UserInfo->GetComponent<engine::SpriteImage>()) {
        // A plate of 200 by 60 gets a radius of 27.
        image->SetRadius(kHeaderRadius * std::min(size.x, size.y));
    }
}

void PersonalZoneGiftStatePanelView::Update() {
    if (fadeInOutScrollBar_) fadeInOutScrollBar_->OnUpdate();
}

void PersonalZoneGiftStatePanelView::OnViewDestroy() {
    destoryed_ = true;
    const auto& ref = *viewRef;
    ref.BtnClose->onClick -= {this, &PersonalZoneGiftStatePanelView::OnCloseBtnClick};
    ref.PayBtn->onClick -= {this, &PersonalZoneGiftStatePanelView::OnPayBtnClick};
    ref.SendBtn->onClick -= {this, &PersonalZoneGiftStatePanelView::OnSendBtnClick};
    ref.InputRoot->onClick -= {this, &PersonalZoneGiftStatePanelView::OnInputBtnClick};
    ref.RotationBtn->onClick -= {this, &PersonalZoneGiftStatePanelView::OnRotationBtnClick};
    ref.BtnFull->onClick -= {this, &PersonalZoneGiftStatePanelView::BtnFullClick};
    ref.BtnReload->onClick -= {this, &PersonalZoneGiftStatePanelView::OnReload};
    if (imgIconImageResource_) std::exchange(imgIconImageResource_, nullptr)->Release();
    if (fadeInOutScrollBar_) fadeInOutScrollBar_->Dispose();
}

// The catalogue

Task<> PersonalZoneGiftStatePanelView::RefreshMenu(Ref<CObject> zone) {
    cso_ = zone;
    uiMenu_->api_menu_url = ServerPath::kGetSpaceGiftMenu;
    uiMenu_->api_asset_url = ServerPath::kGetSpaceGiftAsset;
    uiMenu_->topCardId.clear();
    uiMenu_->topCardType.clear();
    bool loaded = false;
    try {
        // A JsonError leaves loaded false, so an unreadable answer is handled like a failed
        // request.
        loaded = co_await AttachTaskToView(uiMenu_->LoadMenu());
    } catch (const JsonError& error) {
        Log::Warning("the gift menus cannot be read: {}", error.what());
    }
    // The sheet can close during the wait, so this is asked before the view's widgets are touched;
    // the page load below is followed by the same test.
    if (IsCanceled() || !viewRef) co_return;
    if (!loaded) {
        // Without menus there are no tabs to build, so the reload button has to repeat the whole
        // refresh.
        reloadType_ = ReloadType::Menu;
        SetShown(viewRef->BtnReload, true);
        co_return;
    }
    const auto panel = MyPanel();
    if (panel && panel->DefaultMenu() == PersonalZoneGiftStateMenu::Diy) {
        // Selected before the page is asked for, so that the load runs with the DIY menu as the
        // current one.
        uiMenu_->SelectMenu(MenuType::MenuTypeSpaceDiyGift);
    }
    bool page = false;
    try {
        page = co_await AttachTaskToView(uiMenu_->LoadAssetItemList());
    } catch (const JsonError& error) {
        Log::Warning("a page of gifts cannot be read: {}", error.what());
    }
    if (IsCanceled() || !viewRef) co_return;
    if (!page) {
        reloadType_ = ReloadType::AssetList;
        SetShown(viewRef->BtnReload, true);
        // The tabs are still built after a failed page. The next LoadAssetList call uses up this
        // flag and returns at once, without hiding the reload button or asking again.
        isFirstLoadAssetListError_ = true;
    }
    InitMenuBar1();
    RefreshTheme();
}

void PersonalZoneGiftStatePanelView::InitMenuBar1() {
    const auto panel = MyPanel();
    if (!panel || panel->PanelStatus() == CSOPanelStatus::Close) return;
    const auto& bar = viewRef->RootContent;
    std::vector<Ref<MenuTreeNode>> menus;
    // The tabs are the selected first-level menu and its siblings, less those that carry no Menu.
    // With none selected the bar ends up empty.
    if (const auto first = uiMenu_->root->GetSelectedMenuByLevel(0)) {
        if (const auto parent = first->parent.Lock()) {
            for (const auto& child : parent->children) {
                if (child->Menu) menus.push_back(child);
            }
        }
    }
    menuBar1List_.clear();
    bar->EnsureSize<PersonalZoneGiftMenuTextItem>(static_cast<int>(menus.size()));
    for (int i = 0; i < std::ssize(menus) && i < bar->ChildCount(); ++i) {
        const auto cell = bar->GetChild<PersonalZoneGiftMenuTextItem>(i);
        if (!cell) continue;
        menuBar1List_.push_back(cell);
        cell->SetData(
            menus[i],
            [this](const Ref<MenuTreeNode>& menu, PersonalZoneGiftMenuTextItem&) {
                OnTabSelected(menu);
            },
            panel->SpaceId);
        // Off before on: OnToggle calls back only on a change, and a reused cell may still be on
        // from the last build. The selected tab's callback can thus run OnTabSelected from inside
        // this loop.
        cell->isOn(false);
        cell->isOn(menus[i]->Selected());
    }
    if (const auto rect = RectOf(bar)) engine::RebuildLayout(*rect);
    RefreshAssetList();
    LoadAssetList();
}

void PersonalZoneGiftStatePanelView::OnTabSelected(const Ref<MenuTreeNode>& menu) {
    if (!menu) return;
    // Comes first, because the grid refresh and the load below both work on the selected menu.
    menu->SetSelected(true);
    const bool effect = menu->Menu && menu->Menu->menuType == MenuType::MenuTypeSpaceEffectGift;
    SetEffectInputView(effect);
    if (const auto zone = cso_.Lock()) {
        // The DIY tab shows where the room's gift boxes stand.
        if (const auto grid = zone->GetComp<PersonalZoneGiftBoxGridDataComponent>()) {
            grid->SetIsShow(!effect);
        }
    }
    if (const auto panel = MyPanel()) panel->SwitchTab(effect ? "fx" : "diy");
    SetLineActive(effect);
    RefreshAssetList();
    LoadAssetList();
}

void PersonalZoneGiftStatePanelView::SetLineActive(bool effect) const {
    SetShown(viewRef->EffectLine, effect);
    SetShown(viewRef->Line, !effect);
}

void PersonalZoneGiftStatePanelView::SetEffectInputView(bool show) {
    // A call to show the words field changes nothing until a gift is chosen; hiding it needs no
    // choice.
    if (show && !currentSelectId) return;
    const auto& ref = *viewRef;
    SetShown(ref.InputRoot, show);
    const auto grid = RectOf(ref.ScrollRect);
    const auto input = RectOf(ref.InputRoot);
    if (!grid || !input) return;
    grid->SetSizeDelta(
        {input->SizeDelta().x, show ? kGridHeightWithWords : kGridHeightWithoutWords});
}

void PersonalZoneGiftStatePanelView::RefreshAssetList() {
    const auto menu = uiMenu_->GetSelectedMenu();
    const auto& ref = *viewRef;
    const int count = static_cast<int>(menu->children.size());
    // The flag tells the grid whether the menu is still the one last drawn, as after a further
    // page or a new selection. lastSelectNode_ is updated only afterwards; done earlier, the
    // comparison would be true each time.
    ref.ScrollRect->EnsureSize<SpaceGiftItem>(count, menu == lastSelectNode_);
    // An empty menu that is not marked as loaded gets no tip, since cards may still come.
    SetShown(ref.NoneTip, menu->isLoaded && count == 0);
    lastSelectNode_ = menu;
    if (count > 0) {
        reloadType_ = ReloadType::None;
        SetShown(ref.BtnReload, false);
    }
    if (fadeInOutScrollBar_) fadeInOutScrollBar_->HideScrollBar();
}

Task<> PersonalZoneGiftStatePanelView::LoadAssetList() {
    if (std::exchange(isFirstLoadAssetListError_, false)) co_return;
    SetShown(viewRef->BtnReload, false);
    const auto menu = uiMenu_->GetSelectedMenu();
    // A tab switched on while its menu holds a first page asks for no more; scrolling does.
    if (menu->isLoaded || std::ssize(menu->children) >= kEnoughCards ||
        lastFrameCount_ == engine::Time::FrameCount()) {
        co_return;
    }
    // InitMenuBar1 and a tab's callback can both get here within one frame; only the first call
    // sends a request.
    lastFrameCount_ = engine::Time::FrameCount();
    // If tab A asks as number 1 and tab B as number 2, a late failure of 1 no longer matches the
    // counter and does not bring up the button.
    const std::uint32_t version = ++loadAssetListVersion_;
    bool loaded = false;
    try {
        loaded = co_await AttachTaskToView(uiMenu_->LoadAssetItemList());
    } catch (const JsonError& error) {
        Log::Warning("a page of gifts cannot be read: {}", error.what());
    }
    const auto panel = MyPanel();
    if (IsCanceled() || !panel || panel->PanelStatus() == CSOPanelStatus::Close) co_return;
    if (loaded) {
        // Draws the menu selected now, which may not be the one this request was made for.
        RefreshAssetList();
        co_return;
    }
    reloadType_ = ReloadType::AssetList;
    // Only the newest request's failure offers the reload.
    if (version == loadAssetListVersion_) SetShown(viewRef->BtnReload, true);
}

Task<> PersonalZoneGiftStatePanelView::ScrollToBottomCallBack() {
    if (uiMenu_->GetSelectedMenu()->isLoaded) co_return;
    try {
        co_await AttachTaskToView(uiMenu_->LoadAssetItemList());
    } catch (const JsonError& error) {
        Log::Warning("a page of gifts cannot be read: {}", error.what());
    }
    if (IsCanceled() || !viewRef) co_return;
    // A failed page shows no reload button here: the cards already loaded are drawn again, and the
    // next call from the scroll bar can ask anew.
    RefreshAssetList();
}

void PersonalZoneGiftStatePanelView::ProvideData(const Ref<engine::Node>& cellNode, int index) {
    const auto item = cellNode->GetOrAddComponent<SpaceGiftItem>();
    const auto menu = uiMenu_->GetSelectedMenu();
    // An index outside the list gives a null card, and SetData then hides the cell.
    const auto card = index >= 0 && index < std::ssize(menu->children)
                          ? menu->children[index]->ValueAs<AssetUIItemInfo>()
                          : nullptr;
    // Cards are matched by their first asset id. An empty id matches nothing, or cards without an
    // asset would all carry the mark.
    const bool selected = card && currentSelectId && !currentSelectId->empty() &&
                          *currentSelectId == card->GetFirstAssetId();
    item->Index = index;
    item->SetData(
        card, intimacyLevel,
        [this](const Ref<AssetUIItemInfo>&, int tapped) {
            // The card is looked up again by index at the tap, since the menu or its children may
            // have changed after the cell was filled.
            const auto shown = uiMenu_->GetSelectedMenu();
            if (tapped < 0 || tapped >= std::ssize(shown->children)) return;
            if (const auto panel = MyPanel()) panel->OnClickItem(shown->children[tapped]);
            SetEffectInputView(true);
        },
        selected);
}

// The wallet, the words and the buttons

void PersonalZoneGiftStatePanelView::SetWalletInfo(const WalletModel& wallet) {
    // Only whole coins are shown: 59,999 units read 5.
    viewRef->TextPrice->SetText(
        FormatPrice(wallet.AccountBalance / PersonalZoneGiftStatePanel::kUnitsPerCoin));
}

void PersonalZoneGiftStatePanelView::UpdateGiftMessage(const std::string& text) {
    // Empty text keeps the words now shown, so choosing a card without official words does not
    // blank them.
    if (!text.empty()) viewRef->TextGiftMessage->SetText(text);
}

void PersonalZoneGiftStatePanelView::RefreshBtn() {
    // Works out from scratch whether the turn button shows, from the panel's chosen card, the
    // previewed prop and isFull_. Nothing watches these values, so a change of the choice or of
    // full screen has to be followed by a call.
    const auto panel = MyPanel();
    const auto card = panel ? panel->CurrentSelectItemInfo() : nullptr;
    const auto zone = cso_.Lock();
    const auto diy = zone ? zone->GetComp<PersonalZoneDIYGiftDataComponent>() : nullptr;
    const Ref<CObject> prop = diy ? diy->GiftPreviewObj : nullptr;
    const auto conf = prop && !prop->Destroyed() ? FastFurniture(prop).PropConf() : nullptr;
    // Only a prop that stands on the floor turns about its up axis; the others are not offered it.
    const bool show = !isFull_ && card && card->cardType == UICardOrItemType::DiyGiftSku && conf &&
                      conf->CanRotation() && conf->GetDirection() == ::Asset::YDirection;
    SetShown(viewRef->RotationBtn, show);
}

Task<> PersonalZoneGiftStatePanelView::RefreshTheme() {
    const auto zone = cso_.Lock();
    const auto background =
        zone && !zone->Destroyed() ? FastPersonalZone(zone).SpaceBackgroundAbility() : nullptr;
    if (!background) co_return;
    const Theme theme = background->GetTheme();
    const auto& ref = *viewRef;
    ref.NameTxt->SetColor(theme.fontColor);
    if (const auto image = ref.UserInfo->GetComponent<engine::SpriteImage>()) {
        image->SetColor(theme.imageColor);
    }
    SetShown(ref.UserInfo, true);
    // The plate has only just been shown and coloured; its layout is rebuilt and measured one
    // frame later.
    co_await AttachTaskToView(engine::NextFrame());
    if (IsCanceled() || !viewRef) co_return;
    FitHeader();
}

void PersonalZoneGiftStatePanelView::OnReload() {
    switch (reloadType_) {
        case ReloadType::AssetList:
            SetShown(viewRef->BtnReload, false);
            LoadAssetList();
            break;
        case ReloadType::Menu:
            SetShown(viewRef->BtnReload, false);
            // Goes through the panel, which knows the zone and calls RefreshMenu on this view with
            // it.
            if (const auto panel = MyPanel()) panel->RefreshMenu();
            break;
        case ReloadType::None: break;
    }
}

void PersonalZoneGiftStatePanelView::BtnFullClick() {
    const auto panel = MyPanel();
    if (!panel || !panel->IsCanClick()) return;
    isFull_ = !isFull_;
    const auto& ref = *viewRef;
    engine::TweenAnchoredPosition(ref.DownArea, {0, isFull_ ? kFullScreenDrop : 0},
                                  kFullScreenSeconds);
    if (const auto button = RectOf(ref.BtnFull)) {
        // The lift is relative to where the button stands, so going back has to take off the same
        // amount; two lifts in a row would carry it away.
        button->SetAnchoredPosition(button->AnchoredPosition() +
                                    Vector2(0, isFull_ ? kFullButtonLift : -kFullButtonLift));
    }
    SetShown(ref.Full, !isFull_);
    SetShown(ref.Recovery, isFull_);
    // Full screen passes isTop as false, which enters the centre camera; leaving it enters the
    // gift camera again.
    panel->OnFullScreen(true, !isFull_);
    RefreshBtn();
}

void PersonalZoneGiftStatePanelView::OnCloseBtnClick() const {
    if (const auto panel = MyPanel()) panel->OnClickReturn();
}

void PersonalZoneGiftStatePanelView::OnPayBtnClick() const {
    if (const auto panel = MyPanel()) panel->OnClickPay();
}

void PersonalZoneGiftStatePanelView::OnRotationBtnClick() const {
    if (const auto panel = MyPanel()) panel->OnClickRotate();
}

void PersonalZoneGiftStatePanelView::OnInputBtnClick() const {
    if (const auto panel = MyPanel()) panel->OnClickInput(viewRef->TextGiftMessage->GetText());
}

void PersonalZoneGiftStatePanelView::OnSendBtnClick() const {
    const auto panel = MyPanel();
    if (!panel) return;
    const auto& card = panel->CurrentSelectItemInfo();
    // The toast is shown here because OnClickSend drops a missing card without telling the user.
    if (!card) {
        MyApp::ToastAbility()->ShowNAToast(kChooseFirstToast);
        return;
    }
    if (card->cardType == UICardOrItemType::DiyGiftSku) {
        panel->OnClickSend("");
    } else {
        panel->OnClickSend(viewRef->TextGiftMessage->GetText());
    }
}

}  // namespace diorama
