/*
 * Measures the screen space taken by gift boxes and by the interface's controls. A box goes from
 * the world bounds of its active renderers, through eight projected corners, to one rectangle; a
 * control goes from its rectangle's corners through its canvas. WrappedGiftBounds stops at world
 * bounds and leaves the projection to its caller. Nothing is kept between calls, and the output
 * lists belong to the caller.
 */
#include "features/zone/gifts/box_clearance.h"

#include <algorithm>

#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "entity/cobject.h"
#include "entity/collection.h"
#include "entity/ui/cso_ui.h"
#include "features/zone/gifts/furniture_gift_view.h"
#include "services/root/my_app.h"
#include "space/elements/gift_components.h"
#include "space/elements/zone_gift_components.h"

namespace diorama {
namespace {

/// Calls `visit(T&)` on each component of class `T` of `root` and of its active descendants,
/// with no list made of them: these walks run once a frame.
template <class T, class Visit>
void ForEachInActive(const engine::Node& root, Visit&& visit) {
    root.ForEachNode(
        [&](const engine::Node& node) {
            for (const Ref<engine::Component>& component : node.Components()) {
                // The type test accepts derived classes too, so asking for a base class such as
                // Selectable also finds its subclasses.
                if (component->Type().IsA(TypeOf<T>())) visit(*component.As<T>());
            }
        },
        engine::Inactive::Skip);
}

void Grow(std::optional<Rect>& rect, const Vector2& point) {
    // The first point makes a rectangle of no size at that point; growing from a zero rectangle
    // would draw in the screen's origin. Points (10, 20) and (4, 50) give a minimum of (4, 20) and
    // a maximum of (10, 50).
    rect = rect ? Rect::FromMinMax(glm::min(rect->Min(), point), glm::max(rect->Max(), point))
                : Rect{point.x, point.y, 0, 0};
}

}  // namespace

std::optional<Bounds> DrawnBounds(const engine::Node& root) {
    std::optional<Bounds> drawn;
    ForEachInActive<engine::Renderer>(root, [&](const engine::Renderer& renderer) {
        if (!renderer.IsActiveAndEnabled()) return;
        const Bounds own = renderer.WorldBounds();
        // The first renderer sets the box and later ones widen it. With no enabled renderer the
        // result stays empty, which callers read as nothing to avoid.
        drawn ? drawn->Encapsulate(own) : void(drawn = own);
    });
    return drawn;
}

std::optional<Rect> BoundsOnScreen(const Bounds& box, const engine::Camera& camera) {
    std::optional<Rect> shown;
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of the index choose the sides: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5
        // is thus maximum x, minimum y, maximum z. Any of the eight can be outermost once
        // projected.
        const Vector3 point = camera.WorldToScreenPoint({corner & 1 ? box.Max().x : box.Min().x,
                                                         corner & 2 ? box.Max().y : box.Min().y,
                                                         corner & 4 ? box.Max().z : box.Min().z});
        // A point at or behind the camera has no meaningful screen position, so one such corner
        // drops the whole box.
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

void WrappedGiftBounds(CObject& zone, std::vector<Bounds>& boxes) {
    // Emptied rather than replaced, so a list that the caller reuses keeps its storage from call
    // to call.
    boxes.clear();
    const auto slots = zone.GetComp<PersonalZoneDIYGiftDataComponent>();
    const auto add = [&](const Ref<CObject>& gift) {
        if (!gift || gift->Destroying() || !gift->Transform()) return;
        if (const auto drawn = DrawnBounds(*gift->Transform())) boxes.push_back(*drawn);
    };
    // A gift can be in a slot and in the status collection as well; this test keeps it from being
    // added twice.
    const auto slotted = [&](const Ref<CObject>& gift) {
        return slots && std::ranges::any_of(slots->GiftBoxList, [&](const GiftBoxSlot& slot) {
                   return slot.box == gift;
               });
    };
    if (slots) {
        // Boxes in slots are taken without asking for their view's state; the other gifts below
        // must be wrapped and have an active root.
        for (const GiftBoxSlot& slot : slots->GiftBoxList) add(slot.box);
    }
    for (const Ref<CObject>& gift :
         zone.GetCollection<PersonalZoneFurnitureGiftStatusDataComponent>()->ObjectList()) {
        const auto view = gift->GetView<PersonalZoneFurnitureGiftView>();
        if (!view || !view->Wrapped() || !view->Root || !view->Root->ActiveInHierarchy() ||
            slotted(gift)) {
            continue;
        }
        add(gift);
    }
}

std::optional<Rect> WidgetOnScreen(const Ref<engine::Node>& widget) {
    // Each step passes a null on, so a null widget, one without a rectangle and one outside any
    // canvas all end in an empty result.
    const auto rect = widget ? widget->GetComponent<engine::RectTransform>() : nullptr;
    const auto canvas = rect ? widget->GetComponentInParent<engine::Canvas>() : nullptr;
    if (!canvas) return std::nullopt;
    std::optional<Rect> shown;
    for (const Vector3& corner : rect->WorldCorners()) {
        const auto point = canvas->WorldToScreen(corner);
        // A rectangle from only some of the corners would be too small, so one corner without a
        // screen position drops the widget.
        if (!point) return std::nullopt;
        Grow(shown, *point);
    }
    return shown;
}

namespace {

void AppendControlsBut(const engine::Node& root, const Ref<engine::Node>& own,
                       std::vector<Rect>& controls) {
    ForEachInActive<engine::Selectable>(root, [&](engine::Selectable& control) {
        const auto node = control.GetNode();
        // Controls that take no input do not count, nor do those below `own`; a null `own` leaves
        // none out.
        if (!control.IsInteractable() || (own && node->IsDescendantOf(own))) return;
        if (const auto shown = WidgetOnScreen(node)) controls.push_back(*shown);
    });
}

}  // namespace

void CollectSceneControls(const Ref<engine::Node>& own, std::vector<Rect>& controls) {
    controls.clear();
    const auto ui = MyApp::UI();
    const auto& canvas = ui ? ui->Canvas() : nullptr;
    // Before the interface exists, the caller gets an empty list instead of the previous call's
    // controls.
    if (canvas) AppendControlsBut(*canvas->GetNode(), own, controls);
}

// Adds to what the list already holds, so it has to follow CollectSceneControls, which empties the
// list first.
void AppendControls(const engine::Node& root, std::vector<Rect>& controls) {
    AppendControlsBut(root, nullptr, controls);
}

}  // namespace diorama
