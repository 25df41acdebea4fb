#pragma once

#include "engine/canvas/rect_transform.h"
#include "engine/scene/behaviour.h"

namespace engine {

/// The part of a canvas to which drawing and touches are confined, in the canvas's space.
struct Clip {
    Vector2 min{-1e6f};
    Vector2 max{1e6f};

    bool operator==(const Clip&) const = default;
};

/// What a node hands down to all that is below it.
struct DrawState {
    Matrix4 toCanvas;
    Color tint = Color::White();
    Clip clip;
    bool blocksRaycasts = true;
    bool forHitTest = false;  ///< Set when the walk looks for what is touched, and draws nothing.

    bool operator==(const DrawState&) const = default;
};

/// The base of the components of a UI node.
class CanvasBehaviour : public Behaviour {
public:
    /// That of its node, which is added if there is none.
    Ref<RectTransform> GetRectTransform() const { return RectTransform::Of(GetNode()); }

    /// Changes how its node, and all below it, is drawn. Called every frame.
    virtual void Affect(DrawState& /*state*/, const Rect& /*rect*/) const {}

    /// Whether a touch within its rectangle lands on its node.
    virtual bool CatchesTouches() const { return false; }

    /// The size that what it shows would like to have, if it has a view on that.
    virtual std::optional<float> ContentSize(RectAxis) { return std::nullopt; }

protected:
    /// Assigns a field that bears on the layout.
    template <class T>
    void ChangeLayout(T& field, const T& value) {
        if (std::exchange(field, value) != value) GetRectTransform()->MarkLayoutDirty();
    }
};

}  // namespace engine
