/*
 * Typed fields for dialogs, developer panels and tip canvases, each type standing for one
 * template. The fields start null and are filled together by Bind, which reads the PrefabReference
 * under the recorded names. Since the types derive from ModelBinding, each can also hand out a
 * view model, made on the first call to GetBindViewModel.
 */
#pragma once

#include "engine/canvas/button.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/input_field.h"
#include "engine/canvas/text.h"
#include "widgets/bindings/view_binding.h"

// The widgets of the dialogs, the developer panels and the tip canvases.

namespace diorama {

struct CSOCommonConfirmPanelRef final : ModelBinding<CSOCommonConfirmPanelRef> {
    WIDGET(engine::Node, Pannel, "pannel");
    WIDGET(engine::Button, ChaButton);
    WIDGET(engine::Text, ContentText);
    WIDGET(engine::Button, CancelBtn);
    WIDGET(engine::Text, CancelText);
    WIDGET(engine::Button, ConfirmBtn);
    WIDGET(engine::Text, ConfirmText);
    WIDGET(engine::RectTransform, Root, "root");
    WIDGET(engine::Text, SubContentText);
};

// No "pannel" is declared, so the expanded PrefabReference has no entry for the root, and the
// check does not ask for one.
struct CSOCommonHandlePanelRef final : ModelBinding<CSOCommonHandlePanelRef> {
    WIDGET(engine::Button, DeleteBtn);
    WIDGET(engine::Button, ReportBtn);
    WIDGET(engine::Button, CancelBtn);
    WIDGET(engine::Text, DeleteText);
    WIDGET(engine::Text, ReportText);
    WIDGET(engine::Text, CancelText);
    WIDGET(engine::Button, ChangeBtn);
    WIDGET(engine::Text, ChangeText);
};

struct CSOCommonUIWaitingPanelRef final : ModelBinding<CSOCommonUIWaitingPanelRef> {
    WIDGET(engine::Node, Pannel, "pannel");
    WIDGET(engine::Node, BgBlack, "bgBlack");
    WIDGET(engine::Node, BgNone, "bgNone");
};

struct CSOUpdateResourcePanelRef final : ModelBinding<CSOUpdateResourcePanelRef> {
    WIDGET(engine::Button, ReturnBtn);
    WIDGET(engine::Button, TopOkButton);
    WIDGET(engine::Node, Top);
    WIDGET(engine::Node, Middle);
    WIDGET(engine::Button, MidOkButton);
    WIDGET(engine::Text, TopButtonText);
    WIDGET(engine::Text, TopBanedText);
    WIDGET(engine::Text, BanedText);
    WIDGET(engine::Text, ButtonText);
};

struct DebugUIPanelRef final : ModelBinding<DebugUIPanelRef> {
    WIDGET(engine::Node, Pannel, "pannel");
    WIDGET(engine::InputField, InputTxt);
    WIDGET(engine::Button, OpenBtn, "openBtn");
    WIDGET(engine::Button, CloseBtn, "closeBtn");
    WIDGET(engine::Button, ClearBtn, "clearBtn");
};

struct WorldGridDebugPanelRef final : ModelBinding<WorldGridDebugPanelRef> {
    WIDGET(engine::Node, Pannel, "pannel");
    // Without a third argument the lookup name is the field name itself, here "Button" with a
    // capital, unlike the "button" of CSOHiveConfirmPanelRef.
    WIDGET(engine::Button, Button);
    WIDGET(engine::Button, Button2);
};

// The groups Normal, T1, T2 and T3 each hold the same three inputs, CSize, Y and NA. Every input
// is a widget of its own, so one more group means three more WIDGET lines, and a template without
// the matching parts then fails CheckAgainstBinding, which lists all the lacking names in one
// message.
struct IMAdjustTestRef final : ModelBinding<IMAdjustTestRef> {
    WIDGET(engine::Node, Pannel, "pannel");
    WIDGET(engine::InputField, NormalCSize);
    WIDGET(engine::InputField, NormalY);
    WIDGET(engine::InputField, NormalNA);
    WIDGET(engine::InputField, T1CSize);
    WIDGET(engine::InputField, T1Y);
    WIDGET(engine::InputField, T1NA);
    WIDGET(engine::InputField, T2CSize);
    WIDGET(engine::InputField, T2Y);
    WIDGET(engine::InputField, T2NA);
    WIDGET(engine::InputField, T3CSize);
    WIDGET(engine::InputField, T3Y);
    WIDGET(engine::InputField, T3NA);
    WIDGET(engine::Button, Close);
};

struct TestBubbleTips01Ref final : ModelBinding<TestBubbleTips01Ref> {
    WIDGET(engine::Node, Pannel, "pannel");
    WIDGET(engine::Node, Root);
    WIDGET(engine::Node, Content);
    WIDGET(engine::Node, Tail);
};

// CSOUITips3dRef declares the same widgets, but the two types are unrelated apart from
// ViewBinding, so code that handles both needs a template or has to go through Widgets().
struct CSOUITips2dRef final : ModelBinding<CSOUITips2dRef> {
    WIDGET(engine::Canvas, UICanvas);
    WIDGET(engine::Node, Layer1);
    WIDGET(engine::Node, Layer2);
    WIDGET(engine::Node, Common);
};

struct CSOUITips3dRef final : ModelBinding<CSOUITips3dRef> {
    WIDGET(engine::Canvas, UICanvas);
    WIDGET(engine::Node, Layer1);
    WIDGET(engine::Node, Layer2);
    WIDGET(engine::Node, Common);
};

// If the PrefabReference names no class, a root called CSOUITipsTemplate is checked against this
// binding, because "CSOUITipsTemplate" plus "Ref" gives the name to look up.
struct CSOUITipsTemplateRef final : ModelBinding<CSOUITipsTemplateRef> {
    WIDGET(engine::Node, Pannel, "pannel");
    WIDGET(engine::Node, Root);
};

}  // namespace diorama
