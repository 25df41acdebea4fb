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

std::vector<Rect> GiftBoxesOnScreen(CObject& zone, const engine::Camera& camera) {
    std::vector<Rect> boxes;
    const auto slots = zone.GetComp<PersonalZoneDIYGiftDataComponent>();
    if (!slots) return boxes;
    for (const GiftBoxSlot& slot : slots->GiftBoxList) {
        if (!slot.box || slot.box->Destroying() || !slot.box->Transform()) continue;
        std::optional<Bounds> drawn;
        for (const auto& renderer :
             slot.box->Transform()->GetComponentsInChildren<engine::Renderer>()) {
            if (!renderer->IsActiveAndEnabled()) continue;
            const Bounds own = renderer->WorldBounds();
            drawn ? drawn->Encapsulate(own) : void(drawn = own);
        }
        if (!drawn) continue;
        std::optional<Rect> shown;
        bool ahead = true;
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 point =
                camera.WorldToScreenPoint({corner & 1 ? drawn->Max().x : drawn->Min().x,
                                           corner & 2 ? drawn->Max().y : drawn->Min().y,
                                           corner & 4 ? drawn->Max().z : drawn->Min().z});
            ahead = ahead && point.z > 0;
            Grow(shown, Vector2(point));
        }
        if (ahead) boxes.push_back(*shown);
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
