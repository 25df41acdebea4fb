/*
 * Lists the canvas nodes that show on the screen, with their place, size, text and whether they
 * take input. ListVisibleWidgets goes through the canvases in draw order, and a Lister for each
 * appends to the same vector, so the result keeps that order. VisitNode cuts a node's bounds to
 * the clip, projects them to pixels, and drops the node if the centre is off the screen.
 */
#include "engine/canvas/visible_widgets.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/canvas_walk.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/platform/platform.h"

namespace engine {
namespace {

std::optional<std::string> PlainTextOf(const Node& node) {
    const auto* label = FindEnabled<Text>(node);
    if (!label) return std::nullopt;
    std::string text;
    for (const TextSpan& span : ParseMarkup(label->GetText(), {}, label->Format().rich)) {
        text += span.text;
    }
    return text;
}

class Lister final : public CanvasWalk {
public:
    Lister(const Canvas& canvas, std::vector<VisibleWidget>& widgets)
        : canvas_(canvas), widgets_(widgets) {}

private:
    void VisitNode(Node& node, const DrawState& state, const Rect& rect) override {
        const Rect bounds = BoundsOf(rect, state.toCanvas);
        const Rect shown = Rect::FromMinMax(glm::max(bounds.Min(), state.clip.min),
                                            glm::min(bounds.Max(), state.clip.max));
        // Bounds outside the clip give a negative size: 0 to 10 against a clip from 20 to 30 gives
        // a width of 10 - 20 = -10. A size of exactly 0 still passes.
        if (state.tint.a <= 0 || shown.width < 0 || shown.height < 0) return;

        const float depth = MultiplyPoint(state.toCanvas, {rect.Center(), 0}).z;
        const auto onScreen = [&](const Vector2& point) {
            return canvas_.WorldToScreen(canvas_.GetNode()->TransformPoint({point, depth}));
        };
        const auto center = onScreen(shown.Center());
        // If either corner has no place on the screen, the size becomes 0, but the node is still
        // listed by its centre.
        const auto low = onScreen(shown.Min()), high = onScreen(shown.Max());
        const ScreenFacts& screen = Platform::Get().screen;
        if (center && Rect(0, 0, screen.width, screen.height).Contains(*center)) {
            const auto* control = FindEnabled<Selectable>(node);
            widgets_.push_back({.node = &node,
                                .center = *center,
                                .size = low && high ? glm::abs(*high - *low) : Vector2(0),
                                .text = PlainTextOf(node),
                                .control = control && control->IsInteractable()});
        }
    }

    const Canvas& canvas_;
    std::vector<VisibleWidget>& widgets_;
};

}  // namespace

std::vector<VisibleWidget> ListVisibleWidgets() {
    std::vector<Canvas*> canvases;
    Canvas::CollectInDrawOrder(canvases);
    std::vector<VisibleWidget> widgets;
    for (const Canvas* canvas : canvases)
        Lister(*canvas, widgets).Run(*canvas, {.forHitTest = true});
    return widgets;
}

}  // namespace engine
