/*
 * Drives the decoration panel's screen: three levels of menu tabs, a recycled card list under
 * them, the undo buttons, the tools for the selected object and the colour palette. Filling one
 * level of tabs goes on to the next, and the last one redraws the card list and loads its cards.
 * Taps on cards and tools go to the panel, while colours are written straight to the room's
 * objects. The menu tree holds the selection and the loaded cards, so a method marks its node
 * there before it rebuilds what lies below. Code that resumes after a load checks again that the
 * view and the zone still exist.
 */
#include "features/zone/decoration/edit_state_panel_view.h"

#include "engine/canvas/canvas_tweens.h"
#include "engine/platform/clock.h"
#include "engine/scene/waits.h"
#include "entity/entity.h"
#include "entity/ui/cso_ui.h"
#include "features/zone/decoration/edit_components.h"
#include "features/zone/decoration/edit_list_cells.h"
#include "features/zone/decoration/edit_state_panel.h"
#include "features/zone/decoration/edit_ui_ability.h"
#include "features/zone/decoration/in_use_menu.h"
#include "features/zone/loading/zone_faster.h"
#include "kit/time_utility.h"
#include "services/data/data_center.h"
#include "services/root/my_app.h"
#include "services/shop/business_manager.h"
#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "space/document/placement_components.h"
#include "space/elements/block_components.h"
#include "space/elements/prop_conf_component.h"
#include "space/elements/space_block_ability.h"
#include "space/gestures/space_selection_ability.h"
#include "widgets/controls/shown.h"
#include "widgets/dialogs/confirm_panel.h"
#include "widgets/dialogs/handle_panel.h"

