#pragma once

#include <optional>
#include <string>

#include "engine/render/material.h"
#include "features/zone/gifts/diy_edit_ability.h"
#include "features/zone/gifts/diy_edit_panel.h"
#include "features/zone/gifts/diy_prop_handler.h"
#include "features/zone/touch/gesture_ability.h"
#include "space/elements/furniture_diy_content.h"
#include "space/gestures/player_input_gesture.h"
#include "support/zone/gift_shop_test.h"

namespace test {

inline constexpr char kDiyFrame[] = "手作相框";

/// A guest in the friend 10002's room, on the DIY tab of the gift shop, where the photo frame's
/// card offers three official pictures: 1 "把这一刻送给你", 2 (recommended) and 3.
class DiyEditTest : public GiftShopTest {
protected:
    DiyEditTest() {
        OpenShop();
        ShowDiyTab();
    }

    static base::Ref<diorama::PersonalZoneDiyEditAbility> Editor() {
        return Zone()->GetAbility<diorama::PersonalZoneDiyEditAbility>();
    }
    static base::Ref<diorama::PersonalZoneDiyEditPanel> EditPanel() {
        return diorama::MyApp::UI()->GetFirst<diorama::PersonalZoneDiyEditPanel>();
    }
    static base::Ref<diorama::PersonalZoneDiyEditPanelView> EditView() {
        base::Ref<diorama::PersonalZoneDiyEditPanelView> view;
        if (const auto panel = EditPanel())
            panel->CallMyView([&](const auto& shown) { view = shown; });
        return view;
    }
    static base::Ref<engine::Material> Picture() {
        return Editor()->PropHandler()->TargetMaterial();
    }
    static bool InputOn() {
        const auto recognisers =
            Zone()->GetAbility<diorama::PeronalZoneGestureAbility>()->Recognisers();
        return recognisers && recognisers->Enabled();
    }

    /// Taps the card and waits until its prop shows in the editor.
    void OpenEditor(const std::string& card = kDiyFrame) {
        Panel()->OnClickItem(CardNode(card));
        ASSERT_TRUE(RunUntil([] { return Editor()->PropHandler() != nullptr; }));
        ASSERT_TRUE(RunUntilRecord({{"message", "giftDiyShow"}}));
    }
    /// The host's picker picks this picture (-1: one of the phone's own) and the prop wears it.
    void Pick(int confId) {
        host::Json params = confId < 0 ? host::Json{{"own", true}} : host::Json{{"confId", confId}};
        phone.services.FindCommand("pick_diy_image")->operator()(params);
        ASSERT_TRUE(RunUntilRecord({{"call", "ToastService/hidWindowLoading"}}));
    }
    void Command(const std::string& name, host::Json params) {
        phone.services.FindCommand(name)->operator()(std::move(params));
    }
    /// Done, and back in the room with the card chosen.
    void Done() {
        Editor()->PropEditDone();
        ASSERT_TRUE(RunUntilRecord({{"message", "giftDiySave"}}));
        ASSERT_FALSE(Editor()->IsEditing);
    }
    static std::optional<diorama::SpaceFurnitureDiyContentModel> PreviewContent() {
        const auto preview = Slots()->GiftPreviewObj;
        const auto diy =
            preview ? preview->GetComp<diorama::SpaceFurnitureDiyContentComponent>() : nullptr;
        return diy ? diy->Value() : std::nullopt;
    }
    diorama::PropDiyResultModel HandedOver() {
        std::optional<diorama::PropDiyResultModel> result;
        Editor()->GetDiyPropResultParams(
            [&](diorama::PropDiyResultModel given) { result = given; });
        EXPECT_TRUE(RunUntil([&] { return result.has_value(); }));
        return result.value_or(diorama::PropDiyResultModel{});
    }
};

}  // namespace test
