/*
 * Typed fields for the panels, cells and tips of a personal zone. Constructing a binding records
 * its widgets, Bind fills the fields from a PrefabReference, and GetBindViewModel makes a view
 * model when first asked. Most types use the default model, which has no properties;
 * PersonalZoneIndicatePanelRef supplies its own. The three SpaceContainer cells derive straight
 * from ViewBinding and have no model at all. Dispose unbinds a model that was made, and may then
 * not be called again.
 */
#pragma once

#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/slider.h"
#include "engine/canvas/text.h"
#include "engine/canvas/toggle.h"
#include "entity/ui/bindable_property.h"
#include "widgets/bindings/view_binding.h"
#include "widgets/controls/buttons.h"
#include "widgets/controls/toggles.h"
#include "widgets/lists/adsorptive_scroll_rect.h"
#include "widgets/lists/loop_lists.h"

// The widgets of a personal zone's panels, cells and tips.

namespace diorama {

struct PersonalZoneLoadingPanelRef final : ModelBinding<PersonalZoneLoadingPanelRef> {
    WIDGET(engine::Node, Pannel, "pannel");
    WIDGET(engine::Node, BarContent);
    WIDGET(engine::Slider, LoadingBar);
    WIDGET(engine::Button, ReturnBtn);
};

struct PersonalZoneHomeStatePanelRef final : ModelBinding<PersonalZoneHomeStatePanelRef> {
    WIDGET(engine::Node, Pannel, "pannel");
    WIDGET(ExtendButton, ChangeCameraBtn, "changeCameraBtn");
    WIDGET(engine::Node, Tip, "tip");
    WIDGET(ExtendButton, TestHiveBtn);
};

struct PersonalZonePreviewStatePanelRef final : ModelBinding<PersonalZonePreviewStatePanelRef> {
    WIDGET(engine::Node, Pannel, "pannel");
    WIDGET(ExtendButton, ShareBtn);
    WIDGET(engine::Button, ReturnBtn);
    WIDGET(ExtendButton, DecorationBtn);
    // The spelling is also the template name, so the field and the template's entry have to change
    // together.
    WIDGET(ExtendButton, EdtiTip);
    WIDGET(ExtendButton, CaptureBtn);
    WIDGET(ExtendButton, NoteBtn);
    WIDGET(ExtendButton, GiftBtn);
    WIDGET(ExtendButton, ImBtn);
    WIDGET(engine::Node, Bottom);
    WIDGET(ExtendButton, ExpandBtn);
    WIDGET(engine::Text, SelfRoomName);
    WIDGET(engine::Node, ExpandMenu);
    WIDGET(ExtendButton, UnExpandBtn);
    WIDGET(ExtendButton, ShowNoteBtn);
    WIDGET(ExtendButton, VisitorListBtn);
    // The string replaces the field name everywhere a template is concerned: the entry, the
    // default place "@self_captureBtn:" plus the class name, and the key for another place.
    WIDGET(ExtendButton, SelfCaptureBtn, "self_captureBtn");
    WIDGET(ExtendButton, GuestShareBtn);
    WIDGET(engine::Node, VisitorRedDot);
    WIDGET(ExtendButton, EffectGiftTimelineBtn, "effect_gift_timeline_btn");
    WIDGET(engine::Text, GiftUnpackNumTxt, "gift_unpack_num_txt");
    WIDGET(engine::Node, NoteRedDot);
    WIDGET(ExtendButton, NoteTip);
    WIDGET(ExtendButton, NoteLockBtn);
    WIDGET(ExtendButton, IntimacyObj);
    WIDGET(engine::Button, HideOnlineListButton);
};

struct PersonalZoneReviewModelStatePanelRef final
    : ModelBinding<PersonalZoneReviewModelStatePanelRef> {
    WIDGET(engine::Node, Pannel, "pannel");
    WIDGET(engine::Button, ReturnBtn);
};

// The not-init, ban, freeze, disband and fail panels each exist twice, once with a Top and once
// with a Middle name. Nothing in the binding keeps the two in step, so code that switches a state
// has to handle each field itself.
struct PersonalZoneSpecialStatePanelRef final : ModelBinding<PersonalZoneSpecialStatePanelRef> {
    WIDGET(engine::Node, Pannel, "pannel");
    WIDGET(engine::Button, ReturnBtn);
    WIDGET(engine::Node, Middle);
    WIDGET(engine::Node, TopNotInitPanel);
    WIDGET(engine::Node, MiddleNotInitPanel);
    WIDGET(engine::Text, MiddleNotInitText, "Middle_Not_init_text");
    WIDGET(engine::Text, TopNotInitText, "Top_Not_init_text");
    WIDGET(engine::Node, MiddleBanMasterPanel);
    WIDGET(engine::Node, TopBanMasterPanel);
    WIDGET(engine::Button, MiddleClearEnterButton);
    WIDGET(engine::Button, MiddleAppealButton);
    WIDGET(engine::Node, TopFreezePanel);
    WIDGET(engine::Node, MiddleFreezePanel);
    // Bound as a node, like TopAppealButton, while the Middle counterparts are bound as Buttons.
    // The check therefore asks only for the node here, and code that needs a component must fetch
    // it from the node.
    WIDGET(engine::Node, TopClearEnterButton);
    WIDGET(engine::Node, TopAppealButton);
    WIDGET(engine::Node, Top);
    WIDGET(engine::Button, FullScreenBtn);
    WIDGET(engine::Node, MiddleDisbandPanel);
    WIDGET(engine::Node, TopDisbandPanel);
    WIDGET(engine::Node, MiddleFailPanel);
    WIDGET(engine::Button, SpaceFailedRetryBtn);
    WIDGET(engine::Node, TopFailPanel);
};

struct PersonalZoneSnapshotMomentPanelRef final : ModelBinding<PersonalZoneSnapshotMomentPanelRef> {
    WIDGET(engine::Node, Pannel, "pannel");
    WIDGET(engine::Node, TakePhotoParent);
    WIDGET(engine::RectTransform, Center);
    WIDGET(ExtendButton, BtnTakePhoto, "btn_takePhoto");
    WIDGET(engine::Node, ShareOrSaveParent, "shareOrSaveParent");
    WIDGET(engine::RectTransform, PhotoMask, "photoMask");
    // The kind is RawImage, not the SpriteImage used for most pictures in these bindings. It
    // decides the class name put after the colon in the expanded place, so changing the kind also
    // changes which component the template has to carry.
    WIDGET(engine::RawImage, Photo);
    WIDGET(ExtendButton, BtnSave, "btn_save");
    WIDGET(ExtendButton, BtnShare, "btn_share");
    WIDGET(engine::Node, TopParent);
    WIDGET(ExtendButton, BtnClose, "btnClose");
    WIDGET(engine::RawImage, Head, "head");
    WIDGET(engine::Text, Name, "name");
    WIDGET(engine::Text, Time, "time");
    WIDGET(engine::Text, BtnShareTxt, "btn_share_txt");
};

// The one binding here with a view model of its own. Code that calls GetBindViewModel on it gets
// the nested type below, already connected, and needs no cast.
struct PersonalZoneIndicatePanelRef final : ModelBinding<PersonalZoneIndicatePanelRef> {
    WIDGET(engine::Node, Pannel, "pannel");
    WIDGET(engine::RectTransform, ArrowBody, "arrowBody");
    WIDGET(engine::RectTransform, ArrowPos, "arrowPos");
    WIDGET(engine::SpriteImage, ArrowGreen, "arrowGreen");
    WIDGET(engine::SpriteImage, ArrowBodyRed, "arrowBodyRed");
    WIDGET(engine::RectTransform, AvatarRelated);
    WIDGET(engine::RectTransform, AvatarRelatedRoot);
    WIDGET(engine::SpriteImage, AvatarHead);
    WIDGET(engine::SpriteImage, AvatarOwnerSign);
    WIDGET(engine::Text, AvatarName);
    WIDGET(engine::Button, SwitchAnimationBut);
    WIDGET(engine::Button, RotationAvatarBut);
    WIDGET(engine::RectTransform, AvatarInfo);
    WIDGET(engine::RectTransform, AvatarHeadInfo);
    WIDGET(engine::RectTransform, PropRelated);
    WIDGET(engine::Button, PropSignBut);
    WIDGET(engine::Button, OpenMotionBut);
    WIDGET(engine::Button, OpenClothBut);
    WIDGET(engine::Button, PropDIYBut);
    WIDGET(engine::Node, PropButs);
    WIDGET(engine::Node, FurnitureRelated);
    WIDGET(engine::Button, RemoveFurBut);
    WIDGET(engine::Button, RotationFurBut);

