#pragma once

#include "base/connection.h"
#include "engine/canvas/text/text_layout.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

/// Text in the scene, on the xy plane of its node and read looking along +z. It keeps the mesh of
/// that node's MeshRenderer, which it adds if there is none. Lengths are in the node's units.
class Text3D final : public Component {
public:
    Text3D() { format_.size = 0.25f; }

    const std::string& GetText() const { return text_; }
    void SetText(std::string_view text);
    void SetColor(const Color& color);

    const TextFormat& Format() const { return format_; }
    void SetFormat(const TextFormat& format);
    void SetAlignment(Alignment align);

    /// The renderer's shared material. Its "_MainTex" is the glyph atlas; the shader "Text3D" shows
    /// what another would have to do with that.
    Ref<Material> FontMaterial();
    void SetFontMaterial(const Ref<Material>& material);

    /// Brings the mesh up to date now, not by the next draw.
    void ForceMeshUpdate();

    void VisitFields(FieldVisitor& visit) override;

private:
    void OnEnable() override;
    void OnDisable() override { refreshing_ = {}; }
    void OnDestroy() override;
    void Build(MeshData& data) const;

    std::string text_;
    TextFormat format_;
    Color color_ = Color::White();
    Vector2 box_;  // Centred on the node; the text is aligned, wrapped and cut in it.

    Ref<Mesh> mesh_;
    std::optional<int> builtFromAtlas_;  // Its generation; none if the mesh is out of date.
    Connection refreshing_;
};

}  // namespace engine
