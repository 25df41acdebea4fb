#pragma once

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/graphic.h"
#include "engine/tween/tween.h"

namespace engine {

// The target of these is the rectangle's node, as it is for the tweens of a node's placement.
Ref<Tween> TweenAnchoredPosition(const Ref<RectTransform>& rect, Vector2 position, float duration);
Ref<Tween> TweenAnchoredPosition(const Ref<RectTransform>& rect, RectAxis axis, float position,
                                 float duration);
Ref<Tween> TweenSizeDelta(const Ref<RectTransform>& rect, Vector2 sizeDelta, float duration);

// The target of these is the component.
Ref<Tween> TweenAlpha(const Ref<CanvasGroup>& group, float alpha, float duration);
Ref<Tween> TweenAlpha(const Ref<Graphic>& graphic, float alpha, float duration);
Ref<Tween> TweenColor(const Ref<Graphic>& graphic, Color color, float duration);

}  // namespace engine
