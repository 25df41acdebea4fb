/*
 * Typed fields for seven hive templates, filled by Bind from the PrefabReference on the template's
 * root. All the types derive from ModelBinding, so GetBindViewModel gives each a view model on
 * first request, here the default one without properties. Dispose unbinds that model but leaves
 * the widget fields as they are.
 */
#pragma once

#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "widgets/bindings/view_binding.h"
#include "widgets/controls/buttons.h"

// The widgets of the hive's panels and tips.

namespace diorama {

struct CSOHiveConfirmPanelRef final : ModelBinding<CSOHiveConfirmPanelRef> {
    WIDGET(engine::Node, Pannel, "pannel");
    // A template that places this widget elsewhere must use the key "button". A key "Button" would
    // match no widget, be left over in ExpandBinding and raise a JsonError.
    WIDGET(engine::Button, Button, "button");
    WIDGET(engine::Text, Title);
    WIDGET(engine::Text, ContentText);
    WIDGET(engine::SpriteImage, Image);
    WIDGET(engine::Text, ButtonText);
    WIDGET(engine::RectTransform, Body);
    WIDGET(engine::Button, Close);
};

struct HiveSpecialStatePanelRef final : ModelBinding<HiveSpecialStatePanelRef> {
    WIDGET(engine::Node, Pannel, "pannel");
    WIDGET(engine::Button, ReturnBtn);
    WIDGET(engine::Text, Txt, "txt");
};

struct HiveZonePreviewStatePanelRef final : ModelBinding<HiveZonePreviewStatePanelRef> {
    WIDGET(engine::Node, Pannel, "pannel");
    WIDGET(engine::Button, BtnClose);
    WIDGET(ExtendButton, ShareBtn);
    WIDGET(engine::Node, ShareTip);
    WIDGET(engine::Text, NameTxt);
    WIDGET(ExtendButton, SelfCloseNearCamBtn);
    WIDGET(engine::Node, NearParent, "nearParent");
    WIDGET(ExtendButton, NearLeftBtn, "nearLeftBtn");
    WIDGET(ExtendButton, NearRightBtn, "nearRightBtn");
    WIDGET(ExtendButton, SelfHomeBtn, "selfHomeBtn");
    WIDGET(engine::Node, SelfHome);
    WIDGET(ExtendButton, BookMarkBtn);
};

struct HiveAvatarNameTipRef final : ModelBinding<HiveAvatarNameTipRef> {
    WIDGET(engine::Node, Pannel, "pannel");
    WIDGET(engine::Node, Mask);
    WIDGET(engine::SpriteImage, AvatarHead);
    WIDGET(engine::Node, AvatarOwnerSign);
    WIDGET(engine::Text, AvatarName);
    WIDGET(engine::Node, AvatarInfo);
    WIDGET(engine::Node, FemaleIcon);
    WIDGET(engine::Node, MaleIcon);
    WIDGET(engine::Node, AvatarHeadInfo);
};

struct HiveAvatarWaitingTipRef final : ModelBinding<HiveAvatarWaitingTipRef> {
    WIDGET(engine::Node, Pannel, "pannel");
    // The field name doubles as the template name here, so renaming the field alone makes Bind and
    // the check ask for a different entry.
    WIDGET(engine::Button, FarAvatarWatingInfo);
    WIDGET(engine::Text, FarTimeTip);
};

struct HiveAvatarWaitingTipNearRef final : ModelBinding<HiveAvatarWaitingTipNearRef> {
    WIDGET(engine::Node, Pannel, "pannel");
    WIDGET(engine::Text, TimeTip);
    WIDGET(engine::Node, AvatarWatingInfo);
};

// Both widgets are nodes, so no class name is appended, and the plain form of the key expands to
// {"pannel": "@.", "Root": "@Root"}.
struct HiveSpaceBanTipRef final : ModelBinding<HiveSpaceBanTipRef> {
    WIDGET(engine::Node, Pannel, "pannel");
    WIDGET(engine::Node, Root);
};

}  // namespace diorama
