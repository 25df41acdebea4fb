#pragma once

#include "engine/render/render_context.h"
#include "engine/render/shadow_map.h"

namespace engine {

/// The still part of a camera's picture, kept from one frame to the next: its sky and the opaque
/// things that stand as they stood in the frame before, in a colour and depth target of its own.
///
/// While nothing that decides that picture changes, a frame copies it into the camera's target,
/// draws again, each inside a scissor, the still receivers where a moving caster's shadow may reach
/// them, and draws the opaque things that move over it, each once, so that the picture is that of
/// a whole frame. A moving thing that the depth test alone does not place (one that blends, or
/// writes no depth) is drawn instead in the list's order, inside a cleared region around it, with
/// everything that touches it. The camera draws the whole frame instead in a frame in which the
/// view, the target, the lighting, the shader globals, the sky, the set of still things or the
/// shadow map's still casters changed, and the kept picture is drawn again once they have held for
/// a frame, so that a moving camera pays for no picture it cannot keep.
///
/// A still thing is one that nothing but its mesh, material, place and lights decide: no skin,
/// no pose, no own scissor, no shader that reads the time and no texture that is drawn into.
class KeptPicture {
public:
    /// What the camera's frame is drawn from.
    struct Frame {
        RenderContext& context;
        const RenderTarget& target;  ///< Bound, and cleared by nobody yet.
        PropertyBlock& view;
        std::uint32_t features;
        const ShadowFrame* shadows;  ///< Null when the frame draws no shadows.
    };

    /// How the frames since the program started were drawn, for tests and measurements.
    struct Counts {
        std::int64_t whole = 0;          ///< Drawn whole, as without a kept picture.
        std::int64_t kept = 0;           ///< Made of the kept picture and the regions drawn again.
        std::int64_t built = 0;          ///< Of those, the frames that drew the kept picture anew.
        std::int64_t redrawnPixels = 0;  ///< In the regions drawn again, over all kept frames.
        /// Moving things drawn over the kept picture, each once, over all kept frames.
        std::int64_t drawnOver = 0;
    };

    /// Draws the sky and the opaque things of the camera's list into the frame's target, which it
    /// clears first. Returns false, having drawn and cleared nothing, when the camera is to draw
    /// them itself.
    static bool DrawOpaques(const Frame& frame);

    /// The texture that a camera which keeps its picture and draws to the screen draws its frame
    /// into, of the given size, held for that camera; the camera then copies its colours to the
    /// screen. The screen's buffers are stored the other way up from a texture's, so the kept
    /// colours and depths can be copied to it only through a draw of every pixel, while between
    /// two textures of one kind they are copied as they lie, which costs a small part of that.
    static Ref<RenderTexture> FrameTexture(const Camera& camera, Vector2Int size);

    /// Gives back the pictures of cameras that drew none since the last call. The pipeline calls
    /// it once a frame.
    static void ForgetUnused();

    static Counts Totals();
};

}  // namespace engine
