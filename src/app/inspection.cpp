#include "app/inspection.h"

#include "base/type_info.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_walk.h"
#include "engine/canvas/text.h"
#include "engine/platform/platform.h"

namespace diorama {
namespace {

std::string PathOf(const engine::Node& node) {
    const Ref<engine::Node> parent = node.Parent();
    return parent ? PathOf(*parent) + '/' + node.Name() : node.Name();
}

/// Lists each node whose centre is not faded out, clipped away or off the screen.
class WidgetLister final : public engine::CanvasWalk {
public:
    WidgetLister(const engine::Canvas& canvas, Json& widgets)
        : canvas_(canvas), widgets_(widgets) {}

private:
    void Visit(engine::CanvasBehaviour& part, const engine::DrawState& state,
               const Rect& rect) override {
        const Ref<engine::Node> node = part.GetNode();
        if (std::exchange(last_, node) == node || state.tint.a <= 0) return;

        const Vector3 centre(rect.Center(), 0);
        const Vector2 onCanvas = MultiplyPoint(state.toCanvas, centre);
        if (glm::clamp(onCanvas, state.clip.min, state.clip.max) != onCanvas) return;

        const engine::ScreenFacts& screen = engine::Platform::Get().screen;
        const Vector2 size(screen.width, screen.height);
        const auto pixel = canvas_.WorldToScreen(node->TransformPoint(centre));
        if (!pixel || glm::clamp(*pixel, Vector2(0), size) != *pixel) return;

        Json& widget = widgets_.emplace_back(Json{{"path", PathOf(*node)}});
        if (const auto* text = engine::FindEnabled<engine::Text>(*node))
            widget["text"] = text->GetText();
        widget["x"] = std::lround(pixel->x);
        widget["y"] = std::lround(size.y - pixel->y);
    }

    const engine::Canvas& canvas_;
    Json& widgets_;
    Ref<engine::Node> last_;
};

}  // namespace

Json InspectObjects() {
    return LiveObjects();
}

Json InspectWidgets() {
    std::vector<engine::Canvas*> canvases;
    engine::Canvas::CollectInDrawOrder(canvases);
    Json widgets = Json::array();
    for (const engine::Canvas* canvas : canvases) WidgetLister(*canvas, widgets).Run(*canvas);
    return widgets;
}

}  // namespace diorama
