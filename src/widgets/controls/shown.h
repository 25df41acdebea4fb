#pragma once

#include <type_traits>

#include "engine/scene/node.h"

// Showing and hiding a widget of a binding by its node, for widgets that a template may lack.

namespace diorama {

/// Shows or hides the node of the widget; a missing widget is left alone.
template <class Widget>
void SetShown(const Ref<Widget>& widget, bool shown) {
    if (!widget) return;
    if constexpr (std::is_base_of_v<engine::Node, Widget>) {
        widget->SetActive(shown);
    } else {
        widget->GetNode()->SetActive(shown);
    }
}

/// Whether the widget's own node is active; false for a missing widget.
template <class Widget>
bool IsShown(const Ref<Widget>& widget) {
    if (!widget) return false;
    if constexpr (std::is_base_of_v<engine::Node, Widget>) {
        return widget->ActiveSelf();
    } else {
        return widget->GetNode()->ActiveSelf();
    }
}

}  // namespace diorama
