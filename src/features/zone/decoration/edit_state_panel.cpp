/*
 * Turns the decoration panel's events and button taps into changes of the room, and tells the view
 * what to show. A tapped card goes through OnClickItem, which sorts it by kind and hands it to one
 * handler; the handler works on the zone or room through their abilities. Room edits that can be
 * undone end in SaveZoneData, which must follow the change so that the snapshot holds it. Waiting
 * handlers that edit the room look the zone or room up again after the wait, as either may have
 * gone meanwhile. OnDataSync is shared by OnClickDone and UseSample, so that a loaded sample is
 * not put in while a save is awaited.
 */
#include "features/zone/decoration/edit_state_panel.h"

#include "bridge/business_track_helper.h"
#include "bridge/http_request.h"
#include "catalog/pavra_schema.pb.h"
#include "engine/scene/waits.h"
#include "entity/entity.h"
#include "entity/ui/cso_ui.h"
#include "features/zone/camera/camera.h"
#include "features/zone/decoration/edit_components.h"
#include "features/zone/decoration/edit_ui_ability.h"
#include "features/zone/decoration/element_ability.h"
#include "features/zone/decoration/in_use_menu.h"
#include "features/zone/decoration/zone_helper.h"
#include "features/zone/guide/new_user_ability.h"
#include "features/zone/loading/room_faster.h"
#include "features/zone/loading/version_check_ability.h"
#include "features/zone/loading/zone_faster.h"
#include "features/zone/touch/input_type.h"
#include "kit/time_utility.h"
#include "services/root/host_abilities.h"
#include "services/root/my_app.h"
#include "services/space/image_domains.h"
#include "space/camera/space_camera_abilities.h"
#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "space/document/space_contexts.h"
#include "space/document/space_evt.h"
#include "space/elements/environment_abilities.h"
#include "space/elements/furniture_builder.h"
#include "space/elements/gift_components.h"
#include "space/elements/space_audio_ability.h"
#include "space/elements/space_block_ability.h"
#include "space/elements/space_container_ability.h"
#include "space/elements/space_furniture_ability.h"
#include "space/gestures/space_selection_ability.h"
#include "space/grid/space_grid_ability.h"
#include "space/grid/views/space_grid_view_ability.h"
#include "widgets/dialogs/confirm_panel.h"
#include "widgets/dialogs/handle_panel.h"

