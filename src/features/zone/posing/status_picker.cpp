/*
 * Drives the picker of poses and motions for the own avatar: two rows of tabs, a grid of cards,
 * and the buttons that turn the avatar or switch its motion. The panel receives the room and zone,
 * moves the zone's camera while it is open, and hands both to its view, which loads the menu tree
 * and fills first row, second row and grid in that order. A tapped card passes a version check,
 * joins a queue and, after a membership check for marked cards, goes through the panel to the
 * room's sync ability. The answer comes back by callback, which updates the buttons and starts the
 * newest waiting pick. Loads and callbacks outlive the widgets they started from, so code that
 * resumes after a wait first checks that its owner still lives and still wants the result.
 */
#include "features/zone/posing/status_picker.h"

#include <algorithm>

#include "bridge/business_track_helper.h"
#include "bridge/host_names.h"
#include "bridge/native_manager.h"
#include "bridge/server_paths.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/sprite.h"
#include "engine/platform/clock.h"
#include "entity/entity.h"
#include "entity/ui/cso_ui.h"
#include "features/zone/camera/camera.h"
#include "features/zone/loading/room_faster.h"
#include "features/zone/loading/version_check_ability.h"
#include "features/zone/loading/zone_faster.h"
#include "features/zone/sync/room_sync.h"
#include "services/assets/asset_loading.h"
#include "services/data/data_center.h"
#include "services/root/host_abilities.h"
#include "services/root/my_app.h"
#include "services/space/image_domains.h"
#include "space/camera/space_camera_abilities.h"
#include "space/document/element_components.h"
#include "space/document/placement_components.h"
#include "space/document/space_contexts.h"
#include "space/document/space_helper.h"
#include "space/elements/space_furniture_ability.h"
#include "space/interaction/avatar_helper.h"
#include "space/interaction/space_avatar_interact_ability.h"

