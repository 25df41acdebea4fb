#pragma once

#include "engine/canvas/button.h"

namespace diorama {

/// A button that ignores a press that comes too soon after the last one it accepted.
class ExtendButton final : public engine::Button {
public:
    float ForbidTime = 0.5f;  ///< Seconds of game time.

    void OnPointerDown(engine::PointerEvent& event) override;
    void OnPointerClick(engine::PointerEvent& event) override;

    FIELDS((Button), ForbidTime)

private:
    float preTime_ = 0;
    bool validClick_ = false;
};

/// Relays the pointer events of its node, each with that node.
class EventTriggerListener final : public engine::Component,
                                   public engine::PressHandler,
                                   public engine::DragHandler,
                                   public engine::SelectHandler {
public:
    using VoidDelegate = Event<const Ref<engine::Node>&>;
    using VectorDelegate = Event<const Ref<engine::Node>&, Vector2>;

    /// The node's, which is added if there is none.
    static Ref<EventTriggerListener> Get(const Ref<engine::Node>& node);

    VoidDelegate onClick, onDown, onEnter, onExit, onUp, onSelect, onUpdateSelect;
    VectorDelegate onDrag;  ///< With the finger's place on the screen.

    void OnPointerClick(engine::PointerEvent&) override { onClick(GetNode()); }
    void OnPointerDown(engine::PointerEvent&) override { onDown(GetNode()); }
    void OnPointerEnter(engine::PointerEvent&) override { onEnter(GetNode()); }
    void OnPointerExit(engine::PointerEvent&) override { onExit(GetNode()); }
    void OnPointerUp(engine::PointerEvent&) override { onUp(GetNode()); }
    void OnSelect() override { onSelect(GetNode()); }
    void OnUpdateSelected() override { onUpdateSelect(GetNode()); }
    void OnDrag(engine::PointerEvent& event) override { onDrag(GetNode(), event.position); }

private:
    void OnDestroy() override;
};

/// Tells clicks, long presses and double clicks apart. All are reported on release, so a double tap
/// is two clicks and then a double click.
class CustomButton final : public engine::CanvasBehaviour {
public:
    Action<> onClick, onLongPress, onDoubleClick;
    Action<const Ref<engine::Node>&> onPointEnter, onClickDown, onClickUp, onPointExit;

    float doubleClickCd = 0.2f;  ///< Two releases fewer seconds apart are a double click.
    float pressCd = 0.5f;        ///< The seconds of the shortest long press.

    bool IsPress() const { return isPress_; }
    bool CatchesTouches() const override { return true; }

    FIELDS(doubleClickCd, pressCd)

private:
    void Start() override;
    void Update() override;
    void OnDestroy() override { onClick = onLongPress = onDoubleClick = nullptr; }

    void Press(const Ref<engine::Node>& node);
    void Lift(const Ref<engine::Node>& node);

    bool isPress_ = false;
    float pressInterval_ = 0;
    std::optional<float> doubleClickInterval_;  // Since a release that a second one may yet follow.
};

}  // namespace diorama
