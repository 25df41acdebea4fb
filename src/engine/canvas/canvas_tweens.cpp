/*
 * Each helper builds a tween from a target, a way to read the present value, a way to write a new
 * one, the end value and the duration. The lambdas capture the reference by value, as they are
 * used after the caller's own may have gone.
 */
#include "engine/canvas/canvas_tweens.h"

namespace engine {

Ref<Tween> TweenAnchoredPosition(const Ref<RectTransform>& rect, Vector2 position, float duration) {
    return Tween::To(
        rect->GetNode(), [rect] { return rect->AnchoredPosition(); },
        [rect](Vector2 value) { rect->SetAnchoredPosition(value); }, position, duration);
}

Ref<Tween> TweenAnchoredPosition(const Ref<RectTransform>& rect, RectAxis axis, float position,
                                 float duration) {
    // Reads the whole position anew at each step, so that tweens of the two axes can run together:
    // at (30, 40), setting x to 50 gives (50, 40).
    const auto set = [rect, axis](float value) {
        Vector2 whole = rect->AnchoredPosition();
        whole[axis] = value;
        rect->SetAnchoredPosition(whole);
    };
    return Tween::To(
        rect->GetNode(), [rect, axis] { return rect->AnchoredPosition()[axis]; }, set, position,
        duration);
}

Ref<Tween> TweenSizeDelta(const Ref<RectTransform>& rect, Vector2 sizeDelta, float duration) {
    return Tween::To(
        rect->GetNode(), [rect] { return rect->SizeDelta(); },
        [rect](Vector2 value) { rect->SetSizeDelta(value); }, sizeDelta, duration);
}

// Writes the field unclamped; CanvasGroup::Affect limits it to 0 to 1 when drawing.
Ref<Tween> TweenAlpha(const Ref<CanvasGroup>& group, float alpha, float duration) {
    return Tween::To(
        group, [group] { return group->alpha; }, [group](float value) { group->alpha = value; },
        alpha, duration);
}

Ref<Tween> TweenAlpha(const Ref<Graphic>& graphic, float alpha, float duration) {
    return Tween::To(
        graphic, [graphic] { return graphic->GetColor().a; },
        [graphic](float value) { graphic->SetAlpha(value); }, alpha, duration);
}

// Writes the alpha too, so it competes with a TweenAlpha on the same graphic.
Ref<Tween> TweenColor(const Ref<Graphic>& graphic, Color color, float duration) {
    return Tween::To(
        graphic, [graphic] { return graphic->GetColor(); },
        [graphic](Color value) { graphic->SetColor(value); }, color, duration);
}

}  // namespace engine
