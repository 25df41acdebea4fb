#pragma once

#include "engine/canvas/canvas_behaviour.h"
#include "engine/canvas/pointer_event.h"
#include "engine/input/forward.h"

namespace engine {

/// Lets touches land on the canvas of its node.
class GraphicRaycaster final : public CanvasBehaviour {
public:
    /// Appends the nodes under that pixel, the topmost first.
    void Raycast(const Vector2& screenPoint, std::vector<RaycastResult>& results) const;
};

/// Turns touches into the calls of pointer_event.h, in Phase::Input. Without one, no canvas
/// responds.
class EventSystem final : public Component {
public:
    /// The one that has been enabled longest, if any.
    static Ref<EventSystem> Current();

    /// Replaces `results` by the nodes under that pixel, of all canvases, the topmost first.
    void RaycastAll(const Vector2& screenPoint, std::vector<RaycastResult>& results) const;

    /// The topmost node under that pixel, if any.
    Ref<Node> NodeAt(const Vector2& screenPoint) const;

    Ref<Node> Selected() const { return selected_ ? selected_.Lock() : nullptr; }
    void SetSelected(const Ref<Node>& node);

private:
    struct Pointer;
    struct Registry;

    void OnEnable() override;
    void OnDisable() override;

    void Process();
    void Handle(const Touch& touch);
    void Press(Pointer& pointer, const Ref<Node>& hit);
    void Move(Pointer& pointer);
    void Release(Pointer& pointer, const Ref<Node>& hit);
    static void Hover(Pointer& pointer, const Ref<Node>& hit);

    std::vector<std::shared_ptr<Pointer>> pointers_;
    Weak<Node> selected_;
};

}  // namespace engine