namespace diorama {
namespace {

constexpr engine::Color kTabOnColor{0, 0, 0, 1};
constexpr engine::Color kTabOffColor{0.5f, 0.5f, 0.5f, 1};

// Null widgets are passed over, so callers need not check which parts a template has.
template <class Widget>
void SetActive(const Ref<Widget>& widget, bool active) {
    if (widget) widget->GetNode()->SetActive(active);
}

void SetActive(const Ref<engine::Node>& node, bool active) {
    if (node) node->SetActive(active);
}

/// A menu's icon as the image host serves it.
std::string IconUrl(std::string_view path) {
    return SpaceConst::ImageDomain() + std::string(path);
}

/// Drops the sprite that a load gave the image, but never the template's own.
void DropLoadedSprite(const Ref<engine::SpriteImage>& image,
                      const Ref<engine::Sprite>& placeholder = nullptr) {
    // With the default placeholder the image ends up with no sprite at all. Callers do this before
    // they release the handle, so that the image no longer shows a sprite whose handle is gone.
    if (image && image->GetSprite() != placeholder) image->SetSprite(placeholder);
}

// Clearing the field also cancels a load in progress: LoadTabIcon finds that the slot no longer
// holds its handle and stops.
void Dispose(Ref<AssetHandle>& handle) {
    if (handle) handle->Release();
    handle = nullptr;
}

/// Loads a tab's icon into `image`, unless by then the tab is gone or `*slot`, the tab's field for
/// that image, names a later load. `slot` is read only while the tab lives.
Task<> LoadTabIcon(Weak<engine::Component> tab, Ref<engine::SpriteImage> image, std::string url,
                   Ref<AssetHandle>* slot, bool nativeSize) {
    // The slot is filled before the wait, so a later load or a Dispose can replace the handle
    // while this one is still running.
    const auto handle = LoadWebAssetImageNativeAsync(std::move(url), ImageSizeType::Middle);
    *slot = handle;
    if (!handle) co_return;
    co_await handle->GetTask();
    const auto alive = tab.Lock();
    // The order matters: `slot` points into the tab, so it may be read only after the tab has
    // proved alive. A failed load leaves the image as it was.
    if (!alive || alive->Destroyed() || *slot != handle || !handle->Succeeded()) co_return;
    image->SetSprite(handle->GetSprite(image->GetNode()));
    if (nativeSize) image->SetNativeSize();
}

/// The menus below `node`, in their order.
std::vector<Ref<MenuTreeNode>> MenusBelow(const Ref<MenuTreeNode>& node) {
    std::vector<Ref<MenuTreeNode>> menus;
    if (!node) return menus;
    for (const auto& child : node->children) {
        // A child without a Menu gets no tab, so a tab's index in its row can differ from the
        // child's index in the tree.
        if (child->Menu) menus.push_back(child);
    }
    return menus;
}

}  // namespace

REGISTER_TYPE(SpaceContainerFirstLevelItem);
REGISTER_TYPE(SpaceContainerSecondLevelItem);
REGISTER_TYPE(SpaceContainerLoopItem);
REGISTER_TYPE(CSOSpacePostStatusPanelView);

// The first row's tab

void SpaceContainerFirstLevelItem::Wake() {
    UIItemViewRef::Wake();
    viewRef->Toggle->onValueChanged += {this, &SpaceContainerFirstLevelItem::OnToggle};
    // The template's sprites are kept before any load can replace them; SetImage and OnDestroy put
    // them back.
    if (viewRef->IsOn) onPlaceholder_ = viewRef->IsOn->GetSprite();
    if (viewRef->IsOff) offPlaceholder_ = viewRef->IsOff->GetSprite();
}

// The menu must not be null, as its name and icons are read at once. The label is hidden because
// this row shows its tabs by icon alone.
void SpaceContainerFirstLevelItem::SetData(Ref<SpaceMenu> menu, Selected callback, int index) {
    menu_ = std::move(menu);
    callback_ = std::move(callback);
    index_ = index;
    SetActive(viewRef->Label, false);
    GetNode()->SetName(menu_->menuName);
    SetImage();
}

void SpaceContainerFirstLevelItem::SetImage() {
    if (!menu_->iconList) return;
    checkedUrl_ = menu_->iconList->checkedIcon;
    uncheckedUrl_ = menu_->iconList->unCheckedIcon;
    // Each state's icon is replaced only if the menu names one. The placeholder goes back first,
    // then the old handle is released, then the new load begins, so the tab shows the template's
    // look in between.
    if (!checkedUrl_.empty()) {
        DropLoadedSprite(viewRef->IsOn, onPlaceholder_);
        Dispose(onHandle_);
        LoadTabIcon(this, viewRef->IsOn, IconUrl(checkedUrl_), &onHandle_, false);
    }
    if (!uncheckedUrl_.empty()) {
        DropLoadedSprite(viewRef->IsOff, offPlaceholder_);
        Dispose(offHandle_);
        LoadTabIcon(this, viewRef->IsOff, IconUrl(uncheckedUrl_), &offHandle_, false);
    }
}

void SpaceContainerFirstLevelItem::OnToggle(bool isOn) {
    // A repeated state is dropped here, so the callback runs only on a real change from off to on
    // and not when the tab is set to on twice.
    if (isOn == lastIsOn_) return;
    lastIsOn_ = isOn;
    SetActive(viewRef->IsOn, isOn);
    SetActive(viewRef->IsOff, !isOn);
    if (isOn && callback_) callback_(menu_, index_);
}

void SpaceContainerFirstLevelItem::OnDestroy() {
    // Sprites come off the images before their handles are released, and the emptied slots stop
    // loads that are still running.
    DropLoadedSprite(viewRef->IsOn, onPlaceholder_);
    DropLoadedSprite(viewRef->IsOff, offPlaceholder_);
    Dispose(onHandle_);
    Dispose(offHandle_);
    callback_ = nullptr;
}

// The second row's tab

void SpaceContainerSecondLevelItem::Wake() {
    UIItemViewRef::Wake();
    viewRef->Toggle->onValueChanged += {this, &SpaceContainerSecondLevelItem::OnToggle};
}

void SpaceContainerSecondLevelItem::SetWidth(float width) const {
    if (const auto rect = GetNode()->GetComponent<engine::RectTransform>()) {
        rect->SetSizeDelta({width, rect->SizeDelta().y});
    }
}

void SpaceContainerSecondLevelItem::SetData(Ref<SpaceMenu> menu, Selected callback) {
    menu_ = std::move(menu);
    callback_ = std::move(callback);
    // Rows are rebuilt with reused tabs. Forgetting the old state lets a tab that was on report
    // again when InitMenuBar2 switches it on for its new menu.
    lastIsOn_ = false;
    // A menu with a name becomes a text tab, and one without a name shows its pair of icons.
    // OnToggle relies on this flag to know which look to change.
    isTextTab_ = !menu_->menuName.empty();
    const auto& ref = *viewRef;
    if (isTextTab_) {
        ref.Label->SetText(menu_->menuName);
        GetNode()->SetName(menu_->menuName);
        SetActive(ref.Label, true);
        SetActive(ref.IsOn, false);
        SetActive(ref.IsOff, false);
        const float width = ref.Label->PreferredWidth();
        if (width > kImageTabWidth) SetWidth(width - kTextTabPadding);
        // Paints the unselected look. lastIsOn_ is already false, so this counts as no change and
        // does not call back.
        OnToggle(false);
        return;
    }
    // An image tab starts in its off state, with a fixed width in place of one measured from text.
    SetActive(ref.Label, false);
    SetActive(ref.IsOn, false);
    SetActive(ref.IsOff, true);
    SetWidth(kImageTabWidth);
    if (!menu_->iconList) return;
    Dispose(onHandle_);
    Dispose(offHandle_);
    if (!menu_->iconList->checkedIcon.empty()) {
        LoadTabIcon(this, ref.IsOn, IconUrl(menu_->iconList->checkedIcon), &onHandle_, true);
    }
    if (!menu_->iconList->unCheckedIcon.empty()) {
        LoadTabIcon(this, ref.IsOff, IconUrl(menu_->iconList->unCheckedIcon), &offHandle_, true);
    }
}

void SpaceContainerSecondLevelItem::OnToggle(bool isOn) {
    // Unlike the first row's tab, this one repaints on every call and uses the change only to
    // decide about the callback. SetData needs that to paint a fresh text tab.
    const bool changed = isOn != lastIsOn_;
    lastIsOn_ = isOn;
    const auto& ref = *viewRef;
    if (isTextTab_) {
        ref.Label->SetColor(isOn ? kTabOnColor : kTabOffColor);
        ref.Label->SetBold(isOn);
        ref.Label->SetFontSize(kTextSize);
    } else {
        SetActive(ref.IsOn, isOn);
        SetActive(ref.IsOff, !isOn);
    }
    if (changed && isOn && callback_) callback_(menu_);
}

void SpaceContainerSecondLevelItem::OnDestroy() {
    Dispose(onHandle_);
    Dispose(offHandle_);
    callback_ = nullptr;
}

// The grid's card

void SpaceContainerLoopItem::Wake() {
    UIItemViewRef::Wake();
    viewRef->Button->onClick += {this, &SpaceContainerLoopItem::OnClick};
}

// The grid reuses its cells, so every mark, icon and text is set or cleared here; a value left out
// would show the previous card's state.
void SpaceContainerLoopItem::SetData(Ref<StatusAssetUIItemInfo> card, Clicked callback,
                                     bool isSelected, bool isShowName) {
    card_ = std::move(card);
    callback_ = std::move(callback);
    const auto& ref = *viewRef;
    SetActive(ref.VIPIcon, card_->vipType > 0);
    SetActive(ref.IsOwn, card_->CheckIsAlreadyOwned());
    SetActive(ref.ImgSmallUnSupport, !card_->GetIsSupport());
    SetActive(ref.ObjLoading, false);
    SetActive(ref.ImgIcon, false);
    SetActive(ref.TextName, false);
    ref.Button->interactable = true;
    thumbPath_ = card_->thumbPath;
    // Releases the previous card's picture and empties handle_, so a thumbnail still on its way
    // for that card is refused by LoadThumb.
    ClearIcon();
    if (!thumbPath_.empty()) {
        SetActive(ref.ObjLoading, true);
        LoadThumb(SpaceConst::ImageDomain() + thumbPath_);
    }
    if (isShowName) {
        ref.TextName->SetText(card_->showName);
        SetActive(ref.TextName, true);
    }
    SetSelected(isSelected);
}

void SpaceContainerLoopItem::SetSelected(bool selected) const {
    SetActive(viewRef->ImgSelectedIcon, selected);
}

void SpaceContainerLoopItem::ClearIcon() {
    // The sprite leaves the image before its handle is released.
    DropLoadedSprite(viewRef->ImgIcon);
    Dispose(handle_);
}

Task<> SpaceContainerLoopItem::LoadThumb(std::string url) {
    const auto handle = LoadWebAssetImageNativeAsync(std::move(url), ImageSizeType::Middle);
    // Marks this load as the cell's latest. After the wait, a different handle in the field means
    // that the cell has moved on to another card.
    handle_ = handle;
    if (!handle) co_return;
    // Taken before the wait, because `this` may be gone when the coroutine resumes; from there on
    // the code goes through `cell`.
    const Weak<SpaceContainerLoopItem> self(this);
    co_await handle->GetTask();
    const auto cell = self.Lock();
    if (!cell || cell->destroyed_ || !handle->IsValid()) co_return;
    // A recycled cell shows another card by now.
    if (cell->handle_ != handle || !handle->Succeeded()) {
        // Only a failed load that is still the cell's own is cleared. For a replaced one,
        // ClearIcon would throw away the newer card's picture.
        if (cell->handle_ == handle) cell->ClearIcon();
        co_return;
    }
    const auto& ref = *cell->viewRef;
    ref.ImgIcon->SetSprite(handle->GetSprite(ref.ImgIcon->GetNode()));
    SetActive(ref.ImgIcon, true);
    SetActive(ref.ObjLoading, false);
}

void SpaceContainerLoopItem::OnClick() {
    // The mark answers the tap at once, before any check; OnClickItem takes it off when the
    // version check has passed.
    SetSelected(true);
    if (callback_) callback_(card_, Index, Ref<SpaceContainerLoopItem>(this));
}

void SpaceContainerLoopItem::OnDestroy() {
    // Set first, so that a thumbnail load resuming while the cell is still referenced elsewhere
    // leaves its widgets alone.
    destroyed_ = true;
    ClearIcon();
    viewRef->Button->onClick -= {this, &SpaceContainerLoopItem::OnClick};
}

// The view

void CSOSpacePostStatusPanelView::SetData(const Ref<CObject>& room, const Ref<CObject>& zone,
                                          const Ref<CSOSpacePostStatusPanel>& panel) {
    room_ = room;
    zone_ = zone;
    panel_ = panel;
    const auto context =
        room && !room->Destroyed() ? FastPersonalZoneSpace(room).SpaceIdContext() : nullptr;
    // Has to be known before the calls below: tracking reports it, and MyAvatar needs it to find
    // the avatar. Without a living room it is empty.
    loungeId_ = context ? context->SpaceId : std::string();
    InitMenu();
    TrackView();
    RefreshRotationBtn();
}

void CSOSpacePostStatusPanelView::InitMenu() {
    // Both addresses are set before RefreshMenu starts the load that uses the menu.
    uiMenu_->api_menu_url = ServerPath::kGetSpaceActionMenu;
    uiMenu_->api_asset_url = ServerPath::kGetSpaceActionAsset;
    if (viewRef->Content) viewRef->Content->SetCellSize(Vector2(CellSide()));
    RefreshMenu();
}

void CSOSpacePostStatusPanelView::TrackView() const {
    BusinessTrackHelper::ViewDialog(
        BusinessTrackHelper::Builder()
            .SetPage(SpaceHelper::IsOwner(loungeId_) ? "PageMyLounge" : "PageLounge")
            .SetCard("postureEditor_card")
            .SetLounge_id(loungeId_)
            .SetParam("imp_id", imp_id_)
            .SetParam("imp_details", imp_details_));
}

// The avatar is stored in the room under a user id particular to the space, so the real id is
// converted with loungeId_ first. Returns null when the room is gone, and callers check for that.
Ref<CObject> CSOSpacePostStatusPanelView::MyAvatar() const {
    const auto room = room_.Lock();
    if (!room) return nullptr;
    return room->GetChildByKey<AvatarUserIdComponent>(
        AvatarHelper::RealUid2SpaceUid(DataCenter::Instance()->MyUserId, loungeId_));
}

void CSOSpacePostStatusPanelView::RefreshRotationBtn() const {
    const auto room = room_.Lock();
    const auto avatar = MyAvatar();
    const auto sit = room && !room->Destroyed()
                         ? FastPersonalZoneSpace(room).SpaceAvatarInteractAbility()
                         : nullptr;
    // The turn button shows only when the avatar and the interaction ability exist and the avatar
    // is not on a host's furniture. It is refreshed on opening and after each successful pick, as
    // a new pose can change that status.
    SetActive(
        viewRef->RotationBtn,
        avatar && sit && sit->CheckAvatarAnimStatus(avatar) != AvatarAnimStatus::OnHostFurniture);
}

void CSOSpacePostStatusPanelView::OnStart() {
    const auto& ref = *viewRef;
    // The grid asks ProvideData for each cell it needs, so this has to be set before
    // RefreshAssetList gives it a count.
    ref.ScrollRect->provideData = {this, &CSOSpacePostStatusPanelView::ProvideData};
    scrollBar_ = New<FadeInOutScrollBar>(ref.Handle, ref.Scrollbar, ref.ScrollRect,
                                         Action<>{this, [this] { ScrollToBottomCallBack(); }});
    ref.CloseButton->onClick += {this, &CSOSpacePostStatusPanelView::OnCloseClicked};
    ref.RotationBtn->onClick += {this, &CSOSpacePostStatusPanelView::OnRotation};
    ref.ChangeBtn->onClick += {this, &CSOSpacePostStatusPanelView::OnChange};
}

void CSOSpacePostStatusPanelView::Update() {
    if (scrollBar_) scrollBar_->OnUpdate();
}

void CSOSpacePostStatusPanelView::OnViewDestroy() {
    if (viewRef->RotationBtn) {
        viewRef->RotationBtn->onClick -= {this, &CSOSpacePostStatusPanelView::OnRotation};
    }
    if (viewRef->ChangeBtn) {
        viewRef->ChangeBtn->onClick -= {this, &CSOSpacePostStatusPanelView::OnChange};
    }
    if (scrollBar_) scrollBar_->Dispose();
    // Hands the waiting entries back to their pool, which the queue would otherwise keep hold of.
    ClearDirectives();
}

// Menus

Task<> CSOSpacePostStatusPanelView::RefreshMenu() {
    if (!GetNode()) co_return;
    const bool loaded = co_await AttachTaskToView(uiMenu_->LoadMenu());
    // The view may have closed during the load, so its widgets are touched only after this test.
    if (IsCanceled()) co_return;
    if (loaded) {
        InitMenuBar1();
    } else {
        SetActive(viewRef->BtnReload, true);
    }
}

Ref<MenuTreeNode> CSOSpacePostStatusPanelView::SelectedMenuOfLevel(int level) const {
    return uiMenu_->root->GetSelectedMenuByLevel(level);
}

void CSOSpacePostStatusPanelView::InitMenuBar1() {
    if (!GetNode()) return;
    const auto& row = viewRef->RootContent;
    // The row is found from the selected menu: its parent's children are the tabs. With nothing
    // selected, the list is empty and so is the row.
    const auto selected = SelectedMenuOfLevel(0);
    const auto menus =
        selected ? MenusBelow(selected->parent.Lock()) : std::vector<Ref<MenuTreeNode>>{};
    row->EnsureSize<SpaceContainerFirstLevelItem>(static_cast<int>(menus.size()));
    for (int i = 0; i < std::ssize(menus) && i < row->ChildCount(); ++i) {
        const auto cell = row->GetChild<SpaceContainerFirstLevelItem>(i);
        if (!cell) continue;
        const Ref<MenuTreeNode> node = menus[i];
        cell->SetData(
            node->Menu,
            [this, node](const Ref<SpaceMenu>&, int) {
                // The selection moves in the tree first, since InitMenuBar2 reads it from there to
                // find the second row. Waiting picks are then dropped because their cells belong
                // to the grid being left.
                node->SetSelected(true);
                InitMenuBar2();
                ClearDirectives();
            },
            i);
        // Going off and then on turns the selected tab's state into a change, so that it runs its
        // callback even if this reused cell was already on. Unselected tabs just end up off.
        cell->Toggle()->SetIsOn(false);
        cell->Toggle()->SetIsOn(node->Selected());
    }
    if (const auto rect = row->GetNode()->GetComponent<engine::RectTransform>()) {
        engine::RebuildLayout(*rect);
    }
    InitMenuBar2();
}

void CSOSpacePostStatusPanelView::InitMenuBar2() {
    const auto& row = viewRef->ChildRootContent;
    const auto selected = SelectedMenuOfLevel(1);
    const auto menus =
        selected ? MenusBelow(selected->parent.Lock()) : std::vector<Ref<MenuTreeNode>>{};
    // A single tab offers no choice, so with none or one the row is hidden and the grid gets its
    // one-row height. With two or more the row shows and the grid uses kGridHeightTwoRows.
    SetSecondMenuHidden(menus.size() <= 1);
    row->EnsureSize<SpaceContainerSecondLevelItem>(static_cast<int>(menus.size()));
    for (int i = 0; i < std::ssize(menus) && i < row->ChildCount(); ++i) {
        const auto cell = row->GetChild<SpaceContainerSecondLevelItem>(i);
        if (!cell) continue;
        const Ref<MenuTreeNode> node = menus[i];
        cell->SetData(node->Menu, [this, node](const Ref<SpaceMenu>&) {
            node->SetSelected(true);
            // Shows what the menu already holds before asking for more, so a tab visited earlier
            // appears without waiting.
            RefreshAssetList();
            LoadAssetList();
            ClearDirectives();
        });
        cell->Toggle()->SetIsOn(false);
        cell->Toggle()->SetIsOn(node->Selected());
    }
    if (const auto rect = row->GetNode()->GetComponent<engine::RectTransform>()) {
        engine::RebuildLayout(*rect);
    }
    RefreshAssetList();
    LoadAssetList();
}

void CSOSpacePostStatusPanelView::SetSecondMenuHidden(bool hide) {
    const auto& ref = *viewRef;
    if (ref.ScrollRectTrans) {
        ref.ScrollRectTrans->SetSizeDelta(
            {ref.ScrollRectTrans->SizeDelta().x, hide ? kGridHeightOneRow : kGridHeightTwoRows});
    }
    SetActive(ref.ChildRoot, !hide);
}

// The grid

void CSOSpacePostStatusPanelView::RefreshAssetList() {
    const auto menu = uiMenu_->GetSelectedMenu();
    const auto& ref = *viewRef;
    const int count = static_cast<int>(menu->children.size());
    // The flag tells the grid whether it still shows the same menu, as after a further load, or
    // has switched to another. The remembered menu must therefore be updated only after this call.
    ref.ScrollRect->EnsureSize<SpaceContainerLoopItem>(count, menu == lastSelectTreeNode_);
    // An empty grid counts as having nothing only once the menu is fully loaded; before that, zero
    // cards just means that the answer is still to come.
    SetActive(ref.NoneTip, menu->isLoaded && count == 0);
    lastSelectTreeNode_ = menu;
    if (count > 0) SetActive(ref.BtnReload, false);
    if (scrollBar_) scrollBar_->HideScrollBar();
}

Task<> CSOSpacePostStatusPanelView::LoadAssetList() {
    SetActive(viewRef->BtnReload, false);
    const auto menu = uiMenu_->GetSelectedMenu();
    // Selecting a tab rebuilds the rows, which selects again: one load a frame.
    if (menu->isLoaded || lastFrameCount_ == engine::Time::FrameCount()) co_return;
    // When both rows have a selected tab, InitMenuBar1 can lead here four times: its tab's
    // callback and its own last line each run InitMenuBar2, which gets here once through its tab
    // and once at its end. The first call records the frame, and the other three stop above.
    lastFrameCount_ = engine::Time::FrameCount();
    const Weak<CSOSpacePostStatusPanelView> self(this);
    const bool loaded = co_await uiMenu_->LoadAssetItemList();
    if (!self.Lock() || IsCanceled()) co_return;
    if (loaded) {
        RefreshAssetList();
    } else {
        SetActive(viewRef->BtnReload, true);
    }
}

Task<> CSOSpacePostStatusPanelView::ScrollToBottomCallBack() {
    // A fully loaded menu has no more cards to fetch. Otherwise the next load adds to the same
    // menu and the grid is counted again.
    if (uiMenu_->GetSelectedMenu()->isLoaded) co_return;
    const Weak<CSOSpacePostStatusPanelView> self(this);
    co_await uiMenu_->LoadAssetItemList();
    if (!self.Lock() || IsCanceled()) co_return;
    RefreshAssetList();
}

void CSOSpacePostStatusPanelView::ProvideData(const Ref<engine::Node>& cellNode, int index) {
    const auto item = cellNode->GetOrAddComponent<SpaceContainerLoopItem>();
    const auto menu = uiMenu_->GetSelectedMenu();
    // The list may have changed since the grid asked for this cell, so an index outside it leaves
    // the cell alone.
    if (index < 0 || index >= std::ssize(menu->children)) return;
    const auto card = menu->children[index]->ValueAs<StatusAssetUIItemInfo>();
    if (!card) return;
    // Scrolling can put the applied card into a different cell, so the reference follows it to the
    // one that shows it now.
    if (card->GetFirstAssetId() == currentAssetId_) currentAssetItem_ = item;
    item->Index = index;
    // The cell keeps the callback, so it holds the view weakly and a tap after the view has gone
    // does nothing.
    const Weak<CSOSpacePostStatusPanelView> self(this);
    item->SetData(
        card,
        [self](const Ref<StatusAssetUIItemInfo>& tapped, int,
               const Ref<SpaceContainerLoopItem>& cell) {
            if (const auto view = self.Lock()) view->OnClickItem(tapped->GetFirstAssetId(), cell);
        },
        false, menu->Menu && menu->Menu->showAssetName);
}

// Applying

Task<> CSOSpacePostStatusPanelView::OnClickItem(std::string assetId,
                                                Ref<SpaceContainerLoopItem> cell) {
    const Weak<CSOSpacePostStatusPanelView> self(this);
    // The id and cell are taken by value because they are needed after this wait, when the
    // caller's own may be gone.
    const bool current =
        co_await PersonalZoneVersionCheckAbility::CheckAssetIdVersionWithToast(assetId);
    if (!self.Lock() || IsCanceled() || !current) co_return;
    if (cell) cell->SetSelected(false);
    // The pose is already applied, so nothing is sent; only the cell that shows it is remembered.
    if (assetId == currentAssetId_) {
        currentAssetItem_ = cell;
        co_return;
    }
    // directiveTimer_ is renewed when a request starts and when its answer arrives. If neither has
    // happened for kQueueForgetSeconds, the old entries are dropped, so a request that was never
    // answered cannot hold up new picks.
    if (engine::Time::Now() - directiveTimer_ >= kQueueForgetSeconds) ClearDirectives();
    const auto directive = ObjectPoolsFacade::GetInstance<DirectiveInfo>();
    directive->AssetID = assetId;
    directive->Item = cell;
    directives_.push_back(directive);
    // Only the first entry starts at once. Later picks wait for LoadStatusAssetCallBack, so one
    // request runs at a time.
    if (directives_.size() == 1) SetStatusAsset(assetId, cell);
}

Task<> CSOSpacePostStatusPanelView::SetStatusAsset(std::string assetId,
                                                   Ref<SpaceContainerLoopItem> cell) {
    if (currentAssetItem_) currentAssetItem_->SetSelected(false);
    const Weak<CSOSpacePostStatusPanelView> self(this);
    if (cell && cell->Card() && cell->Card()->vipType >= 1) {
        // An error while asking counts as no membership, so the card is not applied and the
        // membership offer appears.
        bool member = false;
        try {
            member = co_await DataCenter::Instance()->GetVipState();
        } catch (const Error& error) {
            Log::Warning("the membership is unknown: {}", error.what());
        }
        if (!self.Lock() || IsCanceled()) co_return;
        if (!member) {
            ShowShoppingCart(cell);
            co_return;
        }
    }
    const auto panel = panel_.Lock();
    if (!panel) co_return;
    directiveTimer_ = engine::Time::Now();
    // The answer may come after the view has closed, so it reaches the view through the weak
    // reference.
    panel->PostStatusMenuSelected(assetId, [self](bool isSuccess, const std::string& applied) {
        if (const auto view = self.Lock()) view->LoadStatusAssetCallBack(isSuccess, applied);
    });
}

void CSOSpacePostStatusPanelView::LoadStatusAssetCallBack(bool isSuccess,
                                                          const std::string& assetId) {
    directiveTimer_ = engine::Time::Now();
    // The entry is found by its asset id. A pick refused for coming too fast answers with an empty
    // id, which matches no entry, so the whole queue is dropped below.
    const auto first = std::ranges::find_if(
        directives_, [&](const Ref<DirectiveInfo>& entry) { return entry->AssetID == assetId; });
    if (isSuccess) {
        const auto& ref = *viewRef;
        SetActive(ref.OperationRect, true);
        SetActive(ref.ChangeBtn, !AvatarHelper::CheckIsOnlyAnimation(assetId));
        RefreshRotationBtn();
        currentAssetId_ = assetId;
        // If a tab change has emptied the queue meanwhile, the asset still becomes the current one
        // but without a cell; ProvideData finds the cell when the card is next shown.
        currentAssetItem_ = first != directives_.end() ? (*first)->Item : nullptr;
    }
    const auto index = first - directives_.begin();
    // Only the newest waiting pick matters. Say A, B and C were tapped: when A is answered it has
    // index 0 of 3, so it is removed and C starts. C's answer then has index 1 of 2, the last, and
    // the queue is cleared with B never applied.
    if (first == directives_.end() || index == std::ssize(directives_) - 1) {
        ClearDirectives();
        return;
    }
    ObjectPoolsFacade::ReleaseIns(*first);
    directives_.erase(first);
    // The entry stays in the queue while it is applied, so that its own answer can find it there.
    // A failed pick moves the queue on in the same way as a successful one.
    const Ref<DirectiveInfo> last = directives_.back();
    SetStatusAsset(last->AssetID, last->Item);
}

void CSOSpacePostStatusPanelView::ClearDirectives() {
    for (const auto& entry : directives_) ObjectPoolsFacade::ReleaseIns(entry);
    directives_.clear();
}

void CSOSpacePostStatusPanelView::ShowShoppingCart(const Ref<SpaceContainerLoopItem>& cell) const {
    const auto& card = cell->Card();
    // The path is sent without its domain, and the domain beside it, so the host can join them as
    // the grid's cells do.
    NativeManager::SendNativeService(HostApi::MembershipService::kShowOpenVipAlert,
                                     Json{{"thumb_path", card->thumbPath},
                                          {"cdn_domain", SpaceConst::ImageDomain()},
                                          {"show_name", card->showName},
                                          {"show_scene", 2}});
}

// The buttons

void CSOSpacePostStatusPanelView::OnRotation() const {
    const auto room = room_.Lock();
    const auto avatar = MyAvatar();
    const auto furniture =
        room && !room->Destroyed() ? FastPersonalZoneSpace(room).SpaceFurnitureAbility() : nullptr;
    const auto placement = avatar ? avatar->GetComp<SpacePlacementComponent>() : nullptr;
    // The avatar is turned by the furniture ability, which needs its current placement; without
    // either, the button does nothing.
    if (!furniture || !placement) return;
    // When the first turn reports false, one more is tried with the placement read again.
    if (!furniture->FurnitureRotate(avatar, placement->GetPlacement())) {
        furniture->FurnitureRotate(avatar, placement->GetPlacement());
    }
}

void CSOSpacePostStatusPanelView::OnChange() const {
    const auto room = room_.Lock();
    const auto avatar = MyAvatar();
    if (const auto sit = room && !room->Destroyed()
                             ? FastPersonalZoneSpace(room).SpaceAvatarInteractAbility()
                             : nullptr;
        sit && avatar) {
        sit->SwitchCurrentNextAnim(avatar);
    }
}

void CSOSpacePostStatusPanelView::OnCloseClicked() const {
    if (const auto panel = panel_.Lock()) panel->Close();
}

// The panel

void CSOSpacePostStatusPanel::OnOpen(const Args& args) {
    // Arguments are 0 the room and 1 the zone. They are stored here because OnViewStart passes
    // them to the view, and OnClose needs the zone to give the camera back.
    spaceCsObject_ = args.Get<Ref<CObject>>(0);
    zoneCObject_ = args.Get<Ref<CObject>>(1);
    if (const auto zone = Zone()) {
        if (const auto camera = FastPersonalZone(zone).SpaceCameraStateAbility()) {
            camera->EnterState<PersonalZoneCameraStatePost>({true, true});
        }
    }
}

void CSOSpacePostStatusPanel::OnViewStart() {
    CallMyView([&](const Ref<CSOSpacePostStatusPanelView>& view) {
        view->SetData(Room(), Zone(), Ref<CSOSpacePostStatusPanel>(this));
    });
}

void CSOSpacePostStatusPanel::OnUpdate() {
    ProcessTimesCircle(engine::Time::Delta());
}

bool CSOSpacePostStatusPanel::OnEscape() {
    Close();
    return true;
}

void CSOSpacePostStatusPanel::OnClose() {
    if (const auto zone = Zone()) {
        if (const auto camera = zone->GetAbility<SpaceCameraStateAbility>()) {
            // Undoes the camera state entered in OnOpen.
            camera->EnterState<PersonalZoneCameraStateCenter>();
        }
    }
}

void CSOSpacePostStatusPanel::ProcessTimesCircle(float deltaSeconds) {
    timesDuration_ += deltaSeconds;
    if (timesDuration_ < kProcessTimesDropSeconds) return;
    // Starts the next interval from zero, so even a very long frame takes off only one count.
    timesDuration_ = 0;
    processTimes_ = std::max(processTimes_ - 1, 0);
}

void CSOSpacePostStatusPanel::PostStatusMenuSelected(const std::string& assetId, Applied callBack) {
    // Limits how fast picks are sent: each accepted one adds a count and ProcessTimesCircle takes
    // one off per interval. The test is "greater than", so from zero a quick burst gets
    // kMaxProcessTimes + 1 picks through before one is refused.
    if (processTimes_ > kMaxProcessTimes) {
        MyApp::ToastAbility()->ShowNAToast(kTooFastToast);
        // The refusal is answered right away, inside this call, so the view's queue does not wait
        // for a request that was never sent.
        if (callBack) callBack(false, {});
        return;
    }
    ++processTimes_;
    // Kept as a field, so the last request and its callback stay with the panel after this call
    // returns.
    lastMotion_ = PrepareMotion{.type = motionType::Publish,
                                .assetId = assetId,
                                .avatarCSO = nullptr,
                                .callBack = std::move(callBack),
                                .index = 0};
    const auto room = Room();
    if (!room) return;
    if (const auto sync = room->GetAbility<PersonalZoneSpaceSyncAbilityComponent>()) {
        sync->ProcessOwnMsg(*lastMotion_);
    }
}

}  // namespace diorama
