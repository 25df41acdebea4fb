/*
 * Typed access to the widgets of three templates. While a binding is being constructed, each
 * WIDGET line records a name, a kind and the field's address in the ViewBinding base and leaves
 * the field null. Bind then fills the fields from a PrefabReference, so they hold nothing until To
 * or Bind has run. ExpandBinding and CheckAgainstBinding work from the same records, so adding a
 * line here also changes what a template must contain.
 */
#pragma once

#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/slider.h"
#include "engine/canvas/text.h"
#include "engine/canvas/toggle.h"
#include "widgets/bindings/view_binding.h"
#include "widgets/controls/buttons.h"
#include "widgets/controls/toggles.h"
#include "widgets/lists/loop_lists.h"

// The widgets of the gift shop and its cells.

namespace diorama {

struct PersonalZoneGiftStatePanelRef final : ModelBinding<PersonalZoneGiftStatePanelRef> {
    // The third argument matters: the default name would be "Pannel", which is not the root name
    // that ExpandBinding turns into "@.", so the place would become "@Pannel" instead.
    WIDGET(engine::Node, Pannel, "pannel");
    WIDGET(engine::Button, BtnReload, "Btn_Reload");
    WIDGET(CustomToggleGroup, RootContent);
    WIDGET(engine::Node, NoneTip);
    WIDGET(CustomLoopVerticalScrollRect, ScrollRect);
    WIDGET(engine::Button, BtnClose);
    WIDGET(ExtendButton, PayBtn);
    WIDGET(engine::Button, SendBtn);
    WIDGET(engine::Text, TextPrice, "Text_Price");
    WIDGET(engine::Scrollbar, Scrollbar);
    WIDGET(engine::SpriteImage, Handle);
    WIDGET(engine::Text, TextGiftMessage, "Text_GiftMessage");
    WIDGET(ExtendButton, InputRoot);
    WIDGET(engine::Button, BtnFull);
    WIDGET(engine::RectTransform, DownArea);
    WIDGET(engine::Node, Full);
    WIDGET(engine::Node, Recovery);
    WIDGET(engine::SpriteImage, Avatar);
    WIDGET(engine::Text, NameTxt);
    WIDGET(engine::Node, UserInfo);
    WIDGET(engine::GridLayoutGroup, Content);
    WIDGET(engine::SpriteImage, Bg);
    WIDGET(engine::RectTransform, Line, "line");
    WIDGET(engine::RectTransform, ClassRoot);
    WIDGET(engine::Node, EffectLine, "effectLine");
    WIDGET(engine::Button, RotationBtn, "rotationBtn");
    WIDGET(engine::Button, Test1);
    WIDGET(engine::Button, Test2);
};

struct SpaceGiftItemRef final : ModelBinding<SpaceGiftItemRef> {
    WIDGET(engine::Button, SelectButton);
    WIDGET(engine::SpriteImage, ImgBg);
    WIDGET(engine::Text, TextName, "Text_Name");
    WIDGET(engine::Text, TextSubtitle, "Text_Subtitle");
    WIDGET(engine::Node, ImgSelectedIcon, "Img_SelectedIcon");
    // Not the binding's own root: only the name "pannel" is treated that way, so by default this
    // expands to "@Root", a node like the others.
    WIDGET(engine::Node, Root);
    WIDGET(engine::Node, ImgSmallUnSupport, "Img_SmallUnSupport");
    WIDGET(engine::Node, LockIcon);
};

struct PersonalZoneGiftMenuTextItemRef final : ModelBinding<PersonalZoneGiftMenuTextItemRef> {
    WIDGET(engine::Text, Label, "label");
    WIDGET(engine::Toggle, Toggle, "toggle");
    WIDGET(engine::Node, Background);
};

}  // namespace diorama
