/*
 * Draws a camera's items, or a single one, through a Painter, and copies what has been drawn.
 * DrawRenderers filters the sorted list, gathers the entries into batches and sends each to
 * DrawPasses, which Draw also uses for its one item. DrawPasses settles the shader features for
 * the item and picks the passes. The view block and the list are borrowed, so both must outlive
 * the context.
 */
#include "engine/render/render_context.h"

#include <GLES3/gl31.h>

#include <cstring>

#include "engine/render/batches.h"
#include "engine/render/blit.h"
#include "engine/render/gl/painter.h"
#include "engine/render/lighting.h"

namespace engine {
namespace {

// `style` is a copy, so the features and the pass number changed here do not reach the next item.
void DrawPasses(Painter& painter, const DrawItem& item, Painter::Style style, PropertyId only,
                std::span<const MatrixRows> instances) {
    if (!item.receiveShadows) {
        style.features &= ~(ShaderFeature::kShadowed | ShaderFeature::kSoftShadows);
    }
    // Any light bit besides the main one asks for the extra lights.
    if (style.lights & ~Lighting::kMainLightBit) style.features |= ShaderFeature::kExtraLights;
    for (const ShaderPass& pass : style.shader.Passes()) {
        // A named pass is drawn even if it is manual; with no name, the manual ones are left out.
        if (only ? pass.name == only : !pass.manual) painter.Draw(item, style, instances);
        // Counted for skipped passes too, so that it stays the place of the pass in the shader.
        ++style.pass;
    }
}

/// The triangles of a pass sent between two flushes, or 0 for a pass sent whole. A software
/// rasteriser starts shading only at a flush: sent in parts, a pass is shaded by its threads while
/// the main thread sends the rest. A tiled GPU would store and reload its tiles at each flush.
std::int64_t TrianglesPerPart() {
    // Asked once and kept for the process, so a GL context should be current at the first call. A
    // null name counts as hardware and gives 0.
    static const std::int64_t kTriangles = [] {
        const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        const bool software =
            renderer && (std::strstr(renderer, "llvmpipe") || std::strstr(renderer, "softpipe"));
        return software ? 15000 : 0;
    }();
    return kTriangles;
}

}  // namespace

void RenderContext::Draw(const DrawItem& item, PropertyId pass) {
    if (!item.mesh || !item.material || !item.material->shader) return;
    Painter painter(&view_);
    DrawPasses(painter, item,
               {.material = *item.material,
                .shader = *item.material->shader,
                .features = features_,
                .lights = Lighting::kMainLightBit,
                .mirrored = glm::determinant(glm::mat3(item.objectToWorld)) < 0},
               pass, {});
}

void RenderContext::DrawRenderers(const DrawFilter& filter) {
    if (!list_) return;
    const DrawList::Entry* first = list_->Entries().data();
    const auto wanted = [&](const DrawList::Entry& entry) {
        // The flag's index is the entry's distance from the start of the list, so `entry` must be
        // a reference into that list and not a copy, and `filter.entries` needs a flag for every
        // entry.
        if (!filter.entries.empty() && !filter.entries[std::size_t(&entry - first)]) return false;
        return entry.inView && entry.queue >= filter.minQueue && entry.queue <= filter.maxQueue &&
               filter.layers.Has(entry.item->layer);
    };
    Painter painter(&view_);
    const std::int64_t part = TrianglesPerPart();
    std::int64_t flushedAt = Painter::TriangleCount();
    ForEachBatch(list_->Entries(), wanted, [&](const DrawList::Entry& entry, auto instances) {
        // Checked between batches, which are never split: after a batch of 20000 triangles the
        // flush comes just before the next one.
        if (part > 0 && Painter::TriangleCount() - flushedAt >= part) {
            glFlush();
            flushedAt = Painter::TriangleCount();
        }
        Material& material =
            filter.overrideMaterial ? *filter.overrideMaterial : *entry.item->material;
        // Leaves only this batch out; the following ones are still drawn.
        if (!material.shader) return;
        DrawPasses(painter, *entry.item,
                   {.material = material,
                    .shader = *material.shader,
                    .features = features_,
                    .lights = entry.lights,
                    .mirrored = entry.mirrored},
                   filter.pass, instances);
    });
}

Ref<RenderTexture> RenderContext::CopyColor() {
    const PixelRect& area = target_.viewport;
    const TargetScope scope;

    // A target of several samples a pixel can only be copied to the very same place.
    const auto inPlace = RenderTexture::GetTemporary(area.x + area.width, area.y + area.height);
    const RenderTarget copied{inPlace->BindTarget(false).framebuffer, area};
    target_.CopyTo(copied);
    // At the origin the first copy already has the exact size. Otherwise a second copy moves the
    // area to the corner of a texture of its own size, now from a target with the samples
    // resolved.
    if (area.x == 0 && area.y == 0) return inPlace;

    const auto copy = RenderTexture::GetTemporary(area.width, area.height);
    copied.CopyTo(copy->BindTarget(false));
    return copy;
}

void RenderContext::BlitToTarget(const Ref<Texture>& source, const Ref<Material>& material,
                                 int pass) {
    detail::BlitToBoundTarget(source, material, pass, &view_);
}

}  // namespace engine
