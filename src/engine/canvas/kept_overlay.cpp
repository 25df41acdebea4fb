/*
 * Draws an overlay's items, and once they have stayed the same for long enough, lays one kept
 * texture over the screen instead. Draw takes a fingerprint of everything it was given and counts
 * the frames in which that repeats. When the count is full, it decides once whether the layers
 * overlap enough to be worth keeping, and if so Build renders them into a texture and makes a mesh
 * of the pixels they cover. A changed fingerprint returns to drawing the items in that same frame.
 */
#include "engine/canvas/kept_overlay.h"

#include "engine/render/fingerprint.h"
#include "engine/render/quality_settings.h"

namespace engine {
namespace {

const PropertyId kPicture = "_MainTex";

// Shared by all overlays, so Totals sums over them.
KeptOverlay::Counts counts;

// Takes identities and revisions in place of contents, so an edit of a mesh or texture in place
// shows too. Whatever else comes to affect the picture must be added here, or a kept texture would
// outlive the change.
std::uint64_t PrintOf(Vector2Int size, std::span<const DrawItem> items,
                      std::span<const Rect> boxes) {
    Fingerprint print;
    print.Add(size);
    for (const Rect& box : boxes) print.Add(box);
    for (const DrawItem& item : items) {
        print.Add(item.mesh->InstanceId());
        print.Add(item.mesh->Revision());
        print.Add(item.subMesh);
        print.Add(item.objectToWorld);
        const Material& material = *item.material;
        print.Add(material.InstanceId());
        // Added beside the material's identity, because the same material can be given another
        // shader.
        print.Add(material.shader->InstanceId());
        const PropertyBlock* const blocks[] = {&material.properties, item.properties};
        for (const PropertyBlock* block : blocks) {
            if (!block) continue;
            for (const PropertyBlock::Value& value : block->Values()) {
                print.Add(value.id);
                print.Add(value.vector);
                for (const float number : value.array) print.Add(number);
                if (!value.texture) continue;
                print.Add(value.texture->InstanceId());
                print.Add(value.texture->Revision());
            }
        }
    }
    return print.Value();
}

/// Joins the boxes, in whole pixels within the screen, where they overlap, so that no pixel is laid
/// over twice; and gives the pixels that they cover each, summed.
std::int64_t CoverOf(Vector2Int size, std::span<const Rect> boxes, std::vector<PixelRect>& cover) {
    cover.clear();
    std::int64_t covered = 0;
    for (const Rect& box : boxes) {
        // Held to the screen before it is made whole, so that no far box overflows an int.
        const Vector2 far(size);
        const Vector2Int min(glm::floor(glm::clamp(box.Min(), Vector2(0), far)));
        const Vector2Int max(glm::ceil(glm::clamp(box.Max(), Vector2(0), far)));
        PixelRect pixels{min.x, min.y, max.x - min.x, max.y - min.y};
        if (pixels.Empty()) continue;
        // Summed before the boxes are joined, so shared pixels count once per box. Two equal boxes
        // of 100 by 100 give 20000 here and a cover of 10000, which makes two layers on average.
        covered += std::int64_t(pixels.width) * pixels.height;
        JoinInto(cover, pixels, [](const PixelRect& kept, const PixelRect& added) {
            return !kept.Intersection(added).Empty();
        });
    }
    return covered;
}

void AddQuad(MeshData& data, const PixelRect& box) {
    // Read before the corners are added, as it is the index of the first of them.
    const auto first = static_cast<std::uint32_t>(data.positions.size());
    const Vector2 min(box.x, box.y);
    const Vector2 max(box.x + box.width, box.y + box.height);
    for (const Vector2& corner : {min, Vector2(min.x, max.y), max, Vector2(max.x, min.y)}) {
        data.positions.emplace_back(corner, 0);
    }
    data.AddQuadIndices(first);
}

}  // namespace

void KeptOverlay::Draw(RenderContext& context, std::span<const DrawItem> items,
                       std::span<const Rect> boxes) {
    const bool keep = QualitySettings::Get().Pipeline().keepStillPicture;
    // Also drops the texture when keeping is switched off. Without items the fingerprint is left
    // alone, so the same items can be kept again as soon as they return.
    if (items.empty() || !keep) Forget();
    if (items.empty()) return;

    const Vector2Int size = context.TargetSize();
    const std::uint64_t print = PrintOf(size, items, boxes);
    // A new fingerprint starts at 0 and each repeat adds one, held at the limit so that the count
    // can't overflow.
    framesHeld_ = print == print_ ? std::min(framesHeld_ + 1, kFramesHeld) : 0;
    print_ = print;
    if (framesHeld_ == 0) held_ = false;
    if (keep && framesHeld_ == kFramesHeld && !held_) {
        static std::vector<PixelRect> cover;
        const std::int64_t covered = CoverOf(size, boxes, cover);
        std::int64_t area = 0;
        for (const PixelRect& box : cover) area += std::int64_t(box.width) * box.height;
        worth_ = area > 0 && float(covered) >= kLayersWorthKeeping * float(area);
        if (worth_) Build(context, items, cover);
        // Set even if the picture isn't worth keeping, so that the cover is worked out once per
        // still picture and not in every frame.
        held_ = true;
    }
    if (!keep || framesHeld_ < kFramesHeld || !worth_) {
        for (const DrawItem& item : items) context.Draw(item);
        ++counts.drawn;
        return;
    }
    // The mesh is already in screen pixels, hence the identity matrix.
    context.Draw({.mesh = cover_, .material = material_, .objectToWorld = Matrix4(1)});
    ++counts.kept;
}

void KeptOverlay::Build(RenderContext& context, std::span<const DrawItem> items,
                        std::span<const PixelRect> cover) {
    const Vector2Int size = context.TargetSize();
    // Reused while the size stays the same; Forget also leads here, by dropping it.
    if (!texture_ || texture_->Size() != size) {
        texture_ = New<RenderTexture>(RenderTextureDescriptor{size.x, size.y});
        // Each pixel is laid over the one that it was drawn for, as it is.
        texture_->filterMode = FilterMode::Point;
    }
    {
        const TargetScope scope;
        const RenderTarget target = texture_->BindTarget(true, true);
        // Pixels that no item touches must stay transparent, since the joined boxes can include
        // some.
        target.Clear(Color(0, 0, 0, 0), true);
        RenderContext inside = context.Into(target);
        for (const DrawItem& item : items) inside.Draw(item);
    }
    if (!cover_) cover_ = New<Mesh>();
    cover_->Edit([&](MeshData& data) {
        data.Clear();
        for (const PixelRect& box : cover) AddQuad(data, box);
    });
    if (!material_) material_ = New<Material>(Shader::Find("KeptOverlay"));
    // Set on each build, because the texture may be new while the material is kept.
    material_->SetTexture(kPicture, texture_);
    ++counts.built;
}

// `held_` has to fall with the texture, or Draw would take the picture as built and not make it
// again. The mesh and the material stay for the next build.
void KeptOverlay::Forget() {
    held_ = false;
    texture_ = nullptr;
}

KeptOverlay::Counts KeptOverlay::Totals() {
    return counts;
}

}  // namespace engine
