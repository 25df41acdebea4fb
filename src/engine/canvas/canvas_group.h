#pragma once

#include "engine/canvas/canvas_behaviour.h"

namespace engine {

/// Fades its node and all below it, and can switch off their response to touches.
class CanvasGroup final : public CanvasBehaviour {
public:
    /// Whether every group on and above the node is interactable.
    static bool AllowsInteraction(Ref<Node> node);

    float alpha = 1;
    bool interactable = true;    ///< If not, controls ignore touches but still stop them.
    bool blocksRaycasts = true;  ///< If not, touches pass through.

    void Affect(DrawState& state, const Rect&) const override;

    FIELDS(alpha, interactable, blocksRaycasts)
};

/// Confines the nodes below it to its rectangle, for drawing and for touches. The clip stays along
/// the axes of the canvas, however the node is rotated.
class RectMask final : public CanvasBehaviour {
public:
    void Confine(DrawState& state, const Rect& rect) const;
};

/// The smallest rectangle along the axes that holds `rect` after `affine`.
Rect BoundsOf(const Rect& rect, const Matrix4& affine);

}  // namespace engine