namespace diorama {
namespace {

constexpr char kSetAssetsLayPath[] = "/api/proxy/assets/assets/set_assets_lay";

void Toast(std::string_view text) {
    PersonalZoneEditUIAbility::Toast(text);
}

void WeakVibration() {
    PersonalZoneEditUIAbility::WeakVibration();
}

/// The category of the card's first content, custom ones included.
ItemCategory FirstCategory(const AssetUIItemInfo& card) {
    // Both levels are tested because front() on an empty list is undefined. A card without content
    // gives None, which matches none of the category branches in OnClickItem, so the card's kind
    // decides there.
    if (card.itemList.empty() || card.itemList.front().contentList.empty()) {
        return ItemCategory::None;
    }
    return card.itemList.front().contentList.front().categoryThree;
}

// Folds a null and a destroyed zone into one null result, so a caller can pass Zone() as it is and
// test only the ability.
Ref<PersonalZoneEditUIAbility> EditAbility(const Ref<CObject>& zone) {
    return zone && !zone->Destroyed() ? FastPersonalZone(zone).PersonalZoneEditUIAbility()
                                      : nullptr;
}

}  // namespace

// The panel

void PersonalZoneEditStatePanel::OnOpen(const Args& args) {
    // The arguments are [zone, EnterEditPanelParams]. The zone is required, as it is dereferenced
    // right away; the second may be left out.
    const auto zone = args.Get<Ref<CObject>>(0);
    zoneCso = zone;
    // The room is the zone's child whose space id equals the one in the zone's context. Without
    // that context no room is set here, and the methods below have to cope with a null Room().
    if (const auto spaceId = zone->GetContext<SpaceIdContext>()) {
        spaceCso = zone->GetChildByKey<SpaceIdDataComponent>(spaceId->SpaceId);
    }
    initParams = args.GetOr<EnterEditPanelParams>(1);
    // Start of the stay that ExposeFirstMenuTimeBusinessTrack measures.
    firstMenuStayTime = TimeUtility::GetTimeStamp();
    const auto edit = EditAbility(zone);
    // Clearing comes before saving, so that the snapshot of the room as it was on opening is the
    // first one kept; the other order would clear it too.
    edit->ClearZoneData();
    SaveZoneData();
}

void PersonalZoneEditStatePanel::OnClose() {
    // Decorating done, the guide goes on to the user's own avatar.
    if (const auto zone = Zone(); zone && !zone->Destroyed()) {
        if (const auto guide = FastPersonalZone(zone).PersonalZoneNewUserAbility()) {
            guide->SetNewUserProgress(static_cast<int>(PersonalZoneNewUserProgress::kAvatar));
        }
    }
    // The grid view belongs to the room, not to the panel's view, so closing the panel does not
    // hide it by itself. Room and zone are tested apart, since either can be gone without the
    // other.
    if (const auto room = Room(); room && !room->Destroyed()) {
        if (const auto grid = FastPersonalZoneSpace(room).SpaceGridViewAbility()) grid->HidePlace();
    }
}

void PersonalZoneEditStatePanel::OnViewStart() {
    CallMyView([&](const auto& view) {
        // Zone, room and the in-use source are handed over before RefreshMenu below, so the view
        // already has them when its menu is refreshed.
        view->ZoneCso = zoneCso;
        view->SpaceCso = spaceCso;
        const auto zone = Zone();
        if (const auto inUse = zone && !zone->Destroyed()
                                   ? FastPersonalZone(zone).PersonalZoneInUseMenuAbility()
                                   : nullptr) {
            view->uiMenu->GetInUseFurniture = {inUse.get(),
                                               &PersonalZoneInUseMenuAbility::GetInUseFurniture};
        }
        view->RegisterInUseMenuObserver();
    });
    RefreshMenu();
    if (const auto zone = Zone()) {
        // A listener is the pair of this panel and OnRecive. OnViewDestroy builds an equal pair to
        // take it off again, so a new event needs a line in both methods and a branch in OnRecive.
        const EvtListener listener{this, &PersonalZoneEditStatePanel::OnRecive};
        zone->AddEvtListener(CSOSpaceEvt::editSpaceOperationVisible, listener);
        zone->AddEvtListener(CSOSpaceEvt::selectFurniture, listener);
    }
}

// Undoes what OnViewStart registered. The listener points at this panel, so one left on the zone
// could be called after the panel is gone.
void PersonalZoneEditStatePanel::OnViewDestroy() {
    CallMyView([](const auto& view) { view->UnRegisterInUseMenuObserver(); });
    if (const auto zone = Zone()) {
        const EvtListener listener{this, &PersonalZoneEditStatePanel::OnRecive};
        zone->RemoveEvtListener(CSOSpaceEvt::editSpaceOperationVisible, listener);
        zone->RemoveEvtListener(CSOSpaceEvt::selectFurniture, listener);
    }
}

// Escape takes the same path as the return button and gives true whatever that path decides.
bool PersonalZoneEditStatePanel::OnEscape() {
    OnClickReturn();
    return true;
}

void PersonalZoneEditStatePanel::OnRecive(int id, const Args& args) {
    if (id == CSOSpaceEvt::editSpaceOperationVisible) {
        // The arguments are [isShow, showEdit], each false when missing, so the event sent without
        // arguments hides the controls. SelectInUseElement sends {true, true} for a container and
        // {true, false} for other elements.
        const bool isShow = args.GetOr<bool>(0, false);
        const bool showEdit = args.GetOr<bool>(1, false);
        CallMyView([&](const auto& view) { view->SetOperatePanelVisible(isShow, showEdit); });
    } else if (id == CSOSpaceEvt::selectFurniture) {
        // The event carries the selected object, but it is not read here; the view is only told
        // that a selection took place.
        CallMyView([](const auto& view) { view->SelectFurniture(); });
    }
}

void PersonalZoneEditStatePanel::RefreshMenu() {
    CallMyView([&](const auto& view) { view->RefreshMenu(zoneCso, initParams); });
}

// Records the room as it is now, so call it after a change, not before. The restore button is
// refreshed second, so that it can take the new snapshot into account.
void PersonalZoneEditStatePanel::SaveZoneData() {
    if (const auto edit = EditAbility(Zone())) edit->SaveZoneData();
    CallMyView([](const auto& view) { view->RefreshRestoreBtn(); });
}

// What leaving involves is decided by the edit ability; this method adds only the click report,
// with an empty lounge id when there is no room.
void PersonalZoneEditStatePanel::OnClickReturn() {
    if (const auto edit = EditAbility(Zone())) edit->OnClickReturn();
    const auto spaceId = Room() ? Room()->GetComp<SpaceIdDataComponent>()->SpaceId() : "";
    BusinessTrackHelper::ClickWidget(BusinessTrackHelper::Builder()
                                         .SetPage("PageDecorate")
                                         .SetCard("exit_card")
                                         .SetLounge_id(spaceId));
}

// Common start of the panel's reports: the page and the room's id, or an empty id without a room.
// The builder is returned by value, so each caller adds its own card and parameters to a fresh
// one.
BusinessTrackHelper::Builder PersonalZoneEditStatePanel::TrackOn(std::string_view page) const {
    const auto room = Room();
    BusinessTrackHelper::Builder builder;
    builder.SetPage(page).SetLounge_id(room ? FastPersonalZoneSpace(room).SpaceIdData()->SpaceId()
                                            : "");
    return builder;
}

void PersonalZoneEditStatePanel::ClickDoneBusinessTrack() const {
    const auto room = Room();
    std::string products;
    // Joins the room's assets as id!count pairs: two of a and one of b give "a!2,b!1,", and the
    // last comma is then dropped. An empty room leaves the string empty, which must be tested
    // first because pop_back on an empty string is undefined.
    for (const auto& [assetId, count] : ZoneHelper::GetAllAssetIdAndNum(room)) {
        products += fmt::format("{}!{},", assetId, count);
    }
    if (!products.empty()) products.pop_back();
    BusinessTrackHelper::ClickWidget(TrackOn("PageDecorate")
                                         .SetCard("finish_card")
                                         .SetParam("product_id", products)
                                         .SetParam("purchase_item", ""));
}

void PersonalZoneEditStatePanel::ClickUserTemplateBusinessTrack(std::string_view actionId,
                                                                std::string_view templateId) const {
    BusinessTrackHelper::ClickDialog(TrackOn("PageDecorate")
                                         .SetCard("UserTemplate_card")
                                         .SetParam("action_id", actionId)
                                         .SetParam("template_id", templateId));
}

void PersonalZoneEditStatePanel::ClickOfficialTemplateBusinessTrack(
    std::string_view actionId, std::string_view templateId, std::string_view templateType) const {
    BusinessTrackHelper::ClickDialog(TrackOn("PageDecorate")
                                         .SetCard("OgTemplate_card")
                                         .SetParam("action_id", actionId)
                                         .SetParam("template_id", templateId)
                                         .SetParam("template_type", templateType));
}

Task<> PersonalZoneEditStatePanel::OnClickDone() {
    // Stands before the guard, so a tap made during a running save is reported as well.
    ClickDoneBusinessTrack();
    // A second tap while the first save is awaited does nothing more.
    if (OnDataSync) co_return;
    const auto edit = EditAbility(Zone());
    if (!edit) co_return;
    // The flag covers the wait, not the save itself: it falls when the save ends or when
    // kDoneSeconds have passed, whichever comes first. Until then UseSample also drops a sample it
    // has loaded.
    OnDataSync = true;
    // The save goes on after the time-out; only the panel stops waiting for it.
    const Task<> save = edit->OnClickDone();
    co_await engine::WaitUntilOrTimeout([save] { return save.IsDone(); }, kDoneSeconds);
    OnDataSync = false;
}

void PersonalZoneEditStatePanel::ResetToDefault() {
    BusinessTrackHelper::ClickWidget(TrackOn("PageDecorate").SetCard("reset_card"));
    // Nothing is reset yet; ConfirmedReset runs only from the dialog's callback.
    MyApp::UI()->Open<CSOCommonConfirmPanel>(
        {"确认重置?", Action<>(this, [this] { ConfirmedReset(); })});
}

Task<> PersonalZoneEditStatePanel::ConfirmedReset() {
    const auto edit = EditAbility(Zone());
    if (!edit) co_return;
    co_await edit->OnClickResetToDefault();
    // The panel may have been closed or the zone destroyed during the reset, and then there is no
    // view to update and no room to record.
    if (PanelStatus() == CSOPanelStatus::Close || !Zone() || Zone()->Destroyed()) co_return;
    WeakVibration();
    // After the plain room is in place, so that the snapshot holds it.
    SaveZoneData();
    // The operation controls act on a selected element of the room as it was before the reset, so
    // they are hidden.
    CallMyView([](const auto& view) { view->SetOperatePanelVisible(false, false); });
}

void PersonalZoneEditStatePanel::ClickRotate() {
    if (const auto edit = EditAbility(Zone())) edit->OnClickRotate();
    SaveZoneData();
}

// Takes the selected furniture out of the room and clears the selection. It puts nothing in its
// place; a new piece comes from a later tap on a card, through AddFurniture.
void PersonalZoneEditStatePanel::ClickReplace() {
    const auto zone = Zone();
    const auto selection =
        zone && !zone->Destroyed() ? FastPersonalZone(zone).SpaceSelectionAbility() : nullptr;
    const auto selected = selection ? selection->SelectCSObject() : nullptr;
    // The selection can also hold objects that are not furniture; those are left alone, and no
    // snapshot is taken.
    if (!selected || !selected->HasComp<SpaceCSOFurnitureComponent>()) return;
    if (const auto room = Room(); room && !room->Destroyed()) {
        FastPersonalZoneSpace(room).SpaceFurnitureAbility()->FurnitureRemove(
            FastFurniture(selected).ObjectId()->ObjId());
    }
    // Comes after the removal, which still needs the selected object for its id. Left set, the
    // selection would go on naming a piece that was taken out.
    selection->SetSelectCSObject(nullptr);
    CallMyView([](const auto& view) { view->SetOperatePanelVisible(false, false); });
    WeakVibration();
    SaveZoneData();
}

// True enters the edit camera state and false the centre state; without a live zone or its camera
// ability the call does nothing.
void PersonalZoneEditStatePanel::OnFullScreen(bool isTop) {
    const auto zone = Zone();
    const auto camera =
        zone && !zone->Destroyed() ? FastPersonalZone(zone).SpaceCameraStateAbility() : nullptr;
    if (!camera) return;
    if (isTop) {
        camera->EnterState<PersonalZoneCameraStateEdit>({true, true});
    } else {
        camera->EnterState<PersonalZoneCameraStateCenter>();
    }
}

// Sets the flag that LogicFurnitureAdd reads: in hard mode a tapped prop is applied to a block of
// the room, otherwise it is added as furniture. Each menu type other than hard decoration clears
// it.
void PersonalZoneEditStatePanel::UIEditSwitchHard(int menuType) {
    if (const auto zone = Zone(); zone && !zone->Destroyed()) {
        FastPersonalZone(zone).PersonalZoneSpaceRuntimeData()->IsHardMode =
            menuType == static_cast<int>(MenuType::MenuTypeHardDecoration);
    }
}

bool PersonalZoneEditStatePanel::CheckHasAssetIdInSpace(const Ref<AssetUIItemInfo>& card) const {
    // Cells may still be filled, by a list that coasts, once the zone has gone.
    const auto zone = Zone();
    if (!card || !zone || zone->Destroyed()) return false;
    // A gift is matched by its card id, which AddFurniture stores on the placed object. With gifts
    // g1 and g2 of the same asset, placing g1 therefore marks only g1, whereas other cards are
    // matched by asset id.
    if (card->Is({UICardOrItemType::UserGift})) {
        const auto room = Room();
        return room && room->GetChildByKey<GiftIdComponent>(card->cardId);
    }
    const auto elements = FastPersonalZone(zone).PersonalZoneElementAbility();
    return elements && elements->CheckCommonElementAssetIdInZone(card->asset_id());
}

// Compares with the track last picked in this panel; nothing counts as selected before a pick or
// after the pick was tapped again.
bool PersonalZoneEditStatePanel::CheckBgmSelected(std::string_view assetId) const {
    return tempBgm && tempBgm->BgmId == assetId;
}

namespace {

// An empty name means that the menu has no page of its own, and both exposure reports below then
// send nothing.
std::string_view EditPageOf(MenuType menuType) {
    switch (menuType) {
        case MenuType::MenuTypeEnv: return "PageEnvDecorate";
        case MenuType::MenuTypeHardDecoration: return "PageHardDecorate";
        case MenuType::MenuTypeSoftDecoration: return "PageDecorate";
        default: return "";
    }
}

}  // namespace

void PersonalZoneEditStatePanel::ClickMenuBusinessTrack(int menuId) const {
    BusinessTrackHelper::ClickWidget(
        TrackOn("PageDecorate").SetCard("menu_card").SetParam("menu_id", menuId));
}

void PersonalZoneEditStatePanel::ClickFullBusinessTrack() const {
    BusinessTrackHelper::ClickWidget(TrackOn("PageDecorate").SetCard("FullScreen_card"));
}

void PersonalZoneEditStatePanel::RviewColorPanelBusinessTrack() const {
    BusinessTrackHelper::RView(TrackOn("PageHardDecorate").SetCard("ColorEditor_card"));
}

void PersonalZoneEditStatePanel::ClickFullApplyBusinessTrack(const std::string& assetId,
                                                             engine::Color32 color) const {
    auto builder =
        TrackOn("PageHardDecorate").SetCard("ApplyAll_card").SetParam("asset_id", assetId);
    ::Asset::AssetType type{};
    // A throwaway card, made from the id alone to look up the asset's configuration; it is not
    // shown anywhere.
    const auto card =
        UIItemInfoHelper::CreateCard<AssetUIItemInfo>(UICardOrItemType::Free, assetId, assetId);
    // The order of the tests matters: GetSpaceConf fills in type, so type may be compared only
    // after it. Colour is reported just for props that can be coloured; opaque red becomes
    // "255,0,0,255".
    if (card->GetSpaceConf(&type) && type == ::Asset::AssetType_Prop && card->CheckHaveColor()) {
        builder.SetParam("color_info",
                         fmt::format("{},{},{},{}", color.r, color.g, color.b, color.a));
    }
    BusinessTrackHelper::ClickDialog(builder);
}

void PersonalZoneEditStatePanel::ExposeSpaceEditBusinessTrack(MenuType menuType) const {
    const std::string_view page = EditPageOf(menuType);
    if (page.empty()) return;
    auto builder = TrackOn(page);
    if (menuType == MenuType::MenuTypeSoftDecoration) builder.SetPreviousPage("PageMyLounge");
    BusinessTrackHelper::ExposePage(builder);
}

// Reports the time since firstMenuStayTime and does not restart it. With a start of 1000, calls at
// 1010 and 1025 report 10 and 25 unless the field is set anew between them.
void PersonalZoneEditStatePanel::ExposeFirstMenuTimeBusinessTrack(MenuType menuType) const {
    const std::string_view page = EditPageOf(menuType);
    const auto zone = Zone();
    if (page.empty() || !zone || zone->Destroyed()) return;
    BusinessTrackHelper::PageTime(
        TrackOn(page).SetDurationTime(TimeUtility::GetTimeStamp() - firstMenuStayTime));
}

void PersonalZoneEditStatePanel::ClickItemTrack(const std::string& assetId) const {
    const auto view = View<PersonalZoneEditStatePanelView>();
    const auto menu = view ? view->uiMenu->GetSelectedMenu() : nullptr;
    // The menu id falls back to 0 when there is no view, no selected menu or no data behind the
    // menu.
    BusinessTrackHelper::ClickWidget(
        TrackOn("PageDecorate")
            .SetCard("goods_card")
            .SetParam("goods_id", assetId)
            .SetParam("menu_id", menu && menu->Menu ? menu->Menu->menuId : 0));
}

// Sorts a tapped card to its handler; the first matching branch wins, so their order is part of
// the logic. The node is taken by value because the coroutine may outlive the caller's reference.
Task<> PersonalZoneEditStatePanel::OnClickItem(Ref<MenuTreeNode> node) {
    const auto card = node ? node->ValueAs<AssetUIItemInfo>() : nullptr;
    if (!card || !Zone()) co_return;
    const ItemCategory category = FirstCategory(*card);
    ::Asset::AssetType assetType{};

    // Tested first, so a card that this app version does not support never reaches a handler that
    // would use it.
    if (!card->GetIsSupport()) {
        OfferResourceUpdate();
    } else if (category == ItemCategory::SpaceAdd) {
        co_await SaveRoomAsSample();
    } else if (card->CheckIsSpace()) {
        // Only opens the tip for the card; the room itself is replaced in UseSample.
        if (const auto view = View<PersonalZoneEditStatePanelView>()) view->ShowUseSpaceTip(card);
    } else if (category == ItemCategory::OutEnvColor) {
        // Colours are edited with the colour controls.
    } else if (category == ItemCategory::Container) {
        co_await AddWallContainer(card->asset_id());
    } else if (card->Is({UICardOrItemType::InUseFurniture})) {
        // Must precede the catalogue test: a card for a placed piece may have a catalogue
        // configuration too, and would then add a second piece instead of selecting the one in the
        // room.
        SelectInUseElement(*card);
    } else if (card->GetSpaceConf(&assetType)) {
        co_await UseCatalogueAsset(card, assetType);
    } else {
        // Reached by cards without a space configuration; those that are not audio are ignored
        // there.
        TryBackgroundMusic(*card);
    }
}

// Only confirming has an effect, and only where the app offers NAOperationAbility.
void PersonalZoneEditStatePanel::OfferResourceUpdate() const {
    MyApp::UI()->Open<CSOCommonConfirmPanel>(
        {"检测到有资源更新",
         Action<>(this,
                  [] {
                      if (const auto market = MyApp::GetAbility<NAOperationAbility>()) {
                          market->OpenMarket();
                      }
                  }),
         nullptr, "更新资源", "再想想", nullptr, "需要更新版本后即可使用"});
}

Task<> PersonalZoneEditStatePanel::SaveRoomAsSample() {
    const auto view = View<PersonalZoneEditStatePanelView>();
    const auto sampleMenu =
        view ? view->uiMenu->root->GetMenuNode(MenuType::MenuTypeSpaceSuit) : nullptr;
    const auto edit = EditAbility(Zone());
    if (sampleMenu && std::ssize(sampleMenu->children) > edit->MaxSampleSpaceNum + 1) {
        Toast(fmt::format("最多保存{}个", edit->MaxSampleSpaceNum));
        co_return;
    }
    co_await SaveSample(sampleMenu);
}

Task<> PersonalZoneEditStatePanel::AddWallContainer(std::string assetId) {
    if (!co_await PersonalZoneVersionCheckAbility::CheckAssetIdVersionWithToast(assetId)) {
        co_return;
    }
    // The room is fetched after the version check rather than before it, since it may be destroyed
    // during the wait.
    if (const auto room = Room(); room && !room->Destroyed()) {
        FastPersonalZoneSpace(room).SpaceFurnitureAbility()->AddFurniture<FurnitureBuilder>(assetId,
                                                                                            false);
    }
}

void PersonalZoneEditStatePanel::SelectInUseElement(const AssetUIItemInfo& card) {
    const auto zone = Zone();
    // For an in-use card, cardId is the id of the placed object, not of its asset. Of two equal
    // chairs, the very one behind the tapped card is found; if it has been removed since, nothing
    // happens.
    const auto object = zone->GetChildByKey<ObjectIdComponent>(card.cardId);
    if (!object) return;
    // Sent through the zone instead of calling the view, so other listeners hear it too; this
    // panel's own view gets it by way of OnRecive.
    zone->SendEvt(CSOSpaceEvt::editSpaceOperationVisible,
                  {true, object->HasComp<SpaceCSOContainerComponent>()});
    if (const auto room = Room(); room && !room->Destroyed()) {
        if (const auto grid = FastPersonalZoneSpace(room).SpaceGridViewAbility()) {
            grid->ShowGrid(object);
        }
    }
    zone->SendEvt(CSOSpaceEvt::selectFurniture, {object});
    if (const auto selection = FastPersonalZone(zone).SpaceSelectionAbility()) {
        selection->SetSelectCSObject(object);
    }
}

Task<> PersonalZoneEditStatePanel::UseCatalogueAsset(Ref<AssetUIItemInfo> card,
                                                     ::Asset::AssetType assetType) {
    const std::string assetId = card->asset_id();
    if (!co_await PersonalZoneVersionCheckAbility::CheckAssetIdVersionWithToast(assetId)) {
        co_return;
    }
    // Looked up only now, because the zone may have gone during the version check.
    const auto zone = Zone();
    if (!zone || zone->Destroyed()) co_return;
    const auto view = View<PersonalZoneEditStatePanelView>();
    switch (assetType) {
        case ::Asset::AssetType_Prop:
            LogicFurnitureAdd(assetId, card);
            // Placing a gift changes what CheckHasAssetIdInSpace says of its card, so the list has
            // to be drawn again.
            if (card->Is({UICardOrItemType::UserGift}) && view) view->RefreshAssetList();
            break;
        case ::Asset::AssetType_RoomClimate:
        case ::Asset::AssetType_RoomLight:
            // The room's one climate or light is swapped, unless it is that one already.
            if (FastPersonalZone(zone)
                    .PersonalZoneElementAbility()
                    ->CheckCommonElementAssetIdInZone(assetId)) {
                // Leaves the whole method, not just the switch: tapping the current climate or
                // light again takes no snapshot and sends no click report.
                co_return;
            }
            if (assetType == ::Asset::AssetType_RoomLight) {
                FastPersonalZone(zone).SpaceLightAbility()->Update(assetId);
            } else {
                // A light is changed through its ability, a climate by writing the new asset id
                // into each climate object; objects without an id component are passed over.
                for (const auto& climate :
                     zone->GetCollection<SpaceCSOClimateComponent>()->ObjectList()) {
                    if (const auto id = climate->GetComp<AssetIdComponent>()) id->SetValue(assetId);
                }
            }
            if (view) view->RefreshAssetList();
            WeakVibration();
            SaveZoneData();
            break;
        // Other asset types change nothing in the room, yet still go on to the new mark and the
        // click report below.
        default: break;
    }
    // The mark is cleared on the card first, so the list is right at once. SetItemNew is not
    // awaited and its result is not used, so a slow reply does not hold up the panel.
    if (card->GetFristItemIsNew()) {
        card->SetFristItemIsNew(false);
        if (view) view->RefreshAssetList();
        SetItemNew(assetId);
    }
    ClickItemTrack(assetId);
}

void PersonalZoneEditStatePanel::TryBackgroundMusic(const AssetUIItemInfo& card) {
    const ContentInfo* content = card.GetFristContentInfo();
    if (!content || content->type != ItemIdType::Audio) return;
    const auto audio = MyApp::GetAbility<SpaceAudioAbilityComponent>();
    // Works as a switch: tapping the chosen track stops the sound and forgets the choice, tapping
    // another replaces it. With track a chosen, a tap on b picks b, and a second tap on b leaves
    // none.
    if (CheckBgmSelected(content->id)) {
        if (audio) audio->StopAll();
        tempBgm = nullptr;
    } else {
        // A new model for each pick, so the one handed to the audio ability earlier is not altered
        // under it.
        tempBgm = New<SpaceBgmModel>();
        tempBgm->BgmId = content->id;
        // The two parts are simply joined, so the slash between them has to come from one of them.
        tempBgm->BgmUrl = SpaceConst::ImageDomain() + content->bgmUrl;
        const auto spaceId = Zone()->GetContext<SpaceIdContext>();
        if (audio && spaceId) audio->SetBgm(spaceId->SpaceId, tempBgm);
    }
    // The cells ask CheckBgmSelected, so the list is refreshed after tempBgm has changed.
    if (const auto view = View<PersonalZoneEditStatePanelView>()) view->RefreshAssetList();
    ClickItemTrack(content->id);
}

Task<> PersonalZoneEditStatePanel::SaveSample(Ref<MenuTreeNode> sampleMenu) {
    const auto edit = EditAbility(Zone());
    if (!edit) co_return;
    // The callback holds its own reference to the menu node, which therefore lives until the
    // answer is there. A failed save, or one without an id, leaves the menu as it was.
    const auto onSaved = [this, sampleMenu](bool ok, std::optional<std::string> sampleId,
                                            std::optional<std::string> thumbPath) {
        if (!ok || !sampleMenu || !sampleId) return;
        const auto card = UIItemInfoHelper::CreateCard<AssetUIItemInfo>(
            UICardOrItemType::UserSpace, *sampleId, *sampleId, thumbPath.value_or(""));
        // The position is 1, behind the first child, or 0 in an empty menu: 0 children give 0, 1
        // child gives 1, 5 children still give 1.
        sampleMenu->SetLeafData(card, std::min<int>(1, std::ssize(sampleMenu->children)));
        CallMyView([](const auto& view) { view->RefreshAssetList(); });
    };
    co_await edit->OnSaveZoneSample(PersonalZoneEditUIAbility::SampleSaved(this, onSaved));
}

void PersonalZoneEditStatePanel::LogicFurnitureAdd(const std::string& assetId,
                                                   const Ref<AssetUIItemInfo>& card) {
    const auto zone = Zone();
    const auto room = Room();
    if (!zone || !room) return;
    if (FastPersonalZone(zone).PersonalZoneSpaceRuntimeData()->IsHardMode) {
        // Hands the asset to the first block that is not destroyed, then stops.
        for (const auto& block : room->GetCollection<SpaceCSOBlockComponent>()->ObjectList()) {
            if (block->Destroyed()) continue;
            FastPersonalZoneSpace(room).SpaceBlockAbility()->SetHardFurniture(block, assetId);
            break;
        }
        WeakVibration();
        SaveZoneData();
        CallMyView([](const auto& view) { view->RefreshAssetList(); });
        return;
    }
    // A snapshot is taken only if something was added, so a refused gift adds no step to the
    // history.
    if (AddFurniture(assetId, card)) {
        WeakVibration();
        SaveZoneData();
    }
}

// Places a card's asset and prepares it for editing. It returns false when nothing was added; the
// caller then skips the vibration and the snapshot.
bool PersonalZoneEditStatePanel::AddFurniture(const std::string& assetId,
                                              const Ref<AssetUIItemInfo>& card) {
    const auto zone = Zone();
    const auto room = Room();
    if (!zone || !room) return false;
    const auto furnitures = FastPersonalZoneSpace(room).SpaceFurnitureAbility();
    // Set ahead of the refusals below, so it names the card last tried, not the one last placed.
    furnitures->ChoiceItem = card;
    const bool isGift = card && card->Is({UICardOrItemType::UserGift});
    // One gift can stand in the room only once; the test relies on the GiftIdComponent added
    // further down.
    if (isGift && room->GetChildByKey<GiftIdComponent>(card->cardId)) {
        Toast("该礼物已存在");
        return false;
    }
    // Containers take a path of their own with a confirmation, so the selection, controls and grid
    // below are not touched for them here.
    if (CSOFurnitureHelper::IsContainer(assetId)) {
        return FastPersonalZoneSpace(room).SpaceContainerAbility()->CreateContainerWithConfirm(
            assetId);
    }
    const auto object = furnitures->AddFurniture<FurnitureBuilder>(assetId, false);
    if (!object) return false;
    // Without this id the test above would not find the gift, and it could be placed again.
    if (isGift) object->AddComp<GiftIdComponent>(card->cardId);
    // The new piece is selected at once, then its controls and the grid are shown, so the user can
    // go on to move it.
    if (const auto selection = FastPersonalZone(zone).SpaceSelectionAbility()) {
        selection->SetSelectCSObject(object);
    }
    CallMyView([&](const auto& view) {
        view->SetOperatePanelVisible(true, object->HasComp<SpaceCSOPhotoContainerComponent>());
    });
    if (const auto grid = FastPersonalZoneSpace(room).SpaceGridViewAbility())
        grid->ShowGrid(object);
    return true;
}

// User samples and official ones come in different replies; both are reduced to one document, and
// the rest is shared.
Task<> PersonalZoneEditStatePanel::UseSample(std::string sampleId, bool isUserSpace,
                                             Action<bool> callback) {
    const auto edit = EditAbility(Zone());
    if (!edit) co_return;
    Ref<ZoneDataModel> document;
    bool success = false;
    if (isUserSpace) {
        const auto [ok, sample] = co_await edit->LoadSampleSpaceData(sampleId);
        success = ok && sample;
        if (success) document = sample->sample_info;
    } else {
        const auto [ok, suit] = co_await edit->LoadSampleOfficialSpaceData(sampleId);
        success = ok && suit;
        if (success) document = suit->space_info;
    }
    // Tested after loading, since the panel may have closed or a save may have begun meanwhile;
    // the loaded sample is then dropped and the callback is not called.
    if (OnDataSync || PanelStatus() == CSOPanelStatus::Close || !success) co_return;
    const auto zone = Zone();
    if (!zone || zone->Destroyed()) co_return;
    co_await FastPersonalZone(zone).PersonalZoneElementAbility()->Update(document, false);
    // Runs only once the room has been updated, so the callback may take a snapshot of it. A
    // failed load has returned above, so the value passed here is true.
    if (PanelStatus() != CSOPanelStatus::Close && callback) callback(success);
}

// The usual form: it vibrates and records the room once the sample is in place, and does neither
// if the sample was not used.
Task<> PersonalZoneEditStatePanel::UseSample(std::string sampleId, bool isUserSpace) {
    co_await UseSample(std::move(sampleId), isUserSpace, Action<bool>(this, [this](bool) {
                           WeakVibration();
                           SaveZoneData();
                       }));
}

// Takes the id by value, because UseCatalogueAsset does not wait and its own string may be gone
// before the reply arrives.
Task<bool> PersonalZoneEditStatePanel::SetItemNew(std::string assetId) {
    const auto reply =
        co_await HttpRequest::HttpPostRequest(kSetAssetsLayPath, Json{{"asset_id", assetId}});
    co_return reply->IsValid();
}

}  // namespace diorama
