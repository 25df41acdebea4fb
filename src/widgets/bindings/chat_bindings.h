/*
 * Declares the widgets of two chat tips as typed fields. When such a struct is the `T` of
 * UITipsView, Wake makes and binds it before OnAwake, so OnAwake can use the fields.
 */
#pragma once

#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "widgets/bindings/view_binding.h"
#include "widgets/controls/buttons.h"

// The widgets of the chat scene's tips.

namespace diorama {

struct CSOIMAvatarIndicateTipRef final : ModelBinding<CSOIMAvatarIndicateTipRef> {
    // The string is given where the widget's name differs from the field's.
    WIDGET(engine::Node, Pannel, "pannel");
    WIDGET(engine::Node, Root);
    WIDGET(engine::Node, Self, "self");
    WIDGET(ExtendButton, SelfBtnSpace, "self_btn_Space");
    WIDGET(ExtendButton, SelfBtnCloth, "self_btn_Cloth");
    WIDGET(engine::Node, Other, "other");
    WIDGET(ExtendButton, OtherBtnSpace, "other_btn_Space");
    WIDGET(ExtendButton, OtherBtnEdit, "other_btn_Edit");
    WIDGET(ExtendButton, OtherBtnHome, "other_btn_Home");
};

struct CSOIMBubbleTipRef final : ModelBinding<CSOIMBubbleTipRef> {
    WIDGET(engine::Node, Pannel, "pannel");
    WIDGET(engine::Node, Root);
    WIDGET(engine::Text, ContentTxt, "Content_Txt");
    WIDGET(engine::SpriteImage, Icon, "icon");
    // This is the button; the text is in ContentTxt.
    WIDGET(ExtendButton, Content);
};

}  // namespace diorama
