#pragma once

#include "engine/canvas/image.h"
#include "widgets/lists/loop_lists.h"

namespace diorama {

/// Shows a list's scrollbar only while the user scrolls, and reports a drag that ends at the
/// bottom, where its owner loads the next page. It takes over the list's two drag callbacks.
class FadeInOutScrollBar final : public Object {
public:
    FadeInOutScrollBar(Ref<engine::SpriteImage> handle, Ref<engine::Scrollbar> scrollbar,
                       Ref<CustomLoopVerticalScrollRect> scrollRect,
                       Action<> scrollToBottomCallBack);

    bool IsShowScrollBar() const { return isShowScrollBar_; }

    /// For the owner to call every frame: fades the bar a second after it last moved.
    void OnUpdate();

    /// It then stays hidden until the next drag, whatever a refill does.
    void HideScrollBar();

    void Dispose();

private:
    void SetShowScrollBar(bool show);
    void OnScrollbarMoved(float value);
    void OnStartDrag(engine::PointerEvent&) { isStartTouchToScroll_ = true; }
    void OnEndDrag(Vector2 position, engine::PointerEvent& event);

    Ref<engine::SpriteImage> handle_;
    Ref<engine::Scrollbar> scrollbar_;
    Ref<CustomLoopVerticalScrollRect> scrollRect_;
    Action<> scrollToBottomCallBack_;
    float scrollBarShowTime_ = 0;
    bool isStartTouchToScroll_ = false;
    bool isShowScrollBar_ = false;
};

}  // namespace diorama
