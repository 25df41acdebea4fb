#pragma once

#include "engine/canvas/scroll_rect.h"

namespace diorama {

/// A scroll view that tells of its drags, each after its own handling of them.
class CustomScrollRect final : public engine::ScrollRect {
public:
    Event<engine::PointerEvent&> OnStartDrag;
    Event<engine::PointerEvent&> OnStopDrag;
    Event<engine::PointerEvent&> OnDragging;

    void OnBeginDrag(engine::PointerEvent& event) override;
    void OnDrag(engine::PointerEvent& event) override;
    void OnEndDrag(engine::PointerEvent& event) override;

    FIELDS((ScrollRect))

private:
    void OnDestroy() override;
};

}  // namespace diorama
