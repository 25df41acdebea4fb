/*
 * Registers the widget binding types and implements the view models of two panels. In these,
 * ReInitBind copies the widgets' present state into the properties, and Connect registers the
 * widgets' setters, so that later changes of a property reach the widget. Disconnect ends that.
 */
#include "widgets/bindings/chat_bindings.h"
#include "widgets/bindings/decoration_bindings.h"
#include "widgets/bindings/gift_bindings.h"
#include "widgets/bindings/hive_bindings.h"
#include "widgets/bindings/home_bindings.h"
#include "widgets/bindings/palette_bindings.h"
#include "widgets/bindings/shared_bindings.h"
#include "widgets/bindings/zone_bindings.h"

namespace diorama {

// The macro takes the bare class name, so the header that declares the class has to be included
// above.
REGISTER_TYPE(CSOCommonConfirmPanelRef);
REGISTER_TYPE(CSOCommonHandlePanelRef);
REGISTER_TYPE(CSOCommonUIWaitingPanelRef);
REGISTER_TYPE(CSOUpdateResourcePanelRef);
REGISTER_TYPE(DebugUIPanelRef);
REGISTER_TYPE(WorldGridDebugPanelRef);
REGISTER_TYPE(IMAdjustTestRef);
REGISTER_TYPE(TestBubbleTips01Ref);
// This type and the next are the bindings that UITips2d and UITips3d fill in BindRoot.
REGISTER_TYPE(CSOUITips2dRef);
REGISTER_TYPE(CSOUITips3dRef);
REGISTER_TYPE(CSOUITipsTemplateRef);

REGISTER_TYPE(PersonalZoneLoadingPanelRef);
REGISTER_TYPE(PersonalZoneHomeStatePanelRef);
REGISTER_TYPE(PersonalZonePreviewStatePanelRef);
REGISTER_TYPE(PersonalZoneReviewModelStatePanelRef);
REGISTER_TYPE(PersonalZoneSpecialStatePanelRef);
REGISTER_TYPE(PersonalZoneSnapshotMomentPanelRef);
REGISTER_TYPE(PersonalZoneIndicatePanelRef);
REGISTER_TYPE(PersonalZoneDiyEditPanelRef);
REGISTER_TYPE(CSOSpacePostStatusPanelRef);
REGISTER_TYPE(SpaceContainerFirstLevelItemRef);
REGISTER_TYPE(SpaceContainerSecondLevelItemRef);
REGISTER_TYPE(SpaceContainerLoopItemRef);
REGISTER_TYPE(PersonalZoneNewUserTipRef);
REGISTER_TYPE(PersonalZoneContainerNewUserTipRef);
REGISTER_TYPE(GiftOwnerPortraitRef);

REGISTER_TYPE(PersonalZoneEditStatePanelRef);
REGISTER_TYPE(SpaceLoopItemRef);
REGISTER_TYPE(ToggleTextItemRef);
REGISTER_TYPE(PSChildTextItemRef);

REGISTER_TYPE(PersonalZoneGiftStatePanelRef);
REGISTER_TYPE(SpaceGiftItemRef);
REGISTER_TYPE(PersonalZoneGiftMenuTextItemRef);

REGISTER_TYPE(CSOHiveConfirmPanelRef);
REGISTER_TYPE(HiveSpecialStatePanelRef);
REGISTER_TYPE(HiveZonePreviewStatePanelRef);
REGISTER_TYPE(HiveAvatarNameTipRef);
REGISTER_TYPE(HiveAvatarWaitingTipRef);
REGISTER_TYPE(HiveAvatarWaitingTipNearRef);
REGISTER_TYPE(HiveSpaceBanTipRef);

REGISTER_TYPE(CSOIMAvatarIndicateTipRef);
REGISTER_TYPE(CSOIMBubbleTipRef);

REGISTER_TYPE(HomeDefaultPanelRef);
REGISTER_TYPE(HomeMatchPanelRef);

REGISTER_TYPE(PaletteColorItemRef);

void PersonalZoneIndicatePanelRef::BindViewModel::ReInitBind() {
    // Takes the node's own flag, the one SetActive writes, so a hidden parent does not turn the
    // property false.
    Pannel_Actived.SetValue(viewRef_->Pannel->ActiveSelf());
}

void PersonalZoneIndicatePanelRef::BindViewModel::Connect() {
    // The setter is registered on the node itself, so a change of the property goes straight to it
    // without passing through the view model.
    Pannel_Actived.Register({viewRef_->Pannel, &engine::Node::SetActive});
}

void PersonalZoneIndicatePanelRef::BindViewModel::Disconnect() {
    // Drops every listener of the property, including any that other code has registered on it.
    Pannel_Actived.UnRegisterAll();
}

void PersonalZoneEditStatePanelRef::BindViewModel::ReInitBind() {
    // Position and size are both read from the widget, so the properties start from the panel's
    // actual layout and not from default values.
    DownArea_AnchoredPosition.SetValue(viewRef_->DownArea->AnchoredPosition());
    DownArea_SizeDelta.SetValue(viewRef_->DownArea->SizeDelta());
}

void PersonalZoneEditStatePanelRef::BindViewModel::Connect() {
    const Ref<engine::RectTransform> area = viewRef_->DownArea;
    DownArea_AnchoredPosition.Register({area, &engine::RectTransform::SetAnchoredPosition});
    DownArea_SizeDelta.Register({area, &engine::RectTransform::SetSizeDelta});
}

void PersonalZoneEditStatePanelRef::BindViewModel::Disconnect() {
    // Both properties have to be released, as Connect registered a setter of the same area on
    // each.
    DownArea_AnchoredPosition.UnRegisterAll();
    DownArea_SizeDelta.UnRegisterAll();
}

}  // namespace diorama
