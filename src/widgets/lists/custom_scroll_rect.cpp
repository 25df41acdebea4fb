/*
 * Forwards drag callbacks to subscribers with the same pointer event object the base received, by
 * reference, so a change one handler makes reaches the next; destruction clears all three events.
 */
#include "widgets/lists/custom_scroll_rect.h"

namespace diorama {

REGISTER_TYPE(CustomScrollRect);

void CustomScrollRect::OnBeginDrag(engine::PointerEvent& event) {
    ScrollRect::OnBeginDrag(event);
    OnStartDrag(event);
}

void CustomScrollRect::OnDrag(engine::PointerEvent& event) {
    ScrollRect::OnDrag(event);
    OnDragging(event);
}

void CustomScrollRect::OnEndDrag(engine::PointerEvent& event) {
    ScrollRect::OnEndDrag(event);
    OnStopDrag(event);
}

void CustomScrollRect::OnDestroy() {
    ScrollRect::OnDestroy();
    OnStartDrag.Clear();
    OnStopDrag.Clear();
    OnDragging.Clear();
}

}  // namespace diorama
