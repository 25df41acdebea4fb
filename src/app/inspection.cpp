#include "app/inspection.h"

#include "base/type_info.h"
#include "engine/canvas/visible_widgets.h"
#include "engine/platform/platform.h"

namespace diorama {
namespace {

std::string PathOf(const engine::Node& node) {
    const Ref<engine::Node> parent = node.Parent();
    return parent ? PathOf(*parent) + '/' + node.Name() : node.Name();
}

}  // namespace

Json InspectObjects() {
    return LiveObjects();
}

Json InspectWidgets() {
    Json widgets = Json::array();
    for (const engine::VisibleWidget& widget : engine::ListVisibleWidgets()) {
        Json& entry = widgets.emplace_back(Json{{"path", PathOf(*widget.node)}});
        if (widget.text) entry["text"] = *widget.text;
        entry["x"] = std::lround(widget.center.x);
        entry["y"] = std::lround(engine::Platform::Get().screen.height - widget.center.y);
    }
    return widgets;
}

}  // namespace diorama
