#include "engine/canvas/canvas_batches.h"

#include "base/snapshot.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/canvas_walk.h"
#include "engine/render/render_texture.h"

namespace engine {
namespace {

const PropertyId kPicture = "_MainTex";
const PropertyId kGlyphs = "_Glyphs";
const PropertyId kZTest = "_ZTest";

/// How far outside its rectangle a graphic may draw, and still be shown in a mask.
constexpr float kReach = 64;

/// A graphic at least this large, in the canvas's units squared (200 x 200, about a fourteenth
/// of a phone's screen), is worth a draw of its own to spare its pixels a texture read.
constexpr float kLargeArea = 200 * 200;

/// The textures that a batch's shader reads for its inks.
struct Reads {
    bool picture = false;
    bool glyphs = false;

    bool operator==(const Reads&) const = default;
    bool Within(const Reads& other) const {
        return (!picture || other.picture) && (!glyphs || other.glyphs);
    }
};

Reads ReadsOf(const CanvasMesh& mesh) {
    Reads reads;
    for (const CanvasVertex& vertex : mesh.Vertices()) {
        reads.picture |= vertex.ink == Ink::Picture;
        reads.glyphs |= vertex.ink == Ink::Field || vertex.ink == Ink::Emoji;
    }
    return reads;
}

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

/// The box of a graphic's vertices within its clip; empty if none show.
Rect BoxOf(std::span<const Vector3> positions, const Clip& clip) {
    if (positions.empty()) return {};
    Vector2 min(positions.front()), max(positions.front());
    for (const Vector3& position : positions) {
        min = glm::min(min, Vector2(position));
        max = glm::max(max, Vector2(position));
    }
    min = glm::max(min, clip.min);
    max = glm::max(glm::min(max, clip.max), min);
    return Rect::FromMinMax(min, max);
}

/// The part as a graphic if it shows, with its bounds in the canvas's space; else null.
Graphic* Shown(CanvasBehaviour& part, const DrawState& state, const Rect& rect, Rect& bounds) {
    if (state.tint.a <= 0 || !part.Type().IsA(TypeOf<Graphic>())) return nullptr;
    bounds = BoundsOf(rect, state.toCanvas);
    if (glm::any(glm::greaterThan(bounds.Min() - kReach, state.clip.max)) ||
        glm::any(glm::lessThan(bounds.Max() + kReach, state.clip.min))) {
        return nullptr;
    }
    return static_cast<Graphic*>(&part);
}

}  // namespace

class CanvasBatches::Collector final : public CanvasWalk {
public:
    ScratchVector<Entry> entries;

private:
    void Visit(CanvasBehaviour& part, const DrawState& state, const Rect& rect) override {
        Rect bounds;
        Graphic* const visible = Shown(part, state, rect, bounds);
        if (!visible) return;
        Graphic& graphic = *visible;
        const CanvasMesh& mesh = graphic.MeshFor(rect);
        const bool pictureGone = mesh.Picture().get() && !mesh.Picture();
        if (mesh.Indices().empty() || pictureGone) return;
        const Vector2 shown = glm::max(
            glm::min(bounds.Max(), state.clip.max) - glm::max(bounds.Min(), state.clip.min), 0.0f);
        entries.push_back({&mesh, graphic.MeshVersion(), state, shown.x * shown.y});
        entries.back().state.tint = state.tint * graphic.tint;
    }
};

class CanvasBatches::GlyphGatherer final : public CanvasWalk {
public:
    explicit GlyphGatherer(AtlasWants& wants) : wants_(wants) {}

private:
    void Visit(CanvasBehaviour& part, const DrawState& state, const Rect& rect) override {
        Rect bounds;
        if (Graphic* const shown = Shown(part, state, rect, bounds)) {
            shown->GatherGlyphs(rect, wants_);
        }
    }

    AtlasWants& wants_;
};

void CanvasBatches::GatherGlyphs(const Canvas& canvas, AtlasWants& wants) {
    GlyphGatherer(wants).Run(canvas);
}

void CanvasBatches::Refresh(const Canvas& canvas) {
    Collector collector;
    collector.Run(canvas);
    if (entries_ != collector.entries) {
        entries_ = collector.entries;
        ++rebuilds_;
        if (!mesh_) mesh_ = New<Mesh>();
        mesh_->Edit([this](MeshData& data) { Build(data); });
    }
    // Whether rebuilt or not, every batch tests depth as the canvas says now.
    const auto test = canvas.depthTest ? CompareFunction::LessEqual : CompareFunction::Always;
    for (const Ref<Material>& material : materials_) {
        material->SetFloat(kZTest, static_cast<float>(test));
    }
}

void CanvasBatches::Build(MeshData& data) {
    data.Clear();
    boxes_.clear();
    // A batch holding a large graphic keeps to the reads it has; one of small graphics takes on
    // what the next one reads, as a draw costs more than the reads over their few pixels.
    struct Batch {
        Ref<Texture> picture;
        Reads reads;
        bool large = false;
    };
    ScratchVector<Batch> batches;
    for (const Entry& entry : entries_) {
        const Ref<Texture>& picture = entry.mesh->Picture();
        const Reads reads = ReadsOf(*entry.mesh);
        const bool large = entry.area >= kLargeArea;
        const bool apart =
            !batches.empty() &&
            ((picture && batches.back().picture && batches.back().picture != picture) ||
             (large && reads != batches.back().reads) ||
             (batches.back().large && !reads.Within(batches.back().reads)));
        if (batches.empty() || apart) {
            batches.emplace_back();
            data.subMeshes.push_back({static_cast<std::uint32_t>(data.indices.size())});
        }
        Batch& batch = batches.back();
        if (picture) batch.picture = picture;
        batch.reads.picture |= reads.picture;
        batch.reads.glyphs |= reads.glyphs;
        batch.large |= large;
        data.subMeshes.back().indexCount += entry.mesh->Indices().size();
        const std::size_t first = data.positions.size();
        Append(data, *entry.mesh, entry.state);
        boxes_.push_back(BoxOf(std::span(data.positions).subspan(first), entry.state.clip));
    }

    materials_.resize(batches.size());
    for (std::size_t index = 0; index < batches.size(); ++index) {
        Ref<Material>& material = materials_[index];
        if (!material) material = New<Material>(Shader::Find("Canvas"));
        // Without a texture its keyword is off, and the shader leaves out the read.
        material->SetTexture(kPicture, batches[index].picture);
        material->SetTexture(
            kGlyphs, batches[index].reads.glyphs ? GlyphAtlas::Get().GetTexture() : nullptr);
    }
}

DrawItem CanvasBatches::ItemOf(int batch) const {
    return {.mesh = mesh_, .subMesh = batch, .material = At(materials_, batch)};
}

}  // namespace engine
