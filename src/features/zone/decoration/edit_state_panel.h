#pragma once

#include <cstdint>
#include <string>

#include "base/task.h"
#include "bridge/business_track_helper.h"
#include "catalog/forward.h"
#include "features/zone/decoration/edit_state_panel_view.h"
#include "widgets/panels/app_panel.h"

namespace diorama {

/// The owner's decoration panel: what a catalogue card does, done, discard, reset, undo snapshots,
/// turning and removing the selection. Arguments: 0 the zone, 1 the EnterEditPanelParams.
class PersonalZoneEditStatePanel final : public AppPanel<PersonalZoneEditStatePanelView> {
public:
    Weak<CObject> zoneCso;
    Weak<CObject> spaceCso;
    Ref<SpaceBgmModel> tempBgm;  ///< The music on trial, or none.
    bool OnDataSync = false;     ///< A save started by done is in flight.
    EnterEditPanelParams initParams;
    std::int64_t firstMenuStayTime = 0;  ///< Unix milliseconds.
    std::string lastUseTemplateType;
    std::string lastUseTemplateId;

    static constexpr float kDoneSeconds = 5;

    void RefreshMenu();
    void SaveZoneData();
    void OnClickReturn();
    Task<> OnClickDone();
    void ResetToDefault();
    void ClickRotate();
    void ClickReplace();
    void OnFullScreen(bool isTop);
    void UIEditSwitchHard(int menuType);
    bool CheckHasAssetIdInSpace(const Ref<AssetUIItemInfo>& card) const;
    bool CheckBgmSelected(std::string_view assetId) const;
    /// A record of the page, with the room's id as the lounge.
    BusinessTrackHelper::Builder TrackOn(std::string_view page) const;
    void ClickMenuBusinessTrack(int menuId) const;
    void ClickFullBusinessTrack() const;
    void RviewColorPanelBusinessTrack() const;
    void ClickFullApplyBusinessTrack(const std::string& assetId, engine::Color32 color) const;
    void ExposeSpaceEditBusinessTrack(MenuType menuType) const;
    void ExposeFirstMenuTimeBusinessTrack(MenuType menuType) const;
    void ClickDoneBusinessTrack() const;
    void ClickUserTemplateBusinessTrack(std::string_view actionId,
                                        std::string_view templateId) const;
    void ClickOfficialTemplateBusinessTrack(std::string_view actionId, std::string_view templateId,
                                            std::string_view templateType) const;
    Task<> OnClickItem(Ref<MenuTreeNode> node);
    /// Applies a sample room; `callback` hears whether it was applied.
    Task<> UseSample(std::string sampleId, bool isUserSpace, Action<bool> callback);
    Task<> UseSample(std::string sampleId, bool isUserSpace);
    Task<bool> SetItemNew(std::string assetId);
    void LogicFurnitureAdd(const std::string& assetId, const Ref<AssetUIItemInfo>& card);
    bool AddFurniture(const std::string& assetId, const Ref<AssetUIItemInfo>& card);

private:
    void OnOpen(const Args& args) override;
    void OnClose() override;
    void OnViewStart() override;
    void OnViewDestroy() override;
    bool OnEscape() override;
    void OnRecive(int id, const Args& args);
    Task<> ConfirmedReset();
    Task<> SaveSample(Ref<MenuTreeNode> sampleMenu);

    // The steps of a card's tap, one for each kind of card.
    void OfferResourceUpdate() const;
    Task<> SaveRoomAsSample();
    Task<> AddWallContainer(std::string assetId);
    void SelectInUseElement(const AssetUIItemInfo& card);
    Task<> UseCatalogueAsset(Ref<AssetUIItemInfo> card, ::Asset::AssetType assetType);
    void TryBackgroundMusic(const AssetUIItemInfo& card);
    void ClickItemTrack(const std::string& assetId) const;
    Ref<CObject> Zone() const { return zoneCso.Lock(); }
    Ref<CObject> Room() const { return spaceCso.Lock(); }
};

}  // namespace diorama
