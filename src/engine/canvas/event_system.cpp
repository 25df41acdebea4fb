/*
 * Turns the touches of a frame into handler calls on the nodes beneath them. In the input phase
 * the earliest enabled system passes each touch to Handle, which casts a ray through the canvases
 * to find the topmost node, then updates hovering, pressing, dragging and release in that order.
 * What a finger touched, pressed, drags and hovers over stays in its Pointer until it lifts or the
 * system is disabled. Handlers may alter components, the selection or the system itself, so state
 * is moved out of the fields or copied before they are called.
 */
#include "engine/canvas/event_system.h"

#include "base/global.h"
#include "base/log.h"
#include "base/snapshot.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_walk.h"
#include "engine/input/input.h"
#include "engine/scene/frame.h"

namespace engine {

REGISTER_TYPE(GraphicRaycaster);
REGISTER_TYPE(EventSystem);

namespace {

/// How far a finger may wander before it drags, as a share of the screen's width.
constexpr float kDragThreshold = 1.0f / 60;
/// How far it may wander and still tap, as a share of the screen's width: a swipe that passes
/// over a button and lifts there is no tap of it, even where nothing takes the drag.
constexpr float kTapSlop = 1.0f / 20;

// A disabled handler counts as absent, so FindHandler passes it by and may settle on an ancestor
// instead.
template <class Handler>
Handler* AsActive(const Ref<Component>& component) {
    return component->IsActiveAndEnabled() ? dynamic_cast<Handler*>(component.get()) : nullptr;
}

/// The node, or its nearest ancestor, with a handler that passes `accepts`.
template <class Handler, class Accepts>
Ref<Node> FindHandler(Ref<Node> node, Accepts accepts) {
    for (; node; node = node->Parent()) {
        for (const Ref<Component>& component : node->Components()) {
            const auto* handler = AsActive<Handler>(component);
            if (handler && accepts(*handler)) return node;
        }
    }
    return nullptr;
}

template <class Handler>
Ref<Node> FindHandler(const Ref<Node>& node) {
    return FindHandler<Handler>(node, [](const Handler&) { return true; });
}

// Walks a copy of the components, because a handler may add or remove some. Whether one is active
// is asked just before its call, so one that an earlier handler disabled is skipped. A null node
// is allowed, which lets callers pass on a search that found nothing.
template <class Handler, class... Args>
void Send(const Ref<Node>& node, void (Handler::*method)(Args&...), Args&... args) {
    if (!node) return;
    for (const Ref<Component>& component : Snapshot(node->Components())) {
        if (auto* handler = AsActive<Handler>(component)) {
            Guarded([&] { (handler->*method)(args...); });
        }
    }
}

/// Collects the nodes that a ray meets, in drawing order.
class HitWalk final : public CanvasWalk {
public:
    HitWalk(const Ray& ray, const Matrix4& canvasToWorld, std::vector<RaycastResult>& results)
        : ray_(ray), canvasToWorld_(canvasToWorld), results_(results) {}

private:
    void Visit(CanvasBehaviour& part, const DrawState& state, const Rect& rect) override {
        if (!state.blocksRaycasts || !part.CatchesTouches()) return;
        // The ray is met in the graphic's own plane and coordinates, so a turned or scaled one is
        // still tested against a plain rectangle.
        const auto local = PointOnPlane(ray_, canvasToWorld_ * state.toCanvas);
        if (!local || !rect.Contains(*local)) return;

        // The clip is in canvas coordinates, so the local point is converted before it is tested.
        const Vector3 onCanvas = MultiplyPoint(state.toCanvas, {*local, 0});
        if (!Rect::FromMinMax(state.clip.min, state.clip.max).Contains(onCanvas)) return;
        // A node's graphics follow one another in the walk, so comparing with the last hit is
        // enough to list the node once.
        if (!results_.empty() && results_.back().node == part.GetNode()) return;
        results_.push_back({part.GetNode(), MultiplyPoint(canvasToWorld_, onCanvas)});
    }

