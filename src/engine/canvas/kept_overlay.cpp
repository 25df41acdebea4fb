#include "engine/canvas/kept_overlay.h"

#include "engine/render/fingerprint.h"
#include "engine/render/quality_settings.h"

namespace engine {
namespace {

const PropertyId kPicture = "_MainTex";

KeptOverlay::Counts counts;

std::uint64_t PrintOf(Vector2Int size, std::span<const KeptOverlay::Layer> layers) {
    Fingerprint print;
    print.Add(size);
    for (const KeptOverlay::Layer& layer : layers) {
        const DrawItem& item = layer.item;
        print.Add(item.mesh->InstanceId());
        print.Add(item.mesh->Revision());
        print.Add(item.subMesh);
        print.Add(item.objectToWorld);
        print.Add(layer.box);
        const Material& material = *item.material;
        print.Add(material.InstanceId());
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

/// The layers' boxes in whole pixels within the screen, joined where they overlap, so that no pixel
/// is laid over twice.
void CoverOf(Vector2Int size, std::span<const KeptOverlay::Layer> layers,
             std::vector<PixelRect>& cover) {
    cover.clear();
    for (const KeptOverlay::Layer& layer : layers) {
        // Held to the screen before it is made whole, so that no far box overflows an int.
        const Vector2 far(size);
        const Vector2Int min(glm::floor(glm::clamp(layer.box.Min(), Vector2(0), far)));
        const Vector2Int max(glm::ceil(glm::clamp(layer.box.Max(), Vector2(0), far)));
        const PixelRect box{min.x, min.y, max.x - min.x, max.y - min.y};
        if (!box.Empty()) cover.push_back(box);
    }
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t a = 0; a < cover.size() && !joined; ++a) {
            for (std::size_t b = a + 1; b < cover.size() && !joined; ++b) {
                if (cover[a].Intersection(cover[b]).Empty()) continue;
                cover[a] = cover[a].Union(cover[b]);
                cover.erase(cover.begin() + std::ptrdiff_t(b));
                joined = true;
            }
        }
    }
}

void AddQuad(MeshData& data, const PixelRect& box) {
    const auto first = static_cast<std::uint32_t>(data.positions.size());
    const Vector2 min(box.x, box.y);
    const Vector2 max(box.x + box.width, box.y + box.height);
    for (const Vector2& corner : {min, Vector2(min.x, max.y), max, Vector2(max.x, min.y)}) {
        data.positions.emplace_back(corner, 0);
    }
    data.AddQuadIndices(first);
}

}  // namespace

void KeptOverlay::Draw(RenderContext& context, std::span<const Layer> layers) {
    const bool keep = QualitySettings::Get().Pipeline().keepStillPicture;
    if (layers.empty() || !keep) Forget();
    if (layers.empty()) return;

    const std::uint64_t print = PrintOf(context.TargetSize(), layers);
    framesHeld_ = print == print_ ? std::min(framesHeld_ + 1, kFramesHeld) : 0;
    print_ = print;
    if (framesHeld_ == 0) held_ = false;
    if (!keep || framesHeld_ < kFramesHeld) {
        for (const Layer& layer : layers) context.Draw(layer.item);
        ++counts.drawn;
        return;
    }
    if (!held_) Build(context, layers);
    if (covers_) {
        context.Draw({.mesh = cover_, .material = material_, .objectToWorld = Matrix4(1)});
    }
    ++counts.kept;
}

void KeptOverlay::Build(RenderContext& context, std::span<const Layer> layers) {
    const Vector2Int size = context.TargetSize();
    if (!texture_ || texture_->Size() != size) {
        texture_ = New<RenderTexture>(RenderTextureDescriptor{size.x, size.y});
        // Each pixel is laid over the one that it was drawn for, as it is.
        texture_->filterMode = FilterMode::Point;
    }
    {
        const TargetScope scope;
        const RenderTarget target = texture_->BindTarget(true, true);
        target.Clear(Color(0, 0, 0, 0), true);
        RenderContext inside = context.Into(target);
        for (const Layer& layer : layers) inside.Draw(layer.item);
    }

    static std::vector<PixelRect> cover;
    CoverOf(size, layers, cover);
    covers_ = !cover.empty();
    if (!cover_) cover_ = New<Mesh>();
    cover_->Edit([&](MeshData& data) {
        data.Clear();
        for (const PixelRect& box : cover) AddQuad(data, box);
    });
    if (!material_) material_ = New<Material>(Shader::Find("KeptOverlay"));
    material_->SetTexture(kPicture, texture_);
    held_ = true;
    ++counts.built;
}

void KeptOverlay::Forget() {
    held_ = false;
    texture_ = nullptr;
}

KeptOverlay::Counts KeptOverlay::Totals() {
    return counts;
}

}  // namespace engine
