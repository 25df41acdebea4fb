#include "engine/canvas/canvas_batches.h"

#include "base/snapshot.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/canvas_walk.h"
#include "engine/render/render_texture.h"

namespace engine {
namespace {

const PropertyId kPicture = "_MainTex";
const PropertyId kGlyphs = "_Glyphs";

/// How far outside its rectangle a graphic may draw, and still be shown in a mask.
constexpr float kReach = 64;

/// The stroke and the blur of a vertex, whose signs also tell Canvas.shader of its ink.
Vector2 PackInk(const CanvasVertex& vertex, bool premultiplied) {
    switch (vertex.ink) {
        case Ink::Flat: return {vertex.stroke, std::max(vertex.blur, 0.0f)};
        case Ink::Field: return {-vertex.stroke, std::max(vertex.blur, 0.0f)};
        case Ink::Picture: return {vertex.stroke, premultiplied ? -2 : -1};
        case Ink::Emoji: break;
    }
    return {0, -3};
}

void Append(MeshData& data, const CanvasMesh& mesh, const DrawState& state) {
    const auto first = static_cast<std::uint32_t>(data.positions.size());
    for (const std::uint32_t index : mesh.Indices()) data.indices.push_back(first + index);
    const bool premultiplied = mesh.Picture().As<RenderTexture>() != nullptr;
    for (const CanvasVertex& vertex : mesh.Vertices()) {
        data.positions.push_back(MultiplyPoint(state.toCanvas, {vertex.position, 0}));
        data.normals.emplace_back(vertex.radius, PackInk(vertex, premultiplied));
        data.tangents.emplace_back(state.clip.min, state.clip.max);
        data.uvs.push_back(vertex.uv);
        data.uvs2.push_back(vertex.corner);
        data.colors.push_back(Color32::From(vertex.color * state.tint));
    }
}

}  // namespace

class CanvasBatches::Collector final : public CanvasWalk {
public:
    ScratchVector<Entry> entries;

private:
    void Visit(CanvasBehaviour& part, const DrawState& state, const Rect& rect) override {
        if (state.tint.a <= 0 || !part.Type().IsA(TypeOf<Graphic>())) return;
        auto& graphic = static_cast<Graphic&>(part);
        const Rect bounds = BoundsOf(rect, state.toCanvas);
        if (glm::any(glm::greaterThan(bounds.Min() - kReach, state.clip.max)) ||
            glm::any(glm::lessThan(bounds.Max() + kReach, state.clip.min))) {
            return;
        }
        const CanvasMesh& mesh = graphic.MeshFor(rect);
        const bool pictureGone = mesh.Picture().get() && !mesh.Picture();
        if (mesh.Indices().empty() || pictureGone) return;
        entries.push_back({&mesh, graphic.MeshVersion(), state});
        entries.back().state.tint = state.tint * graphic.tint;
    }
};

void CanvasBatches::Refresh(const Canvas& canvas) {
    Collector collector;
    collector.Run(canvas);
    if (entries_ == collector.entries) return;
    entries_ = collector.entries;
    ++rebuilds_;
    if (!mesh_) mesh_ = New<Mesh>();
    mesh_->Edit([this](MeshData& data) { Build(data); });
}

void CanvasBatches::Build(MeshData& data) {
    data.Clear();
    ScratchVector<Ref<Texture>> pictures;
    for (const Entry& entry : entries_) {
        const Ref<Texture>& picture = entry.mesh->Picture();
        if (pictures.empty() || (picture && pictures.back() && pictures.back() != picture)) {
            pictures.emplace_back();
            data.subMeshes.push_back({static_cast<std::uint32_t>(data.indices.size())});
        }
        if (picture) pictures.back() = picture;
        data.subMeshes.back().indexCount += entry.mesh->Indices().size();
        Append(data, *entry.mesh, entry.state);
    }

    materials_.resize(pictures.size());
    for (std::size_t batch = 0; batch < pictures.size(); ++batch) {
        Ref<Material>& material = materials_[batch];
        if (!material) material = New<Material>(Shader::Find("Canvas"));
        material->SetTexture(kPicture, pictures[batch]);
        material->SetTexture(kGlyphs, GlyphAtlas::Get().GetTexture());
    }
}

DrawItem CanvasBatches::ItemOf(int batch) const {
    return {.mesh = mesh_, .subMesh = batch, .material = At(materials_, batch)};
}

}  // namespace engine