    Ray ray_;
    Matrix4 canvasToWorld_;
    std::vector<RaycastResult>& results_;
};

}  // namespace

void GraphicRaycaster::Raycast(const Vector2& screenPoint,
                               std::vector<RaycastResult>& results) const {
    const Ref<Canvas> canvas = GetComponent<Canvas>();
    if (!IsActiveAndEnabled() || !canvas || !canvas->IsActiveAndEnabled()) return;
    canvas->FitToScreen();
    const std::optional<Ray> ray = canvas->ScreenRay(screenPoint);
    if (!ray) return;
    // Gathered apart from `results`, which may already hold hits of canvases in front. The walk
    // goes from bottom to top, so the reversed copy puts the topmost first.
    ScratchVector<RaycastResult> hits;
    HitWalk(*ray, GetNode()->LocalToWorld(), hits).Run(*canvas, {.forHitTest = true});
    results.insert(results.end(), hits.rbegin(), hits.rend());
}

// `touched` is the node first hit; `pressed` and `dragged` are found from it and may be ancestors.
// They are weak because a node can be destroyed while the finger is still down.
struct EventSystem::Pointer : PointerEvent {
    Weak<Node> touched;
    Weak<Node> pressed;
    Weak<Node> dragged;
    std::vector<Weak<Node>> hovered;
};

// Systems stand in the order they were enabled, and the front one is current. They share one
// connection, so a touch isn't processed once per enabled system.
struct EventSystem::Registry {
    std::vector<EventSystem*> enabled;
    Connection processing = OnPhase(Phase::Input).Connect([] {
        if (const auto current = Current()) current->Process();
    });
};

Ref<EventSystem> EventSystem::Current() {
    const Registry* registry = Global<Registry>::Peek();
    return registry && !registry->enabled.empty() ? registry->enabled.front() : nullptr;
}

void EventSystem::OnEnable() {
    Global<Registry>::Get().enabled.push_back(this);
}

// The system leaves the registry and empties its list before any handler hears of it. Given no
// hit, Release ends presses and drags without a click.
void EventSystem::OnDisable() {
    if (Registry* registry = Global<Registry>::Peek()) std::erase(registry->enabled, this);
    for (const auto& pointer : std::exchange(pointers_, {})) Release(*pointer, nullptr);
}

void EventSystem::RaycastAll(const Vector2& screenPoint,
                             std::vector<RaycastResult>& results) const {
    results.clear();
    ScratchVector<Canvas*> canvases;
    Canvas::CollectInDrawOrder(canvases);
    for (const Canvas* canvas : canvases | std::views::reverse) {
        if (const auto raycaster = canvas->GetComponent<GraphicRaycaster>()) {
            raycaster->Raycast(screenPoint, results);
        }
    }
}

Ref<Node> EventSystem::NodeAt(const Vector2& screenPoint) const {
    ScratchVector<RaycastResult> hits;
    RaycastAll(screenPoint, hits);
    return hits.empty() ? nullptr : hits.front().node;
}

// `selected_` changes before OnDeselect is sent, so a handler that asks for the selection gets the
// new node.
void EventSystem::SetSelected(const Ref<Node>& node) {
    if (selected_ == node) return;
    Send(std::exchange(selected_, node), &SelectHandler::OnDeselect);
    Send(selected_, &SelectHandler::OnSelect);
}

void EventSystem::Process() {
    Send(selected_, &SelectHandler::OnUpdateSelected);
    for (const Touch& touch : Input::Touches()) {
        // Asked again for each touch, since a handler of the previous one may have disabled the
        // system.
        if (IsActiveAndEnabled()) Handle(touch);
    }
}

void EventSystem::Handle(const Touch& touch) {
    if (touch.phase == TouchPhase::Began) {
        pointers_.push_back(std::make_shared<Pointer>(
            PointerEvent{.pointerId = touch.fingerId, .pressPosition = touch.position}));
    }
    const auto found = std::ranges::find_if(
        pointers_, [&](const auto& pointer) { return pointer->pointerId == touch.fingerId; });
    // A touch that began before this system was enabled has no pointer, and is ignored until the
    // finger lands anew.
    if (found == pointers_.end() || touch.phase == TouchPhase::Stationary) return;

    // A handler may disable this system, which forgets its pointers.
    const std::shared_ptr<Pointer> pointer = *found;
    // Taken off the list before handlers run, so that OnDisable can't release this pointer a
    // second time.
    if (touch.IsOver()) pointers_.erase(found);
    pointer->position = touch.position;
    pointer->delta = touch.delta;

    // A canceled touch hits nothing, so Release can't make a click of it.
    const Ref<Node> hit = touch.phase == TouchPhase::Canceled ? nullptr : NodeAt(touch.position);
    Hover(*pointer, hit);
    if (touch.phase == TouchPhase::Began) return Press(*pointer, hit);
    // The last movement is delivered before the release, so a drag ends where the finger did.
    if (touch.delta != Vector2(0)) Move(*pointer);
    if (touch.IsOver()) Release(*pointer, hit);
}

void EventSystem::Press(Pointer& pointer, const Ref<Node>& hit) {
    PointerEvent& event = pointer;
    pointer.touched = hit;
    pointer.pressed = FindHandler<PressHandler>(hit);
    // A hit without a select handler selects null, which is how a tap elsewhere takes the focus
    // from a field.
    SetSelected(FindHandler<SelectHandler>(hit));
    Send(pointer.pressed, &PressHandler::OnPointerDown, event);
    for (auto node = FindHandler<DragHandler>(hit); node;
         node = FindHandler<DragHandler>(node->Parent())) {
        Send(node, &DragHandler::OnPotentialDrag, event);
    }
}

void EventSystem::Move(Pointer& pointer) {
    PointerEvent& event = pointer;
    // Measured straight from the press, not along the path. On a screen 1200 pixels wide a drag
    // may start at 20 pixels, and the tap is lost beyond 60, even if the finger comes back.
    const float travelled = glm::distance(pointer.position, pointer.pressPosition);
    if (travelled > kTapSlop * Platform::Get().screen.width) pointer.eligibleForClick = false;
    if (!pointer.dragging) {
        const float threshold = kDragThreshold * Platform::Get().screen.width;
        if (travelled < threshold) return;

        // The nearest handler that wants this drag goes before a nearer one that doesn't; if none
        // wants it, the nearest takes it.
        Ref<Node> dragged = FindHandler<DragHandler>(
            pointer.touched, [&](const DragHandler& handler) { return handler.WantsDrag(event); });
        if (!dragged) dragged = FindHandler<DragHandler>(pointer.touched);
        // A node follows one finger at a time. A second finger stays undecided and tries again on
        // its next move.
        if (!dragged || std::ranges::any_of(pointers_, [&](const auto& other) {
                return other->dragged == dragged;
            })) {
            return;
        }
        pointer.dragged = dragged;
        pointer.dragging = true;
        pointer.eligibleForClick = false;
        // A button inside a dragged list is let go here, without a click. A node that is both
        // pressed and dragged keeps its press until Release.
        if (pointer.pressed != dragged) {
            Send(std::exchange(pointer.pressed, nullptr), &PressHandler::OnPointerUp, event);
        }
        Send(dragged, &DragHandler::OnBeginDrag, event);
    }
    Send(pointer.dragged, &DragHandler::OnDrag, event);
}

void EventSystem::Release(Pointer& pointer, const Ref<Node>& hit) {
    PointerEvent& event = pointer;
    const Ref<Node> pressed = std::exchange(pointer.pressed, nullptr);
    // Compares the nodes that hold the handlers, not the hits, so lifting over another child of
    // the same button still clicks. Settled before OnPointerUp, whose handler may change the tree.
    const bool overPressed = pressed == FindHandler<PressHandler>(hit);
    Send(pressed, &PressHandler::OnPointerUp, event);
    if (overPressed && event.eligibleForClick) Send(pressed, &PressHandler::OnPointerClick, event);
    Send(std::exchange(pointer.dragged, nullptr), &DragHandler::OnEndDrag, event);
    Hover(pointer, nullptr);
}

void EventSystem::Hover(Pointer& pointer, const Ref<Node>& hit) {
    PointerEvent& event = pointer;
    // Both lists are copies: a handler told below may disable the system, whose Release runs Hover
    // on this same pointer.
    const Snapshot before(pointer.hovered);
    pointer.hovered.clear();
    for (Ref<Node> node = hit; node; node = node->Parent()) pointer.hovered.push_back(node);
    const Snapshot after(pointer.hovered);

    // Tells the nodes that are in one list but not the other. When a finger slides from one child
    // to its sibling, the first exits and the second is entered, while their shared parent hears
    // nothing.
    const auto tell = [&](const auto& nodes, const auto& except, auto method) {
        for (const Weak<Node>& node : nodes) {
            if (std::find(except.begin(), except.end(), node) == except.end()) {
                Send(node, method, event);
            }
        }
    };
    tell(before, after, &PressHandler::OnPointerExit);
    tell(after, before, &PressHandler::OnPointerEnter);
}

}  // namespace engine
