#pragma once

#include "engine/canvas/canvas_behaviour.h"
#include "widgets/bindings/view_binding.h"

namespace diorama {

/// A cell of a list or a menu, whose widgets are in the binding `T` from when it wakes.
template <class T>
class UIItemViewRef : public engine::CanvasBehaviour {
public:
    Ref<T> viewRef;

protected:
    /// An override calls this one first.
    void Wake() override { viewRef = ViewBinding::To<T>(GetNode()); }
};

/// A part of a panel that has a template and a binding of its own.
template <class T>
using UIComponentRef = UIItemViewRef<T>;

}  // namespace diorama
