/*
 * Lets twelve shared numbers be edited as text. OnStart ties each input field to one member
 * through Bind, edits write straight to the global values, and Update keeps the panel in front of
 * its siblings.
 */
#include "widgets/debug/im_adjust_test_panel.h"

#include "base/global.h"
#include "base/numbers.h"
#include "entity/ui/cso_ui.h"

namespace diorama {

REGISTER_TYPE(IMAdjustTestView);

IMAdjustValues& IMAdjustTestView::Values() {
    return base::Global<IMAdjustValues>::Get();
}

void IMAdjustTestView::OnStart() {
    const auto& ui = *viewRef;
    Bind(ui.NormalCSize, &IMAdjustValues::T0Size);
    Bind(ui.NormalY, &IMAdjustValues::T0PosY);
    Bind(ui.NormalNA, &IMAdjustValues::T0NAPercent);
    Bind(ui.T1CSize, &IMAdjustValues::T1Size);
    Bind(ui.T1Y, &IMAdjustValues::T1PosY);
    Bind(ui.T1NA, &IMAdjustValues::T1NAPercent);
    Bind(ui.T2CSize, &IMAdjustValues::T2Size);
    Bind(ui.T2Y, &IMAdjustValues::T2PosY);
    Bind(ui.T2NA, &IMAdjustValues::T2NAPercent);
    Bind(ui.T3CSize, &IMAdjustValues::T3Size);
    Bind(ui.T3Y, &IMAdjustValues::T3PosY);
    Bind(ui.T3NA, &IMAdjustValues::T3NAPercent);
    ui.Close->onClick += {this, [this] { MyPanel()->Close(); }};
}

void IMAdjustTestView::Bind(const Ref<engine::InputField>& field, float IMAdjustValues::* value) {
    // Filled before subscribing and without an event, so opening the panel changes no number.
    field->SetTextWithoutNotify(fmt::format("{}", Values().*value));
    field->onValueChanged += {this, [value](const std::string& text) {
                                  // Text that does not parse, as may happen halfway through
                                  // typing, leaves the last good number in place.
                                  if (const auto number = ParseNumber<float>(text)) {
                                      Values().*value = *number;
                                  }
                              }};
}

void IMAdjustTestView::Update() {
    if (const Ref<engine::Node> parent = GetNode()->Parent()) {
        // Reorders only when another sibling has come last.
        if (parent->Child(parent->ChildCount() - 1) != GetNode()) GetNode()->SetAsLastSibling();
    }
}

}  // namespace diorama
