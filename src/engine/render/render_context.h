#pragma once

#include <limits>

#include "engine/render/draw_list.h"
#include "engine/render/render_texture.h"

namespace engine {

/// Which of a camera's items to draw, and how.
struct DrawFilter {
    int minQueue = std::numeric_limits<int>::min();  ///< Both ends are included.
    int maxQueue = std::numeric_limits<int>::max();
    LayerMask layers = LayerMask::Everything();
    PropertyId pass;  ///< If set, only the pass of this name, of the shaders that have one.
    Ref<Material> overrideMaterial;
    /// If not empty, only the entries whose flag, by their place in the camera's list, is set.
    std::span<const std::uint8_t> entries;
};

/// What a pass or an overlay draws through. Each call takes effect at once, so it sees the
/// materials and globals as they are then. It lasts only for the call that it is given to.
class RenderContext {
public:
    /// `features` are those of the lighting; `list` is null for the overlay.
    RenderContext(const RenderTarget& target, const PropertyBlock& view, const DrawList* list,
                  std::uint32_t features)
        : target_(target), view_(view), list_(list), features_(features) {}

    /// Null for the overlay.
    Camera* GetCamera() const { return list_ ? &list_->GetCamera() : nullptr; }

    /// What the camera draws, sorted; null for the overlay.
    const DrawList* List() const { return list_; }

    /// In pixels, after the render scale.
    Vector2Int TargetSize() const { return target_.viewport.Size(); }

    /// Draws the item with no culling or sorting: every pass that is not manual, or the one named.
    void Draw(const DrawItem& item, PropertyId pass = {});

    /// Draws what the camera sees, in the camera's order.
    void DrawRenderers(const DrawFilter& filter);

    /// A temporary texture with a copy of what has been drawn so far.
    Ref<RenderTexture> CopyColor();

    /// Like Blit, onto the camera's target.
    void BlitToTarget(const Ref<Texture>& source, const Ref<Material>& material = nullptr,
                      int pass = 0);

    /// Draws with the same view into `target`, which the caller binds.
    RenderContext Into(const RenderTarget& target) const {
        return {target, view_, list_, features_};
    }

    /// Clears depth and stencil.
    void ClearDepth() { target_.Clear(std::nullopt, true); }

private:
    RenderTarget target_;
    const PropertyBlock& view_;
    const DrawList* list_;
    std::uint32_t features_;
};

}  // namespace engine
