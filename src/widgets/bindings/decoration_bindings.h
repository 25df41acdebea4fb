/*
 * Declares the widgets of the decoration panel and of its list cells as typed fields, so that
 * panel code reaches them without looking nodes up by path. The panel's view model adds two
 * properties that mirror the position and size of its lower area; they act on the widget once
 * Connect has registered its setters. The cells have no such properties, and their widgets are set
 * directly.
 */
#pragma once

#include "engine/canvas/button.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/slider.h"
#include "engine/canvas/text.h"
#include "engine/canvas/toggle.h"
#include "engine/timeline/clip_player.h"
#include "entity/ui/bindable_property.h"
#include "widgets/bindings/view_binding.h"
#include "widgets/controls/buttons.h"
#include "widgets/controls/toggles.h"
#include "widgets/lists/adsorptive_scroll_rect.h"
#include "widgets/lists/loop_lists.h"
#include "widgets/palette/palette_color_item.h"

// The widgets of the decoration panel and its cells.

namespace diorama {

struct PersonalZoneEditStatePanelRef final : ModelBinding<PersonalZoneEditStatePanelRef> {
    WIDGET(engine::Node, Pannel, "pannel");
    WIDGET(engine::Button, BtnClose);
    WIDGET(engine::Button, BtnRotate);
    WIDGET(engine::Button, BtnReplace);
    WIDGET(ExtendButton, BtnDone);
    WIDGET(engine::Button, BtnReset);
    WIDGET(engine::Button, BtnFull);
    WIDGET(CustomToggleGroup, Content);
    // ScrollRectTrans below is a separate field of type RectTransform: this one is for working the
    // list, that one for placing a rectangle.
    WIDGET(CustomLoopVerticalScrollRect, ScrollRect);
    WIDGET(CustomToggleGroup, RootContent);
    WIDGET(engine::RectTransform, ColorEditorRoot);
    WIDGET(engine::Button, BtnColor);
    WIDGET(engine::RectTransform, ScrollRectTrans);
    WIDGET(engine::RectTransform, ColorEditorPanel);
    // The type is qualified because the field has the same name and hides the class inside this
    // struct.
    WIDGET(diorama::PaletteColorItem, PaletteColorItem);
    WIDGET(engine::Node, Full);
    WIDGET(engine::Node, Recovery);
    WIDGET(engine::Node, NoneTip);
    WIDGET(engine::Text, NoneTipTxt);
    WIDGET(engine::Text, DoneTxt);
    WIDGET(engine::Text, EditorTxt2);
    WIDGET(engine::Node, LeftBtnArea);
    WIDGET(engine::Node, RightBtnArea);
    WIDGET(engine::SpriteImage, Handle);
    WIDGET(engine::Scrollbar, Scrollbar);
    WIDGET(AdsorptiveScrollRect, ClassRoot);
    WIDGET(CustomToggleGroup, MidContent);
    // No string is given, so the macro has just the field's name to go by. Its spelling therefore
    // has to stay in step with the template.
    WIDGET(engine::Button, BtnRepleceSpace);
    WIDGET(engine::Node, Mask);
    WIDGET(engine::Button, BtnEdit);
    WIDGET(engine::Node, MidBtnArea);
    WIDGET(engine::Button, BtnFullApply);
    WIDGET(engine::Button, BtnDetail);
    WIDGET(engine::Button, BtnShop);
    // A plain node next to the button BtnShop, so it can be switched on and off but offers no
    // click of its own.
    WIDGET(engine::Node, BtnShopRoot);
    WIDGET(engine::Text, TextNewRoomCount, "Text_NewRoomCount");
    WIDGET(engine::Node, TestPanel);
    // A Node in spite of its prefix, unlike the Button fields around it; a click handler needs a
    // component fetched from it.
    WIDGET(engine::Node, BtnLoadOrBuyRoom, "Btn_LoadOrBuyRoom");
    WIDGET(engine::Node, ObjExpandRoomTips, "Obj_ExpandRoomTips");
    WIDGET(engine::Text, TextTips, "Text_Tips");
    WIDGET(engine::CanvasGroup, RootCanvasGroup);
    WIDGET(engine::Button, BtnReload, "Btn_Reload");
    WIDGET(engine::GridLayoutGroup, ContentGrid);
    WIDGET(engine::Button, BtnEditColor);
    WIDGET(engine::Node, ObjRightArea, "Obj_RightArea");
    WIDGET(engine::ClipPlayer, Ani);
    WIDGET(engine::Button, BtnNameEdit, "Btn_NameEdit");
    WIDGET(engine::Text, SpaceName);
    // The view model below reads this rectangle in ReInitBind and registers its setters in
    // Connect, so the field has to be bound before either runs.
    WIDGET(engine::RectTransform, DownArea);
    WIDGET(engine::Button, Back);
    WIDGET(engine::Button, Forward);
    WIDGET(engine::Button, BtnCloseColor);
    WIDGET(engine::Node, InUseMenuBar);
    WIDGET(engine::Button, ClearBtn);

