#include "features/zone/gifts/box_clearance.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "entity/cobject.h"
#include "space/elements/zone_gift_components.h"

namespace diorama {
namespace {

void Grow(std::optional<Rect>& rect, const Vector2& point) {
    rect = rect ? Rect::FromMinMax(glm::min(rect->Min(), point), glm::max(rect->Max(), point))
                : Rect{point.x, point.y, 0, 0};
}

}  // namespace

std::optional<Bounds> DrawnBounds(const engine::Node& root) {
    std::optional<Bounds> drawn;
    for (const auto& renderer : root.GetComponentsInChildren<engine::Renderer>()) {
        if (!renderer->IsActiveAndEnabled()) continue;
        const Bounds own = renderer->WorldBounds();
        drawn ? drawn->Encapsulate(own) : void(drawn = own);
    }
    return drawn;
}

std::optional<Rect> BoundsOnScreen(const Bounds& box, const engine::Camera& camera) {
    std::optional<Rect> shown;
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 point = camera.WorldToScreenPoint({corner & 1 ? box.Max().x : box.Min().x,
                                                         corner & 2 ? box.Max().y : box.Min().y,
                                                         corner & 4 ? box.Max().z : box.Min().z});
        if (point.z <= 0) return std::nullopt;
        Grow(shown, Vector2(point));
    }
    return shown;
}

std::vector<Rect> GiftBoxesOnScreen(CObject& zone, const engine::Camera& camera) {
    std::vector<Rect> boxes;
    const auto slots = zone.GetComp<PersonalZoneDIYGiftDataComponent>();
    if (!slots) return boxes;
    for (const GiftBoxSlot& slot : slots->GiftBoxList) {
        if (!slot.box || slot.box->Destroying() || !slot.box->Transform()) continue;
        const auto drawn = DrawnBounds(*slot.box->Transform());
        const auto shown = drawn ? BoundsOnScreen(*drawn, camera) : std::nullopt;
        if (shown) boxes.push_back(*shown);
    }
    return boxes;
}

std::optional<Rect> WidgetOnScreen(const Ref<engine::Node>& widget) {
    const auto rect = widget ? widget->GetComponent<engine::RectTransform>() : nullptr;
    const auto canvas = rect ? widget->GetComponentInParent<engine::Canvas>() : nullptr;
    if (!canvas) return std::nullopt;
    std::optional<Rect> shown;
    for (const Vector3& corner : rect->WorldCorners()) {
        const auto point = canvas->WorldToScreen(corner);
        if (!point) return std::nullopt;
        Grow(shown, *point);
    }
    return shown;
}

}  // namespace diorama
