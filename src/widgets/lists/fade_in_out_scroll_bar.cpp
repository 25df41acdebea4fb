/*
 * Drives the bar's fades from two flags and a timer: a drag start arms it, a later scrollbar move
 * zeroes the timer and fades it in, and OnUpdate adds up frame time until it fades out. Arming
 * outlasts the drag, so movement after release still shows the bar; only HideScrollBar disarms it.
 */
#include "widgets/lists/fade_in_out_scroll_bar.h"

#include "engine/canvas/canvas_tweens.h"
#include "engine/platform/clock.h"

namespace diorama {
namespace {

constexpr float kScrollBarHideTime = 1;
constexpr float kFadeSeconds = 0.3f;

}  // namespace

FadeInOutScrollBar::FadeInOutScrollBar(Ref<engine::SpriteImage> handle,
                                       Ref<engine::Scrollbar> scrollbar,
                                       Ref<CustomLoopVerticalScrollRect> scrollRect,
                                       Action<> scrollToBottomCallBack)
    : handle_(std::move(handle)),
      scrollbar_(std::move(scrollbar)),
      scrollRect_(std::move(scrollRect)),
      scrollToBottomCallBack_(std::move(scrollToBottomCallBack)) {
    handle_->SetAlpha(0);
    scrollbar_->onValueChanged += {this, &FadeInOutScrollBar::OnScrollbarMoved};
    scrollRect_->onScrollStartDrag = {this, &FadeInOutScrollBar::OnStartDrag};
    scrollRect_->onScrollEndDrag = {this, &FadeInOutScrollBar::OnEndDrag};
}

void FadeInOutScrollBar::OnUpdate() {
    if (!isShowScrollBar_) return;
    scrollBarShowTime_ += engine::Time::Delta();
    // With frames of 0.4 s the sum runs 0.4, 0.8, 1.2, so the third frame starts the fade.
    if (scrollBarShowTime_ >= kScrollBarHideTime) SetShowScrollBar(false);
}

void FadeInOutScrollBar::HideScrollBar() {
    SetShowScrollBar(false);
    isStartTouchToScroll_ = false;
}

void FadeInOutScrollBar::Dispose() {
    scrollbar_->onValueChanged -= {this, &FadeInOutScrollBar::OnScrollbarMoved};
    scrollRect_->onScrollStartDrag = nullptr;
    scrollRect_->onScrollEndDrag = nullptr;
}

void FadeInOutScrollBar::SetShowScrollBar(bool show) {
    // Stores the new state and compares the old one, so a run of scrollbar moves doesn't restart
    // the fade each time.
    if (std::exchange(isShowScrollBar_, show) == show) return;
    // Ends a fade still under way, so two tweens don't pull the alpha in opposite directions.
    engine::Tween::KillTarget(handle_);
    engine::TweenAlpha(Ref<engine::Graphic>(handle_), show ? 1 : 0, kFadeSeconds);
}

void FadeInOutScrollBar::OnScrollbarMoved(float) {
    if (!isStartTouchToScroll_) return;
    scrollBarShowTime_ = 0;
    SetShowScrollBar(true);
}

void FadeInOutScrollBar::OnEndDrag(Vector2 position, engine::PointerEvent&) {
    if (position.y >= 1 && scrollToBottomCallBack_) scrollToBottomCallBack_();
}

}  // namespace diorama
