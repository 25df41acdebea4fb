/*
 * Turns a text into a mesh with one textured quad for each glyph that is not blank, and shows it
 * through the node's MeshRenderer. The setters for text, colour, format and alignment clear
 * builtFromAtlas_ if the value differs, and leave the rebuilding to ForceMeshUpdate. That runs on
 * enabling and in the Layout phase, and returns at once while the mark equals the atlas's
 * generation. Build shapes and arranges the text, has the atlas prepare the glyphs, and then
 * writes their corners.
 */
#include "engine/canvas/text_3d.h"

#include "engine/canvas/text/glyph_atlas.h"
#include "engine/scene/frame.h"

namespace engine {

REGISTER_TYPE(Text3D);

void Text3D::SetText(std::string_view text) {
    if (text_ != text) builtFromAtlas_.reset();
    text_ = text;
}

void Text3D::SetColor(const Color& color) {
    if (std::exchange(color_, color) != color) builtFromAtlas_.reset();
}

void Text3D::SetFormat(const TextFormat& format) {
    if (std::exchange(format_, format) != format) builtFromAtlas_.reset();
}

void Text3D::SetAlignment(Alignment align) {
    if (std::exchange(format_.align, align) != align) builtFromAtlas_.reset();
}

Ref<Material> Text3D::FontMaterial() {
    const Ref<Material> material = GetNode()->GetOrAddComponent<MeshRenderer>()->SharedMaterial();
    SetFontMaterial(material ? material : New<Material>(Shader::Find("Text3D")));
    return GetComponent<MeshRenderer>()->SharedMaterial();
}

void Text3D::SetFontMaterial(const Ref<Material>& material) {
    material->SetTexture("_MainTex", GlyphAtlas::Get().GetTexture());
    GetNode()->GetOrAddComponent<MeshRenderer>()->SetSharedMaterial(material);
}

void Text3D::ForceMeshUpdate() {
    const int generation = GlyphAtlas::Get().Generation();
    // The generation is stored as it was before Build, which calls Prepare. Should that move the
    // atlas on, the next call sees a difference and builds again.
    if (std::exchange(builtFromAtlas_, generation) == generation) return;
    if (!mesh_) {
        mesh_ = New<Mesh>();
        // Adds the renderer if there is none, so the next line can count on finding it.
        FontMaterial();
        GetComponent<MeshRenderer>()->mesh = mesh_;
    }
    mesh_->Edit([this](MeshData& data) { Build(data); });
}

void Text3D::VisitFields(FieldVisitor& visit) {
    format_.VisitFields(visit);
    visit("text", text_);
    visit("color", color_);
    visit("box", box_);
}

void Text3D::OnEnable() {
    refreshing_ = OnPhase(Phase::Layout).Connect({this, &Text3D::ForceMeshUpdate});
    ForceMeshUpdate();
}

void Text3D::OnDestroy() {
    if (mesh_) mesh_->DestroyNow();
}

void Text3D::Build(MeshData& data) const {
    data.Clear();
    GlyphAtlas& atlas = GlyphAtlas::Get();
    TextLayout layout;
    layout.Shape(text_, format_, atlas.Fonts());
    const auto glyphs = layout.Arrange(Rect::FromMinMax(-box_ / 2.0f, box_ / 2.0f));
    atlas.Prepare(glyphs);
    for (const PlacedGlyph& placed : glyphs) {
        const AtlasGlyph& glyph = atlas.GlyphOf(placed.font, placed.id);
        if (glyph.IsBlank()) continue;
        const TextStyle& style = *placed.style;
        // A coloured glyph keeps its own colours: white leaves them alone, and the text gives only
        // its alpha.
        const Color color =
            glyph.colored ? Color::White().WithAlpha(color_.a) : style.ColorOver(color_);
        const auto first = static_cast<std::uint32_t>(data.positions.size());
        for (const GlyphCorner& corner : glyph.Corners(placed.pen, style.size, style.Slant())) {
            data.positions.emplace_back(corner.position, 0);
            data.normals.push_back(-kForward);
            data.uvs.push_back(corner.uv);
            data.uvs2.emplace_back(0.5f - style.Thickening() / glyph.fieldRange, glyph.colored);
            data.colors.push_back(Color32::From(color));
        }
        data.AddQuadIndices(first);
    }
}

}  // namespace engine