namespace diorama {
namespace {

// An absolute position for the lower area, whereas kButtonLift is a step added to wherever the
// buttons are.
constexpr float kFullScreenDrop = -616;
constexpr float kFullScreenSeconds = 0.35f;
constexpr float kButtonLift = 50;
// Taken off the list's height once when third-level tabs exist and once more for the in-use bar,
// so both together cost 112.
constexpr float kSubMenuHeight = 56;
constexpr float kPaletteHeight = 392;

Ref<engine::RectTransform> RectOf(const Ref<engine::Node>& node) {
    return node ? engine::RectTransform::Of(node) : nullptr;
}

template <class Widget>
Ref<engine::RectTransform> RectOf(const Ref<Widget>& widget) {
    return widget ? engine::RectTransform::Of(widget->GetNode()) : nullptr;
}

/// The floor or a wall of the block: its part of that kind.
Ref<CObject> BlockPart(const Ref<CObject>& block, int wallType) {
    // A null block or a missing part gives null, so callers can chain this onto FirstOf.
    if (!block) return nullptr;
    for (const auto& child : block->GetCollection<WallTypeComponent>(true)->ObjectList()) {
        if (!child->Destroyed() && Fast(child).WallType()->wallType == wallType) {
            return child;
        }
    }
    return nullptr;
}

// Gives the first living object that has the Kind component, or null when there is none. The zone
// itself must not be null.
template <class Kind>
Ref<CObject> FirstOf(const Ref<CObject>& zone) {
    for (const auto& object : zone->GetCollection<Kind>()->ObjectList()) {
        if (!object->Destroyed()) return object;
    }
    return nullptr;
}

// kUnset means the menu does not stand for a surface of the block; callers test for it before they
// look for a part.
int PartOfMenu(MenuType type) {
    switch (type) {
        case MenuType::MenuTypeLeftWall: return WallTypeComponent::kLeft;
        case MenuType::MenuTypeRightWall: return WallTypeComponent::kRight;
        case MenuType::MenuTypeFloor: return WallTypeComponent::kFloor;
        default: return WallTypeComponent::kUnset;
    }
}

/// The own account is frozen: its state is above 299.
bool IsFrozen() {
    const auto me = DataCenter::Instance()->GetMyAvatarInfo();
    // Without account data the account counts as not frozen. A state of 299 still passes, 300 is
    // frozen.
    return me && static_cast<int>(me->accountState) > 299;
}

/// Gives the group a tab for each node, filled by `dataOf(menu, index)`, and turns each tab off and
/// then to its node's state, so that the selected tab's callback runs when it was off.
template <class Cell, class DataOf>
void FillTabs(const Ref<CustomToggleGroup>& group, const std::vector<Ref<MenuTreeNode>>& nodes,
              const DataOf& dataOf) {
    group->EnsureSize<Cell>(static_cast<int>(nodes.size()));
    for (int index = 0; index < std::ssize(nodes); ++index) {
        const auto cell = group->GetChild<Cell>(index);
        if (!cell) continue;
        // The data carries the callback, so it has to be in place before the tab is switched on
        // below; otherwise a reused tab would answer with what it held before.
        if (nodes[index]->Menu) cell->SetData(dataOf(nodes[index]->Menu, index));
        cell->SetIsOn(false);
        cell->SetIsOn(nodes[index]->Selected());
    }
}

// A missing node, or a node without a menu, reads as None, so callers can compare the type without
// checking for null.
MenuType MenuTypeOf(const Ref<MenuTreeNode>& node) {
    return node && node->Menu ? node->Menu->menuType : MenuType::None;
}

}  // namespace

REGISTER_TYPE(PersonalZoneEditStatePanelView);

// Start and end

void PersonalZoneEditStatePanelView::OnStart() {
    const auto& ui = *viewRef;
    // The list fills its cells through ProvideData, so this is set before any cards are asked for.
    ui.ScrollRect->provideData = {this, &PersonalZoneEditStatePanelView::ProvideData};
    ui.BtnClose->interactable = true;
    fadeInOutScrollBar_ =
        New<FadeInOutScrollBar>(ui.Handle, ui.Scrollbar, ui.ScrollRect,
                                Action<>(this, [this] { ScrollToBottomCallBack(); }));
    const auto list = ui.ScrollRectTrans;
    // The layout as designed is kept here. Later sizes are worked out from these values and not
    // from the current ones, so repeated refreshes do not add up.
    loopScrollRectPos_ = Vector3(list->AnchoredPosition(), 0);
    loopScrollRectSize_ = list->SizeDelta();
    colorPanelSize_ = ui.ColorEditorRoot->SizeDelta();
    colorEditorPanelSize_ = ui.ColorEditorPanel->SizeDelta();
    ui.DoneTxt->SetText("完成");

    ui.BtnClose->onClick += {MyPanel(), &PersonalZoneEditStatePanel::OnClickReturn};
    // OnClickDone gives back a task, so a lambda starts it and drops the result.
    ui.BtnDone->onClick += {this, [this] { MyPanel()->OnClickDone(); }};
    ui.Back->onClick += {this, &PersonalZoneEditStatePanelView::OnClickBack};
    ui.Forward->onClick += {this, &PersonalZoneEditStatePanelView::OnClickForward};
    ui.BtnReset->onClick += {MyPanel(), &PersonalZoneEditStatePanel::ResetToDefault};
    ui.ClearBtn->onClick += {MyPanel(), &PersonalZoneEditStatePanel::ResetToDefault};
    ui.BtnRotate->onClick += {MyPanel(), &PersonalZoneEditStatePanel::ClickRotate};
    // Replacing can change which objects the room holds, so the list is redrawn afterwards to
    // bring its selection marks up to date.
    ui.BtnReplace->onClick += {this, [this] {
                                   MyPanel()->ClickReplace();
                                   RefreshAssetList();
                               }};
    ui.BtnFull->onClick += {this, &PersonalZoneEditStatePanelView::BtnFullClick};
    ui.BtnColor->onClick += {this, &PersonalZoneEditStatePanelView::BtnColorShowClick};
    ui.BtnEditColor->onClick += {this, &PersonalZoneEditStatePanelView::BtnColorShowClick};
    ui.BtnCloseColor->onClick += {this, &PersonalZoneEditStatePanelView::BtnColorCloseClick};
    ui.BtnFullApply->onClick += {this, &PersonalZoneEditStatePanelView::OnClickBtnFullApply};
    ui.BtnReload->onClick += {this, &PersonalZoneEditStatePanelView::OnClickReload};
    // The tools act on a selected object, so they start hidden.
    SetOperatePanelVisible(false, false);
}

void PersonalZoneEditStatePanelView::OnViewDestroy() {
    // The buttons drop their listeners with their nodes.
    if (fadeInOutScrollBar_) fadeInOutScrollBar_->Dispose();
    // Time spent on a first-level tab is reported when another tab is chosen. The last tab has no
    // successor, so its time is reported here.
    if (const auto panel = MyPanel()) panel->ExposeFirstMenuTimeBusinessTrack(lastSelectFristMenu_);
}

void PersonalZoneEditStatePanelView::Update() {
    if (fadeInOutScrollBar_) fadeInOutScrollBar_->OnUpdate();
}

// On false, `zone` may still hold a destroyed object, so callers use it only after a true result.
bool PersonalZoneEditStatePanelView::Zone(Ref<CObject>& zone) const {
    zone = ZoneCso.Lock();
    return zone && !zone->Destroyed();
}

void PersonalZoneEditStatePanelView::OnClickBack() {
    Ref<CObject> zone;
    if (!Zone(zone)) return;
    FastPersonalZone(zone).PersonalZoneEditUIAbility()->RestoreZoneData();
    // The step moved the position in the snapshot stack and may have changed the room, so the
    // arrows and the card marks are both worked out again.
    RefreshRestoreBtn();
}

void PersonalZoneEditStatePanelView::OnClickForward() {
    Ref<CObject> zone;
    if (!Zone(zone)) return;
    FastPersonalZone(zone).PersonalZoneEditUIAbility()->ForwardZoneData();
    RefreshRestoreBtn();
}

// Menus

Task<> PersonalZoneEditStatePanelView::RefreshMenu(Weak<CObject> zoneHandle,
                                                   EnterEditPanelParams initParams) {
    Ref<CObject> zone = zoneHandle.Lock();
    // The reference held here keeps the handle alive across the waits but does not stop the zone
    // from being destroyed, which is why Destroyed is asked again after each load.
    if (!zone || zone->Destroyed()) co_return;
    cso_ = zone;
    uiMenu->api_menu_url = initParams.menuUrl;
    uiMenu->api_asset_url = initParams.assetUrl;
    uiMenu->topCardId = initParams.topCardId;
    uiMenu->topCardType = initParams.topCardType;

    // Takes a number for this load so that a late failure can be told from a current one. If this
    // load is 7 and a tab tap starts 8, the failure of 7 no longer shows the reload button.
    std::uint32_t version = ++loadAssetListVersion_;
    const bool menus = co_await AttachTaskToView(uiMenu->LoadMenu());
    if (IsCanceled() || zone->Destroyed()) co_return;
    if (!menus) {
        // Tells OnClickReload which request to repeat: the whole menu here, the cards alone
        // further down.
        reloadType_ = ReloadType::Menu;
        if (version == loadAssetListVersion_) SetShown(viewRef->BtnReload, true);
        co_return;
    }
    if (!uiMenu->root->children.empty()) {
        // Must come before the card load, which fetches for whichever menu is selected at that
        // moment.
        if (initParams.defalutMenu != MenuType::None) uiMenu->SelectMenu(initParams.defalutMenu);
        version = ++loadAssetListVersion_;
        const bool cards = co_await AttachTaskToView(uiMenu->LoadAssetItemList());
        if (IsCanceled() || zone->Destroyed()) co_return;
        if (!cards) {
            reloadType_ = ReloadType::AssetList;
            if (version == loadAssetListVersion_) SetShown(viewRef->BtnReload, true);
            // InitMenuBar1 below ends in LoadAssetList, which would hide the reload button and ask
            // again at once. The flag makes that one call return early.
            isFirstLoadAssetListError_ = true;
        }
    }
    // Reached after a failed card load too: the tabs are still built, and the top card is looked
    // up among whatever children the menu has.
    if (initParams.autoUseTopCard) AutoUseTopCard(initParams);
    InitMenuBar1();
    if (initParams.isShowEditButtonAni) {
        co_await AttachTaskToView(PlayEditAnimation());
        if (IsCanceled()) co_return;
        // `initParams` is this call's own copy, so the flag is cleared on the panel's copy to keep
        // the animation from playing on a later refresh.
        if (const auto panel = MyPanel()) panel->initParams.isShowEditButtonAni = false;
    }
    if (!zone->Destroyed()) RefreshRestoreBtn();
}

void PersonalZoneEditStatePanelView::InitMenuBar1() {
    if (!viewRef) return;
    const auto group = viewRef->MidContent;
    const auto selected = uiMenu->root->GetSelectedMenuByLevel(0);
    if (!selected) {
        group->Clear();
    } else {
        const MidToggleTextItem::SelectedCallBack chosen(
            this, &PersonalZoneEditStatePanelView::OnFirstMenuSelected);
        FillTabs<MidToggleTextItem>(
            group, uiMenu->root->children,
            [&](const Ref<SpaceMenu>& menu, int index) { return Args{menu, chosen, index}; });
        engine::RebuildLayout(*RectOf(viewRef->LeftBtnArea));
    }
    // Runs even when nothing is selected, so that the lower levels clear their own tabs instead of
    // keeping old ones. When a tab's callback has already filled them, this fills them a second
    // time.
    InitMenuBar2();
}

void PersonalZoneEditStatePanelView::InitMenuBar2() {
    if (!viewRef) return;
    const auto group = viewRef->RootContent;
    const auto selected = uiMenu->root->GetSelectedMenuByLevel(1);
    int count = 0;
    if (!selected) {
        group->Clear();
    } else {
        SetGridSize(selected);
        // The tabs are the selected node and its siblings, so they come from the parent's
        // children.
        const auto& nodes = selected->parent.Lock()->children;
        count = static_cast<int>(nodes.size());
        const ToggleTextItem::SelectedCallBack chosen(
            this, &PersonalZoneEditStatePanelView::OnSecondMenuSelected);
        FillTabs<ToggleTextItem>(group, nodes, [&](const Ref<SpaceMenu>& menu, int index) {
            return Args{menu, chosen, index};
        });
        viewRef->ClassRoot->ResetRectTransform();
        engine::RebuildLayout(*RectOf(group));
    }
    SetShown(viewRef->BtnFullApply, false);
    // A count of 0 is passed on when this level has no selection.
    viewRef->ClassRoot->RefreshState(count);
    InitMenuBar3();
}

void PersonalZoneEditStatePanelView::InitMenuBar3() {
    if (!viewRef) return;
    const auto group = viewRef->Content;
    const auto selected = uiMenu->root->GetSelectedMenuByLevel(2);
    if (!selected) {
        group->Clear();
    } else {
        SetGridSize(selected);
        const PSChildTextItem::SelectedCallBack chosen(
            this, &PersonalZoneEditStatePanelView::OnThirdMenuSelected);
        FillTabs<PSChildTextItem>(
            group, selected->parent.Lock()->children,
            [&](const Ref<SpaceMenu>& menu, int) { return Args{menu, chosen}; });
        engine::RebuildLayout(*RectOf(group));
    }
    // First shows the cards the tree already holds, then lets LoadAssetList decide whether the
    // server has to be asked.
    RefreshAssetList();
    LoadAssetList();
}

void PersonalZoneEditStatePanelView::OnFirstMenuSelected(const Ref<SpaceMenu>& menu, int index) {
    Ref<CObject> zone;
    if (!Zone(zone) || !menu) return;
    const auto node = uiMenu->root->GetMenuNode(menu->menuId);
    if (!node) return;
    // InitMenuBar2 reads the selection from the tree, so the node is marked first; otherwise the
    // second level would be built for the old tab.
    node->SetSelected(true);
    SetGridSize(node);
    InitMenuBar2();
    SetShown(viewRef->BtnRepleceSpace, false);
    const auto panel = MyPanel();
    if (!panel) return;
    panel->UIEditSwitchHard(static_cast<int>(menu->menuType));
    SetOperatePanelVisible(false, false);
    // Refilling the tabs can call this again for the tab already chosen. Comparing with the last
    // type keeps that from being reported as a new visit.
    if (menu->menuType != lastSelectFristMenu_ || isFirstEnter_) {
        panel->ExposeSpaceEditBusinessTrack(menu->menuType);
        // Reports the tab being left, so it must run before the type and the start time are
        // overwritten below. On first entry there is no tab to leave.
        if (!isFirstEnter_) panel->ExposeFirstMenuTimeBusinessTrack(lastSelectFristMenu_);
    }
    isFirstEnter_ = false;
    lastSelectFristMenu_ = menu->menuType;
    panel->firstMenuStayTime = TimeUtility::GetTimeStamp();
    (void)index;
}

void PersonalZoneEditStatePanelView::OnSecondMenuSelected(const Ref<SpaceMenu>& menu, int) {
    Ref<CObject> zone;
    if (!Zone(zone) || !menu) return;
    const auto node = uiMenu->root->GetMenuNode(menu->menuId);
    if (!node) return;
    node->SetSelected(true);
    SetGridSize(node);
    SetShown(viewRef->BtnFullApply, false);
    InitMenuBar3();
    if (const auto panel = MyPanel()) panel->ClickMenuBusinessTrack(menu->menuId);
}

void PersonalZoneEditStatePanelView::OnThirdMenuSelected(const Ref<SpaceMenu>& menu) {
    Ref<CObject> zone;
    if (!Zone(zone) || !menu) return;
    const auto node = uiMenu->root->GetMenuNode(menu->menuId);
    if (!node) return;
    node->SetSelected(true);
    SetGridSize(node);
    // No tabs lie below the third level, so this goes straight to the cards.
    RefreshAssetList();
    LoadAssetList();
    if (const auto panel = MyPanel()) panel->ClickMenuBusinessTrack(menu->menuId);
}

void PersonalZoneEditStatePanelView::SetGridSize(const Ref<MenuTreeNode>& node) {
    if (!viewRef || !node || !node->Menu) return;
    const auto grid = viewRef->ContentGrid;
    // Large cards take two columns, 2 x 304 + 54 = 662 wide; small ones take four, 4 x 156 + 3 x
    // 26 = 702.
    if (node->Menu->CheckIsBigItem()) {
        grid->SetCellSize({304, 360});
        grid->SetColumns(2);
        grid->SetSpacing({54, 8});
        return;
    }
    grid->SetCellSize({156, 156});
    grid->SetColumns(4);
    // Whether names are shown comes from the menu selected now, which may lie deeper than `node`.
    // Names double the row gap from 48 to 96.
    const auto selected = uiMenu->GetSelectedMenu();
    const bool names = selected && selected->Menu && selected->Menu->showAssetName;
    grid->SetSpacing({26, names ? 96.0f : 48.0f});
}

// The card list

void PersonalZoneEditStatePanelView::RefreshAssetList() {
    if (!viewRef) return;
    const auto menu = uiMenu->GetSelectedMenu();
    const int count = static_cast<int>(menu->children.size());
    // Hides the colour controls before the cells are filled; ProvideData shows them again if it
    // meets a selected card that can be coloured. In the other order that result would be lost.
    ShowColorBtn(false);
    // Tells the list whether it is refilling the same node or showing another one. It has to be
    // read before lastSelectNode_ is replaced below.
    const bool sameMenu = lastSelectNode_.Lock() == menu;
    viewRef->ScrollRect->EnsureSize<SpaceLoopItem>(count, sameMenu);
    if (MenuTypeOf(menu) == MenuType::MenuTypeSpaceInUse) {
        const auto inUse = cso_ ? cso_->GetAbility<PersonalZoneInUseMenuAbility>() : nullptr;
        const bool any = inUse && inUse->HasInUseFurniture();
        SetShown(viewRef->NoneTip, !any);
        SetShown(viewRef->ClearBtn, any);
    } else {
        // An empty list counts as empty only once loading is complete; with 0 cards and a load
        // still to come the tip stays hidden.
        SetShown(viewRef->NoneTip, menu->isLoaded && count == 0);
    }
    lastSelectNode_ = menu;
    RefreshLoopScrollSize();
    // Cards on show make an earlier failure irrelevant, so the reload button and its pending
    // request are dropped.
    if (count > 0) {
        reloadType_ = ReloadType::None;
        SetShown(viewRef->BtnReload, false);
    }
    if (fadeInOutScrollBar_) fadeInOutScrollBar_->HideScrollBar();
}

void PersonalZoneEditStatePanelView::RefreshLoopScrollSize() {
    if (!viewRef) return;
    // Starts from the designed height on each call, so the method can run any number of times with
    // the same result.
    float height = loopScrollRectSize_.y;
    if (viewRef->Content->ChildCount() > 0) height -= kSubMenuHeight;
    const bool inUse = MenuTypeOf(uiMenu->GetSelectedMenu()) == MenuType::MenuTypeSpaceInUse;
    if (inUse) height -= kSubMenuHeight;
    SetShown(viewRef->InUseMenuBar, inUse);
    const auto list = viewRef->ScrollRectTrans;
    if (IsShown(viewRef->ColorEditorRoot)) {
        list->SetAnchoredPosition({loopScrollRectPos_.x, colorPanelSize_.y});
        // Moves the list above the colour strip while y plus height stays the same. With height
        // 600 at y 20 and a strip of 120, the list goes to y 120 and height 500: 620 both before
        // and after.
        height = height - colorPanelSize_.y + loopScrollRectPos_.y;
    } else {
        list->SetAnchoredPosition({loopScrollRectPos_.x, loopScrollRectPos_.y});
    }
    list->SetSizeDelta({loopScrollRectSize_.x, height});
}

Task<> PersonalZoneEditStatePanelView::LoadAssetList() {
    Ref<CObject> zone;
    const auto panel = MyPanel();
    if (!Zone(zone) || !panel || !viewRef || !GetNode()->ActiveInHierarchy()) co_return;
    // Skips one call after RefreshMenu's own card load has failed, leaving its reload button on
    // show. The flag is used up, so the next call loads normally.
    if (isFirstLoadAssetListError_) {
        isFirstLoadAssetListError_ = false;
        co_return;
    }
    if (IsShown(viewRef->BtnReload)) SetShown(viewRef->BtnReload, false);
    const auto menu = uiMenu->GetSelectedMenu();
    // Asks when the menu is not fully loaded and has fewer than 3 cards: 2 cards cause a load, 3
    // do not, and further pages come from scrolling. The in-use menu is asked for each time, since
    // its contents follow the room.
    const bool needed = !menu || !menu->Menu || (!menu->isLoaded && menu->children.size() < 3) ||
                        menu->Menu->menuType == MenuType::MenuTypeSpaceInUse;
    // Filling nested tabs reaches this method several times in one frame: each level can run the
    // next both from its callback and directly, so three levels can give 2 x 2 x 2 = 8 calls. Only
    // the first that needs a load gets through.
    const int frame = engine::Time::FrameCount();
    if (!needed || frame == lastFrameCount_) co_return;
    lastFrameCount_ = frame;
    const std::uint32_t version = ++loadAssetListVersion_;
    const bool loaded = co_await AttachTaskToView(uiMenu->LoadAssetItemList());
    if (IsCanceled() || zone->Destroyed() || !viewRef || !GetNode()->ActiveInHierarchy()) {
        co_return;
    }
    if (loaded) {
        // Redraws the menu selected now, not the one that was asked for, so a late answer for
        // another tab does not put its cards under this one.
        RefreshAssetList();
    } else {
        reloadType_ = ReloadType::AssetList;
        // A newer load has taken a higher number by now if one was started, and that load then
        // decides about the button.
        if (version == loadAssetListVersion_) SetShown(viewRef->BtnReload, true);
    }
}

// Fetches the next page. It leaves the tips and the colour strip as they are, unlike
// RefreshAssetList, because the list only grows at its end.
Task<> PersonalZoneEditStatePanelView::ScrollToBottomCallBack() {
    const auto menu = uiMenu->GetSelectedMenu();
    if (menu->isLoaded) co_return;
    const bool loaded = co_await AttachTaskToView(uiMenu->LoadAssetItemList());
    // A failed page is not reported: the next scroll to the bottom asks again.
    if (IsCanceled() || !viewRef || !loaded) co_return;
    // The count is read after the wait, so it belongs to the menu selected now even if the tab has
    // changed meanwhile.
    viewRef->ScrollRect->EnsureSize<SpaceLoopItem>(uiMenu->GetSelectedMenuChildCount(), true);
    RefreshLoopScrollSize();
    if (fadeInOutScrollBar_) fadeInOutScrollBar_->HideScrollBar();
}

void PersonalZoneEditStatePanelView::OnClickReload() {
    switch (reloadType_) {
        case ReloadType::AssetList:
            SetShown(viewRef->BtnReload, false);
            LoadAssetList();
            break;
        case ReloadType::Menu:
            SetShown(viewRef->BtnReload, false);
            // Goes through the panel, which keeps the zone and the entry parameters that the menu
            // load needs.
            if (const auto panel = MyPanel()) panel->RefreshMenu();
            break;
        case ReloadType::None: break;
    }
}

void PersonalZoneEditStatePanelView::RegisterInUseMenuObserver() {
    Ref<CObject> zone;
    if (!Zone(zone)) return;
    if (const auto update = FastPersonalZone(zone).PersonalZoneInUseMenuUpdate()) {
        update->OnDirty += {this, &PersonalZoneEditStatePanelView::OnInUseChanged};
    }
}

// Removes the same pair of object and method that was registered. It does not ask whether the zone
// is destroyed, so the listener comes off a destroyed zone as well, as long as the handle can
// still be locked.
void PersonalZoneEditStatePanelView::UnRegisterInUseMenuObserver() {
    const auto zone = ZoneCso.Lock();
    if (const auto update =
            zone ? zone->GetComp<PersonalZoneInUseMenuUpdateComponent>() : nullptr) {
        update->OnDirty -= {this, &PersonalZoneEditStatePanelView::OnInUseChanged};
    }
}

void PersonalZoneEditStatePanelView::OnInUseChanged(const Ref<CSODirtyComponent<>>&) {
    // Other menus do not list what is in use, so they need no reload. Several changes within one
    // frame end in a single request, because LoadAssetList lets one through per frame.
    if (viewRef && MenuTypeOf(uiMenu->GetSelectedMenu()) == MenuType::MenuTypeSpaceInUse) {
        AttachTaskToView(LoadAssetList());
    }
}

void PersonalZoneEditStatePanelView::ProvideData(const Ref<engine::Node>& node, int index) {
    // Nodes are reused while scrolling, so the cell component is added the first time and found
    // again afterwards.
    auto cell = node->GetComponent<SpaceLoopItem>();
    if (!cell) cell = node->AddComponent<SpaceLoopItem>();
    const auto menu = uiMenu->GetSelectedMenu();
    // An index outside the children gives a null leaf, and the cell is then filled with a null
    // card.
    const Ref<MenuTreeNode> leaf =
        index >= 0 && index < std::ssize(menu->children) ? menu->children[index] : nullptr;
    const auto card = leaf ? leaf->ValueAs<AssetUIItemInfo>() : nullptr;
    const auto panel = MyPanel();
    // A card is marked for either of two reasons: its asset is in the room and the menu shows
    // marks, or the panel reports it as the selected music.
    const bool selected =
        card && (isSelect(leaf) || (panel && panel->CheckBgmSelected(card->asset_id())));
    // An empty loadingAssetId_ means that nothing is loading; without that test a card with an
    // empty id would match it.
    const bool loading = card && !loadingAssetId_.empty() && card->asset_id() == loadingAssetId_;
    if (selected && card) {
        const bool colour =
            card->Is({UICardOrItemType::U3DCustom}) ||
            (menu->Menu && menu->Menu->CheckIsColorMenu() && card->CheckHaveColor());
        ShowColorBtn(colour);
    }
    cell->Index = index;
    // Held weakly so that a cell does not keep a removed node alive. The node is looked up at the
    // tap, not when the cell is filled.
    const Weak<MenuTreeNode> clicked = leaf;
    cell->SetData(card,
                  SpaceLoopItem::ClickCallBack(this,
                                               [this, clicked](const Ref<AssetUIItemInfo>&, int) {
                                                   if (const auto p = MyPanel()) {
                                                       p->OnClickItem(clicked.Lock());
                                                   }
                                               }),
                  selected, loading, menu->Menu && menu->Menu->showAssetName,
                  menu->Menu && menu->Menu->CheckIsBigItem());
    if (card && card->Is({UICardOrItemType::U3DCustom}) && card->cardId == "DefaultBackground") {
        // Remembered so that closing the palette can repaint this swatch without refilling the
        // list. Its colour is read from the room's first living background.
        backGroundItem_ = cell;
        if (const auto background = cso_ ? FirstOf<SpaceCSOBackgroundComponent>(cso_) : nullptr) {
            if (const auto color = FastBackground(background).ColorParam()) {
                cell->SetColor(engine::Color32::From(color->ColorParam().ToColor()));
            }
        }
    }
}

bool PersonalZoneEditStatePanelView::isSelect(const Ref<MenuTreeNode>& node) const {
    const auto card = node ? node->ValueAs<AssetUIItemInfo>() : nullptr;
    const auto panel = MyPanel();
    // Cards that stand for a whole room are not marked here, whatever the room contains.
    if (!card || card->CheckIsSpace() || !panel) return false;
    return panel->CheckHasAssetIdInSpace(card) && CheckWhiteListSelect();
}

// Menus that are not listed show no mark even when the asset is in the room. A new menu type
// therefore starts without marks until it is added.
bool PersonalZoneEditStatePanelView::CheckWhiteListSelect() const {
    switch (MenuTypeOf(uiMenu->GetSelectedMenu())) {
        case MenuType::MenuTypeLeftWall:
        case MenuType::MenuTypeFloor:
        case MenuType::MenuTypeSpaceMyDiyGift:
        case MenuType::MenuTypeExternalEnvironment:
        case MenuType::MenuTypeEnvDecorationAll:
        case MenuType::MenuTypeAtmosphere:
        case MenuType::MenuTypeSoundEnv:
        case MenuType::MenuTypeEnv:
        case MenuType::MenuTypeLight: return true;
        default: return false;
    }
}

void PersonalZoneEditStatePanelView::RefreshItemSelectStatus() {
    if (!viewRef) return;
    const auto panel = MyPanel();
    const auto menu = uiMenu->GetSelectedMenu();
    // Touches only the cells that exist now and leaves their other contents alone; cards scrolled
    // in later get their mark from ProvideData.
    for (const auto& node : viewRef->ScrollRect->GetChildrenItem()) {
        const auto cell = node->GetComponent<SpaceLoopItem>();
        if (!cell || !cell->itemData) continue;
        const int index = cell->Index;
        const Ref<MenuTreeNode> leaf =
            index >= 0 && index < std::ssize(menu->children) ? menu->children[index] : nullptr;
        cell->SetSelected(isSelect(leaf) ||
                          (panel && panel->CheckBgmSelected(cell->itemData->asset_id())));
    }
}

void PersonalZoneEditStatePanelView::RefreshRestoreBtn() {
    RefreshItemSelectStatus();
    Ref<CObject> zone;
    if (!Zone(zone) || !viewRef) return;
    const auto stack = FastPersonalZone(zone).PersonalZoneModelStackData();
    if (!stack) return;
    // With fewer than two snapshots there is nowhere to move. With three, index 0 allows forward
    // only, index 1 both ways, and index 2 back only.
    if (stack->Count() < 2) {
        viewRef->Back->interactable = false;
        viewRef->Forward->interactable = false;
        return;
    }
    SetShown(viewRef->RightBtnArea, true);
    viewRef->Back->interactable = stack->Index() > 0;
    viewRef->Forward->interactable = stack->Index() < stack->Count() - 1;
}

void PersonalZoneEditStatePanelView::AutoUseTopCard(EnterEditPanelParams& initParams) {
    const auto menu = uiMenu->GetSelectedMenu();
    const auto panel = MyPanel();
    if (panel && !initParams.topCardId.empty() && !initParams.topCardType.empty()) {
        for (const auto& leaf : menu->children) {
            const auto card = leaf->ValueAs<AssetUIItemInfo>();
            // The id and the type must both match, so a card of another type with the same id is
            // passed over.
            if (card && card->cardId == initParams.topCardId &&
                card->cardType == initParams.topCardType) {
                panel->OnClickItem(leaf);
                break;
            }
        }
    }
    // Cleared on the caller's copy and on the panel's, whether or not a card matched, so that a
    // later refresh does not tap the card again.
    initParams.autoUseTopCard = false;
    if (panel) panel->initParams.autoUseTopCard = false;
}

Task<> PersonalZoneEditStatePanelView::PlayEditAnimation() {
    // Waits frame by frame until the replace button is shown and enabled, and gives up when the
    // view is gone. RefreshMenu waits for this, so its last step is held back as well.
    while (viewRef && !(IsShown(viewRef->BtnReplace) && viewRef->BtnReplace->Enabled())) {
        co_await engine::NextFrame();
    }
    if (viewRef && viewRef->Ani && !viewRef->Ani->play.empty()) {
        viewRef->Ani->Play(viewRef->Ani->play.front().clip);
    }
}

// Selection and operate buttons

void PersonalZoneEditStatePanelView::SetOperatePanelVisible(bool isShow, bool showEdit) {
    Ref<CObject> zone;
    if (!Zone(zone) || !viewRef) return;
    const auto selection = FastPersonalZone(zone).SpaceSelectionAbility();
    const auto selected = selection ? selection->SelectCSObject() : nullptr;
    // With an object selected, turning is offered only if it has a placement facing FaceY; an
    // object without a placement gets no rotate button. With no selection the button simply
    // follows isShow.
    bool rotate = isShow;
    if (isShow && selected) {
        const auto placement = selected->GetComp<SpacePlacementComponent>();
        rotate = placement && placement->Direction() == FaceDirection::FaceY;
    }
    SetShown(viewRef->BtnRotate, rotate);
    SetShown(viewRef->BtnReplace, isShow);
    // This method can hide the colour button but does not show it; SelectFurniture decides that
    // from the object's configuration.
    if (!isShow) SetShown(viewRef->BtnEditColor, false);
    SetShown(viewRef->BtnEdit, isShow && showEdit);
    // Hiding the tools while the palette is open gives up the colour on trial.
    if (paletteOpen_ && !isShow) AbandonPaletteColor();
}

void PersonalZoneEditStatePanelView::AbandonPaletteColor() {
    ShowColorEditorPanel(false);
    // The unconfirmed colour goes back on the object it was tried on, never on a new selection.
    if (const auto target = colorTarget_.Lock(); target && !target->Destroyed()) {
        if (const auto color = Fast(target).ColorParam()) {
            // originalColor_ and colorTarget_ are set together in RefreshMenuColor, so this colour
            // belongs to this object.
            color->SetColorParam(ColorParam::From(originalColor_));
        }
    }
}

void PersonalZoneEditStatePanelView::SelectFurniture() {
    Ref<CObject> zone;
    if (!Zone(zone) || !viewRef) return;
    // Must come before RefreshMenuColor, which replaces the stored colour and target; the old
    // object could no longer be put back after that.
    if (paletteOpen_) AbandonPaletteColor();
    const auto selection = FastPersonalZone(zone).SpaceSelectionAbility();
    const auto selected = selection ? selection->SelectCSObject() : nullptr;
    const auto conf =
        selected && !selected->Destroyed() ? FastFurniture(selected).PropConf() : nullptr;
    const bool colour = conf && conf->IsSupperChangeColor();
    if (colour) RefreshMenuColor();
    SetShown(viewRef->BtnEditColor, colour);
}

// Colours

void PersonalZoneEditStatePanelView::ShowColorBtn(bool isShow) {
    Ref<CObject> zone;
    if (!Zone(zone) || !viewRef || !viewRef->BtnColor || !viewRef->ColorEditorRoot ||
        !viewRef->BtnFullApply) {
        return;
    }
    // Closes the palette as its own button would, so the last colour tried is kept.
    // AbandonPaletteColor is the path that restores the old one.
    if (paletteOpen_) BtnColorCloseClick();
    if (isShow) RefreshMenuColor();
    SetShown(viewRef->BtnColor, isShow);
    SetShown(viewRef->ColorEditorRoot, isShow);
    // SendEventUpdateColor chooses what to paint by this type, so it is recorded whenever the
    // colour controls are refreshed.
    lastColorMenuType_ = MenuTypeOf(uiMenu->GetSelectedMenu());
}

// Picks the object whose colour will be edited and takes its present colour as the starting point.
// On false, both colours and the target stay as they were.
bool PersonalZoneEditStatePanelView::RefreshMenuColor() {
    Ref<CObject> zone;
    if (!Zone(zone)) return false;
    const MenuType menu = MenuTypeOf(uiMenu->GetSelectedMenu());
    Ref<CObject> source;
    if (menu == MenuType::MenuTypeExternalEnvironment) {
        source = FirstOf<SpaceCSOBackgroundComponent>(zone);
    } else if (const auto selected =
                   FastPersonalZone(zone).SpaceSelectionAbility()
                       ? FastPersonalZone(zone).SpaceSelectionAbility()->SelectCSObject()
                       : nullptr;
               selected && selected->HasComp<PropConfComponent>()) {
        // A selected object with this configuration takes precedence over the wall or floor of the
        // menu, and if it cannot be coloured the search ends here.
        if (!FastFurniture(selected).PropConf()->IsSupperChangeColor()) return false;
        source = selected;
    } else {
        const auto block = FirstOf<SpaceCSOBlockComponent>(zone);
        const auto blockAbility = FastBlock(block).SpaceBlockAbility();
        const int part = PartOfMenu(menu);
        if (!blockAbility || part == WallTypeComponent::kUnset) return false;
        // Walls can be switched off, so they are asked about, with true standing for the left one;
        // the floor is not asked.
        if (part != WallTypeComponent::kFloor &&
            !blockAbility->IsWallEnable(part == WallTypeComponent::kLeft)) {
            return false;
        }
        source = BlockPart(block, part);
        // The id is kept because SendEventUpdateColor finds the wall or floor by it when a colour
        // is picked.
        if (source) space_object_id_ = Fast(source).ObjectId()->ObjId();
    }
    const auto color = Fast(source).ColorParam();
    if (!color) return false;
    // Both start equal, so closing the palette without picking anything keeps the present colour.
    currentColor_ = originalColor_ = color->ColorParam().ToColor();
    colorTarget_ = source;
    return true;
}

void PersonalZoneEditStatePanelView::BtnColorShowClick() {
    ShowColorEditorPanel(true);
    SetShown(viewRef->ColorEditorRoot, false);
}

void PersonalZoneEditStatePanelView::ShowColorEditorPanel(bool isShow) {
    if (!viewRef || !viewRef->ColorEditorPanel) return;
    // Set before the early return, so that hiding the palette also clears the flag other methods
    // test.
    paletteOpen_ = isShow;
    SetShown(viewRef->ColorEditorPanel, isShow);
    if (!isShow) return;
    if (const auto panel = MyPanel()) panel->RviewColorPanelBusinessTrack();
    viewRef->ColorEditorPanel->SetSizeDelta({colorEditorPanelSize_.x, kPaletteHeight});
    const auto palette = viewRef->PaletteColorItem;
    // Tested after the panel has been shown, since the palette item counts as active only when its
    // parents are.
    if (palette && palette->GetNode()->ActiveInHierarchy()) {
        palette->SetDataInfo(engine::Color32::From(originalColor_),
                             {this, &PersonalZoneEditStatePanelView::OnPaletteColor});
    }
}

void PersonalZoneEditStatePanelView::OnPaletteColor(engine::Color32 color) {
    // The room shows the picked colour at once, but originalColor_ stays unchanged until the
    // palette is closed, so the pick can still be undone.
    currentColor_ = color.ToColor();
    SendEventUpdateColor(currentColor_);
}

void PersonalZoneEditStatePanelView::SendEventUpdateColor(const Color& color) {
    Ref<CObject> zone;
    if (!Zone(zone)) return;
    const auto paint = [&](const Ref<CObject>& object) {
        // Objects without a colour component are passed over.
        if (const auto param = object ? object->GetComp<ColorParamComponent>() : nullptr) {
            param->SetColorParam(ColorParam::From(color));
        }
    };
    switch (lastColorMenuType_) {
        case MenuType::MenuTypeExternalEnvironment:
            // Paints each background in the zone, although the starting colour was read from the
            // first one.
            for (const auto& background :
                 zone->GetCollection<SpaceCSOBackgroundComponent>()->ObjectList()) {
                paint(background);
            }
            break;
        case MenuType::MenuTypeLeftWall:
        case MenuType::MenuTypeRightWall:
        case MenuType::MenuTypeFloor:
            // Needs both an id stored by RefreshMenuColor and a living block.
            if (!space_object_id_.empty() && FirstOf<SpaceCSOBlockComponent>(zone)) {
                paint(zone->GetChildByKey<ObjectIdComponent>(space_object_id_));
            }
            break;
        default:
            if (const auto selection = FastPersonalZone(zone).SpaceSelectionAbility()) {
                paint(selection->SelectCSObject());
            }
            break;
    }
}

void PersonalZoneEditStatePanelView::BtnColorCloseClick() {
    Ref<CObject> zone;
    if (!Zone(zone)) return;
    ShowColorEditorPanel(false);
    if (const auto background = backGroundItem_.Lock()) {
        background->SetColor(engine::Color32::From(currentColor_));
    }
    // From here on the picked colour is the settled one, and a later AbandonPaletteColor returns
    // to it.
    originalColor_ = currentColor_;
    // Brings back the strip that BtnColorShowClick hid. ShowColorBtn also calls this method and
    // afterwards sets the strip to its own state.
    SetShown(viewRef->ColorEditorRoot, true);
}

void PersonalZoneEditStatePanelView::OnClickBtnFullApply() {
    Ref<CObject> zone;
    if (!Zone(zone)) return;
    const int part = PartOfMenu(MenuTypeOf(uiMenu->GetSelectedMenu()));
    // Menus other than the two walls and the floor have no surface to copy from.
    if (part == WallTypeComponent::kUnset) return;
    const auto source = BlockPart(FirstOf<SpaceCSOBlockComponent>(zone), part);
    const auto room = SpaceCso.Lock();
    if (!source || !room) return;
    // The ability is taken from the room, while the source part comes from the zone's block.
    room->GetAbility<SpaceBlockAbilityComponent>()->FullApply(source);
    if (const auto panel = MyPanel()) {
        panel->ClickFullApplyBusinessTrack(
            Fast(source).AssetId()->AssetId(),
            engine::Color32::From(Fast(source).ColorParam()->ColorParam().ToColor()));
    }
}

// Full screen and the sample sheet

void PersonalZoneEditStatePanelView::BtnFullClick() {
    if (!viewRef) return;
    isFull_ = !isFull_;
    const auto& ui = *viewRef;
    engine::TweenAnchoredPosition(ui.DownArea, {0, isFull_ ? kFullScreenDrop : 0},
                                  kFullScreenSeconds);
    // The buttons move by a step relative to where they are, so entering and leaving must
    // alternate: a button at y 100 goes to 150 and back to 100.
    const float lift = isFull_ ? kButtonLift : -kButtonLift;
    for (const auto& node : {ui.LeftBtnArea, ui.RightBtnArea, ui.BtnFull->GetNode(), ui.MidBtnArea,
                             ui.BtnDetail->GetNode()}) {
        const auto rect = RectOf(node);
        rect->SetAnchoredPosition(rect->AnchoredPosition() + Vector2(0, lift));
    }
    const auto panel = MyPanel();
    if (isFull_ && panel) panel->ClickFullBusinessTrack();
    SetShown(ui.Full, !isFull_);
    SetShown(ui.Recovery, isFull_);
    SetShown(ui.LeftBtnArea, !isFull_);
    // The argument is the opposite of isFull_: false on entering full screen, true on leaving it.
    if (panel) panel->OnFullScreen(!isFull_);
}

void PersonalZoneEditStatePanelView::ShowUseSpaceTip(const Ref<AssetUIItemInfo>& card) {
    const auto panel = MyPanel();
    if (!panel || !card) return;
    // Stored as soon as the sheet opens, before a choice is made, so it names the sample last
    // offered even if the user cancels.
    panel->lastUseTemplateId = card->cardId;
    const bool own = card->Is({UICardOrItemType::UserSpace});
    if (own) {
        panel->lastUseTemplateType = "user_defined";
    } else {
        switch (card->suitType) {
            case SuitType::Sku: panel->lastUseTemplateType = "og_direct"; break;
            case SuitType::Vip: panel->lastUseTemplateType = "og_vip"; break;
            case SuitType::Free: panel->lastUseTemplateType = "og_public"; break;
            default: panel->lastUseTemplateType = "other"; break;
        }
    }
    // Copies for the callbacks, which run later, when the panel's fields may already describe
    // another card.
    const std::string id = card->cardId;
    const std::string type = panel->lastUseTemplateType;
    const Action<> cancel(panel, [panel, id, own, type] {
        if (own) {
            panel->ClickUserTemplateBusinessTrack("cancel", id);
        } else {
            panel->ClickOfficialTemplateBusinessTrack("cancel", id, type);
        }
    });
    const Action<> apply(panel, [panel, card, own, type] {
        if (own) {
            panel->ClickUserTemplateBusinessTrack("apply", card->cardId);
        } else {
            // The mapping for a Sku or Vip sample is registered before UseSample applies it below.
            if (card->suitType == SuitType::Sku)
                BusinessManager::Instance()->AddSkuAssetMapping(*card);
            if (card->suitType == SuitType::Vip)
                BusinessManager::Instance()->AddVipAssetMapping(*card);
            panel->ClickOfficialTemplateBusinessTrack("apply", card->cardId, type);
        }
        panel->UseSample(card->cardId, own);
    });
    if (!own) {
        // Official samples get no delete action. The list holds the actions after the sheet's
        // type, so their order has to fit that type.
        MyApp::UI()->Open<CSOCommonHandlePanel>({HandleType::ChangeAndCancel, apply, cancel});
        return;
    }
    // The sheet can outlive this view, so delete holds it weakly and does nothing once it is gone.
    const Weak<PersonalZoneEditStatePanelView> self = this;
    const Action<> remove(panel, [self, panel, id] {
        const auto view = self.Lock();
        if (!view) return;
        // Checked at the tap on delete, so an account frozen while the sheet was open is still
        // stopped.
        if (IsFrozen()) {
            PersonalZoneEditUIAbility::Toast("账号冻结期间无法操作");
            return;
        }
        // Handed to the dialog twice, so both ways of backing out are recorded as a cancel.
        const Action<> dismissed(
            panel, [panel, id] { panel->ClickUserTemplateBusinessTrack("cancel", id); });
        MyApp::UI()->Open<CSOCommonConfirmPanel>(
            {"确认删除该搭配？",
             Action<>(
                 view,
                 [view, panel, id] {
                     const auto samples =
                         view->uiMenu->root->GetMenuNode(MenuType::MenuTypeSpaceSuit);
                     // The list may have changed while the dialog was open, so the sample is
                     // looked up again. The delete record below is sent whether or not it was
                     // found.
                     if (samples && samples->GetChildNode(id)) {
                         samples->DelectChildNode(id);
                         // Follows the removal, because the list takes its count from the menu's
                         // children.
                         view->RefreshAssetList();
                         if (Ref<CObject> zone; view->Zone(zone)) {
                             FastPersonalZone(zone).PersonalZoneEditUIAbility()->OnRemoveZoneSample(
                                 id);
                         }
                     }
                     panel->ClickUserTemplateBusinessTrack("delete", id);
                 }),
             dismissed, "确认", "取消", dismissed});
    });
    MyApp::UI()->Open<CSOCommonHandlePanel>({HandleType::SpaceAndCancel, remove, apply, cancel});
}

}  // namespace diorama
