#pragma once

#include <span>

#include "engine/render/render_context.h"

namespace engine {

/// What the overlay canvases draw, kept from one frame to the next in a texture of the screen's
/// size while none of it changes, and laid over the screen in one draw instead of drawn again.
///
/// Each batch of a canvas lays premultiplied colours over what lies under it, and such layers may
/// be joined first and laid over it after: the kept texture holds them over transparent black, so
/// that laying it over the screen gives the picture that drawing them there would. A dimming panel
/// over the whole screen and a dialog's soft shadow under its body, each a screen of shaded pixels
/// a frame, then cost one read of a texel a pixel, and only within the boxes that they cover.
/// Where little lies over anything else, the layers are drawn over the screen as they are.
///
/// A frame in which something that they draw changed (a mesh, a material, a texture that they
/// read, their place, the order or the screen's size) draws them over the screen as ever, and so
/// do the frames after it until they have held for `kFramesHeld` frames; then the texture is drawn
/// anew. `PipelineSettings::keepStillPicture` switches it.
class KeptOverlay {
public:
    /// Drawing the layers into the texture and laying it over costs more than drawing them, which
    /// a panel that rests only for a moment between two moves would not get back. So too a start
    /// meets the program that lays the texture over only once a panel has rested, and not in the
    /// frames of its load, in which the driver generates the canvases' own.
    static constexpr int kFramesHeld = 10;

    /// Laying the texture over costs about what drawing one layer of canvas over the same pixels
    /// does, so the layers are kept only where they cover their boxes this many times over: a
    /// panel over a dimmed screen, not a bar of a few buttons.
    static constexpr float kLayersWorthKeeping = 1.5f;

    /// How the frames since the program started were drawn, for tests and measurements.
    struct Counts {
        std::int64_t drawn = 0;  ///< Whose layers were drawn over the screen, as without it.
        std::int64_t kept = 0;   ///< Laid over the screen from the kept texture.
        std::int64_t built = 0;  ///< Of those, the frames that drew the texture anew.
    };

    /// Draws the items, the overlay canvases' batches in their order, over the bound target of
    /// `context`, the whole screen. `boxes` are in its pixels, and what the items draw lies in
    /// them.
    void Draw(RenderContext& context, std::span<const DrawItem> items, std::span<const Rect> boxes);

    /// Gives back the texture, as when nothing is drawn over the screen.
    void Forget();

    static Counts Totals();

private:
    void Build(RenderContext& context, std::span<const DrawItem> items,
               std::span<const PixelRect> cover);

    std::uint64_t print_ = 0;
    int framesHeld_ = 0;  ///< Frames since the print last changed, up to kFramesHeld.
    bool held_ =
        false;  ///< Whether the layers of that print have been weighed, and if worth it drawn.
    bool worth_ = false;  ///< Whether they cover their boxes kLayersWorthKeeping times over.
    Ref<RenderTexture> texture_;
    Ref<Mesh> cover_;  ///< The texture's quads over the screen.
    Ref<Material> material_;
};

}  // namespace engine