    // Hides the alias of the same name inherited from ModelBinding, which is how GetBindViewModel
    // finds it through Self::BindViewModel. Under another name it would be passed over for the
    // default model without properties. On the first request the model is constructed, then
    // BindModel sets viewRef_ and calls Connect, and ReInitBind comes last.
    class BindViewModel final : public BindViewModelOf<PersonalZoneIndicatePanelRef> {
    public:
        // Belongs to the model, which the binding keeps after Dispose, so the property outlives
        // the connection to the widgets.
        BindableProperty<bool> Pannel_Actived;

        // GetBindViewModel calls this right after BindModel, so viewRef_ is set and Connect has
        // already run.
        void ReInitBind() override;

    private:
        // BindModel sets viewRef_ before this call and skips the call if the view is not a
        // PersonalZoneIndicatePanelRef.
        void Connect() override;
        // UnBindModel clears viewRef_ only after this returns, so the widgets can still be reached
        // through it here.
        void Disconnect() override;
    };
};

struct PersonalZoneDiyEditPanelRef final : ModelBinding<PersonalZoneDiyEditPanelRef> {
    WIDGET(engine::Node, Pannel, "pannel");
    WIDGET(engine::Button, BackButton);
    WIDGET(engine::Button, DoneButton);
    WIDGET(engine::Node, TouchContainer);
    WIDGET(engine::Text, DoneButtonTitle);
};

struct CSOSpacePostStatusPanelRef final : ModelBinding<CSOSpacePostStatusPanelRef> {
    WIDGET(engine::RectTransform, DownArea);
    WIDGET(engine::Button, BtnReload, "Btn_Reload");
    WIDGET(engine::Node, TopRoot);
    // PersonalZoneGiftStatePanelRef has a ClassRoot too, but as a RectTransform, so the two
    // templates' entries are not interchangeable.
    WIDGET(AdsorptiveScrollRect, ClassRoot);
    WIDGET(CustomToggleGroup, RootContent);
    // By default this refers to a node named ScrollRectTrans, not to the transform of ScrollRect.
    // A template can redirect it with {"type": "CSOSpacePostStatusPanelRef", "ScrollRectTrans":
    // "@ScrollRect"}, which becomes "@ScrollRect:" plus the class name of RectTransform.
    WIDGET(engine::RectTransform, ScrollRectTrans);
    WIDGET(engine::Node, ChildRoot);
    WIDGET(AdsorptiveScrollRect, ChildClassRoot);
    WIDGET(CustomToggleGroup, ChildRootContent);
    WIDGET(engine::GridLayoutGroup, Content);
    WIDGET(engine::Node, NoneTip);
    WIDGET(CustomLoopVerticalScrollRect, ScrollRect);
    WIDGET(engine::Scrollbar, Scrollbar);
    WIDGET(engine::SpriteImage, Handle);
    WIDGET(engine::Button, CloseButton);
    WIDGET(engine::Node, OperationRect);
    WIDGET(engine::Button, RotationBtn, "rotationBtn");
    WIDGET(engine::Button, ChangeBtn, "changeBtn");
    WIDGET(engine::SpriteImage, ChangeBtnImg, "changeBtnImg");
};

// The toggle and both state images are separate widgets; the binding itself does not link IsOn and
// IsOff to the toggle's value.
struct SpaceContainerFirstLevelItemRef final : ViewBinding {
    WIDGET(engine::Text, Label, "label");
    WIDGET(engine::Toggle, Toggle, "toggle");
    WIDGET(engine::SpriteImage, IsOn, "isOn");
    WIDGET(engine::SpriteImage, IsOff, "isOff");
};

// Same widgets as SpaceContainerFirstLevelItemRef, but a distinct class name, and that name is
// what a template's "binding" key selects.
struct SpaceContainerSecondLevelItemRef final : ViewBinding {
    WIDGET(engine::Text, Label, "label");
    WIDGET(engine::Toggle, Toggle, "toggle");
    WIDGET(engine::SpriteImage, IsOn, "isOn");
    WIDGET(engine::SpriteImage, IsOff, "isOff");
};

struct SpaceContainerLoopItemRef final : ViewBinding {
    WIDGET(engine::Button, Button);
    WIDGET(engine::SpriteImage, ImgIcon, "Img_Icon");
    // A RectTransform here, though SpaceGiftItemRef binds the same template name as a node. The
    // place therefore gets a class suffix in this binding and none in that one.
    WIDGET(engine::RectTransform, ImgSelectedIcon, "Img_SelectedIcon");
    WIDGET(engine::Node, ObjLoading, "Obj_Loading");
    WIDGET(engine::Node, Root);
    WIDGET(engine::Text, TextName, "Text_Name");
    WIDGET(engine::Node, VIPIcon);
    WIDGET(engine::Node, IsOwn);
    WIDGET(engine::Node, ImgSmallUnSupport, "Img_SmallUnSupport");
};

struct PersonalZoneNewUserTipRef final : ModelBinding<PersonalZoneNewUserTipRef> {
    WIDGET(engine::Node, Pannel, "pannel");
    WIDGET(engine::Node, Root);
    // A Button, so the check fails for a template whose Content is only a plain node.
    WIDGET(engine::Button, Content);
};

// Differs from PersonalZoneNewUserTipRef in name alone. When the PrefabReference names no class,
// the root's own name plus "Ref" decides which of the two applies, so renaming a template's root
// can change the binding it is checked against.
struct PersonalZoneContainerNewUserTipRef final : ModelBinding<PersonalZoneContainerNewUserTipRef> {
    WIDGET(engine::Node, Pannel, "pannel");
    WIDGET(engine::Node, Root);
    WIDGET(engine::Button, Content);
};

// In the plain form of the key, "pannel" becomes "@." and Root becomes "@Root", while Image and
// Content get "@Image:" and "@Content:" followed by their class names.
struct GiftOwnerPortraitRef final : ModelBinding<GiftOwnerPortraitRef> {
    WIDGET(engine::Node, Pannel, "pannel");
    WIDGET(engine::Node, Root);
    WIDGET(engine::SpriteImage, Image);
    WIDGET(engine::Button, Content);
};

}  // namespace diorama
