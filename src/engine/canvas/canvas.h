#pragma once

#include "engine/canvas/canvas_batches.h"
#include "engine/canvas/canvas_behaviour.h"
#include "engine/render/camera.h"

namespace engine {

/// Overlay is drawn over all cameras, and its world positions are screen pixels. Camera fills the
/// view of its camera at the plane distance, and is sorted against the scene; with no camera it is
/// an overlay. World lies wherever its node does.
BOOST_DEFINE_ENUM_CLASS(RenderMode, Overlay, Camera, World)

/// Draws the graphics on and below its node, parents before children and siblings in order. Unless
/// it is in the world, it also places and sizes that node. A canvas below another is only a part of
/// that one, which it hides by being disabled.
class Canvas final : public CanvasBehaviour {
public:
    RenderMode renderMode = RenderMode::Overlay;
    float planeDistance = 10;
    int sortingOrder = 0;  ///< Higher is drawn later, and touched first.

    /// Its width in its own units, whatever the screen's; 0 to have a unit for each pixel.
    float referenceWidth = 750;

    /// Whether what it draws hides behind nearer things of the scene. A Camera canvas that veils
    /// the whole view, whatever stands in front of its plane, turns it off; what is to show over
    /// such a veil then draws in a later queue.
    bool depthTest = true;

    /// The camera that it fills, or for a world canvas the one through which it is touched; that is
    /// the main one if there is none.
    Ref<Camera> WorldCamera() const;
    void SetWorldCamera(const Ref<Camera>& camera);

    /// Pixels for each of its units; 1 in the world.
    float ScaleFactor() const;

    /// The outermost canvas on or above the node, if any.
    static Ref<Canvas> RootOf(const Ref<Node>& node);

    /// The enabled outermost canvases: those of cameras from far to near, then the overlays.
    static void CollectInDrawOrder(std::vector<Canvas*>& canvases);

    /// Where a pixel lies on the plane of a node of some canvas, in that node's space.
    static std::optional<Vector2> ScreenToLocal(const Ref<Node>& node, const Vector2& screenPoint);

    /// Nothing for a world canvas that has no camera.
    std::optional<Ray> ScreenRay(const Vector2& screenPoint) const;
    std::optional<Vector2> WorldToScreen(const Vector3& world) const;

    /// Follows a change of the screen, the camera or the fields above at once, not by the next
    /// draw.
    void FitToScreen();

    const CanvasBatches& Batches() const { return batches_; }

    FIELDS(renderMode, planeDistance, sortingOrder, referenceWidth, depthTest, worldCamera_)

private:
    struct Driver;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { batches_ = {}; }

    // Before the tips on it follow their targets, which they do in the space of the world.
    void LateUpdate() override { FitToScreen(); }

    bool IsOverlay() const;
    Vector2 ScreenSize() const;
    Ref<Camera> EventCamera() const;

    Weak<Camera> worldCamera_;
    CanvasBatches batches_;
};

}  // namespace engine