    // Lets code move and resize the lower area by setting properties instead of holding the
    // widget.
    class BindViewModel final : public BindViewModelOf<PersonalZoneEditStatePanelRef> {
    public:
        // Holds the anchored position, which is relative to the area's anchors and is not a world
        // or screen point.
        BindableProperty<Vector2> DownArea_AnchoredPosition;
        // Holds the size delta, which equals the area's size just when its anchors coincide; with
        // stretched anchors it is the difference from the stretched size.
        BindableProperty<Vector2> DownArea_SizeDelta;

        void ReInitBind() override;

    private:
        // Private here, so it is reached through the base class and not called on this type
        // directly.
        void Connect() override;
        void Disconnect() override;
    };
};

// Carries two sets of widgets, a small and a big one, for the same cell. The sets are not exact
// mirrors in type or in name, so code written for one cannot be carried over to the other by
// swapping the prefix.
struct SpaceLoopItemRef final : ViewBinding {
    WIDGET(engine::Button, SmallButton);
    WIDGET(engine::SpriteImage, ImgSmallIcon, "Img_SmallIcon");
    // A RectTransform, while its big counterpart ImgBigSelectedIcon is a Node, so the two are
    // switched on and off in different ways.
    WIDGET(engine::RectTransform, ImgSmallSelectedIcon, "Img_SmallSelectedIcon");
    WIDGET(engine::Node, ObjSmallLoading, "Obj_SmallLoading");
    WIDGET(engine::Node, ObjAddTemplate, "Obj_AddTemplate");
    WIDGET(engine::Text, TextAddTemplate, "Text_AddTemplate");
    WIDGET(engine::SpriteImage, ImgColorBg, "Img_ColorBg");
    WIDGET(engine::Node, ObjPosterMask, "Obj_PosterMask");
    WIDGET(engine::Node, Root);
    WIDGET(engine::CanvasGroup, SmallLoadingRoot);
    // A Node despite the Img prefix, as are ImgSmallIsNew, ImgBigIsNew, ImgBigUnSupport,
    // ImgBigSelectedIcon and ImgNameIcon. The declared type, not the prefix, tells whether a
    // sprite can be set.
    WIDGET(engine::Node, ImgSmallUnSupport, "Img_SmallUnSupport");
    WIDGET(engine::Node, ObjSmallSellingPrice, "Obj_SmallSellingPrice");
    WIDGET(engine::Text, TextSmallSellingPrice, "Text_SmallSellingPrice");
    WIDGET(engine::Node, ObjCurSelCount, "Obj_CurSelCount");
    WIDGET(engine::Text, TextCurSelCount, "Text_CurSelCount");
    // The big set has a tag text, TextBigLeftTopTag, but no field for a tag node like this one.
    WIDGET(engine::Node, ObjSmallLeftTopTag, "Obj_SmallLeftTopTag");
    WIDGET(engine::Text, TextSmallLeftTopTag, "Text_SmallLeftTopTag");
    WIDGET(engine::SpriteImage, ImgBlackGround, "Img_BlackGround");
    WIDGET(engine::SpriteImage, ImgCoinIcon, "Img_CoinIcon");
    WIDGET(engine::SpriteImage, ImgSmallLeftTopTagIcon, "Img_SmallLeftTopTagIcon");
    WIDGET(engine::SpriteImage, ImgSmallLeftTagBackGround, "Img_SmallLeftTagBackGround");
    // The discount node and its two price texts exist once, with no small or big variant.
    WIDGET(engine::Node, ObjSellingDiscountPrice, "Obj_SellingDiscountPrice");
    WIDGET(engine::Text, TextSellingPriceCur, "Text_SellingPrice_Cur");
    WIDGET(engine::Text, TextSellingPriceOrigin, "Text_SellingPrice_Origin");
    WIDGET(engine::Node, ObjSmallLeftTopTextAndImage, "Obj_SmallLeftTopTextAndImage");
    // A SpriteImage despite the Obj prefix, as are the other LeftTopImage and RightTopImage
    // fields; the remaining Obj fields of this struct are nodes.
    WIDGET(engine::SpriteImage, ObjSmallLeftTopImage, "Obj_SmallLeftTopImage");
    WIDGET(engine::Node, ObjOwnCount, "Obj_OwnCount");
    WIDGET(engine::Text, TextOwnCount, "Text_OwnCount");
    WIDGET(engine::Node, ObjSmallVipTag, "Obj_SmallVipTag");
    WIDGET(engine::Node, ImgSmallIsNew, "Img_SmallIsNew");
    WIDGET(engine::Node, ObjSmallIsOwn, "Obj_SmallIsOwn");
    WIDGET(engine::SpriteImage, ObjSmallRightTopImage, "Obj_SmallRightTopImage");
    WIDGET(engine::Node, ImgBigIsNew, "Img_BigIsNew");
    WIDGET(engine::SpriteImage, ImgBigIcon, "Img_BigIcon");
    WIDGET(engine::Node, ObjBigLoading, "Obj_BigLoading");
    WIDGET(engine::Node, ObjBigVipTag, "Obj_BigVipTag");
    WIDGET(engine::Node, ObjBigIsOwn, "Obj_BigIsOwn");
    WIDGET(engine::Node, ObjBigSellingPrice, "Obj_BigSellingPrice");
    WIDGET(engine::SpriteImage, ObjBigLeftTopImage, "Obj_BigLeftTopImage");
    WIDGET(engine::Node, ObjBigLeftTopTextAndImage, "Obj_BigLeftTopTextAndImage");
    WIDGET(engine::SpriteImage, ImgBigLeftTagBackGround, "Img_BigLeftTagBackGround");
    WIDGET(engine::SpriteImage, ImgBigLeftTopTagIcon, "Img_BigLeftTopTagIcon");
    WIDGET(engine::Text, TextBigLeftTopTag, "Text_BigLeftTopTag");
    // The counterpart of ObjSmallRightTopImage, though its name lacks the word Big.
    WIDGET(engine::SpriteImage, ObjRightTopImage, "Obj_RightTopImage");
    WIDGET(engine::Node, ImgBigUnSupport, "Img_BigUnSupport");
    WIDGET(engine::CanvasGroup, BigLoadingRoot);
    WIDGET(engine::Node, ImgBigSelectedIcon, "Img_BigSelectedIcon");
    WIDGET(engine::Node, ObjSmallItem, "Obj_SmallItem");
    WIDGET(engine::Node, ObjBigItem, "Obj_BigItem");
    // A separate button from SmallButton, so a click handler set on one does not cover the other.
    WIDGET(engine::Button, BigButton);
    WIDGET(engine::Node, ImgNameIcon, "Img_NameIcon");
    WIDGET(engine::Text, TextBigName, "Text_BigName");
    WIDGET(engine::Text, TextBigSellingPrice, "Text_BigSellingPrice");
    WIDGET(engine::Text, TextSmallName, "Text_SmallName");
};

struct ToggleTextItemRef final : ModelBinding<ToggleTextItemRef> {
    WIDGET(engine::Text, Label, "label");
    WIDGET(engine::Toggle, Toggle, "toggle");
    // The on and off looks are two images, so a change of state may have to touch both.
    WIDGET(engine::SpriteImage, IsOn, "isOn");
    WIDGET(engine::SpriteImage, IsOff, "isOff");
    // A RawImage, which shows a texture, where the two images above show sprites.
    WIDGET(engine::RawImage, SeparateLine);
};

// Has the same label and toggle names as ToggleTextItemRef, but no state images or line, and a
// different base. The two types are unrelated, and one cannot stand in for the other.
struct PSChildTextItemRef final : ViewBinding {
    WIDGET(engine::Text, Label, "label");
    WIDGET(engine::Toggle, Toggle, "toggle");
};

}  // namespace diorama
