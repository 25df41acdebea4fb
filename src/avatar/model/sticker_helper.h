#pragma once

#include <array>

#include "engine/render/render_texture.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace diorama {

struct StickerMakeupTex {
    Ref<engine::Texture> texture;
    Color color = Color::White();
};

/// One sticker, as the head sees it. Its rectangle is measured from the top left of the face's
/// texture.
struct StickerConfig final : Object {
    int layerIndex = 0;
    Vector2 startUV;
    Vector2 endUV;
    StickerMakeupTex baseTex;
    StickerMakeupTex msoTex;  ///< Carried, but not painted.
    StickerMakeupTex bumpTex;
};

/// Paints stickers over the face's colour and normal maps, all layers of a map in one blit. A map
/// gets a target only when a sticker first needs one.
class StickerHelper {
public:
    static constexpr int kBlendSlots = 5;

    StickerHelper();

    void Init(const Ref<engine::SkinnedMeshRenderer>& headSkin);

    /// Queues a sticker in a slot from 0 to 4, in place of the one that is there. Higher slots are
    /// painted over lower ones. A rectangle with no area draws nothing.
    void FeatureSwitchMakeupPS(int index, const StickerConfig& sticker);
    void ClearBlendDatas();

    /// Paints what is queued. The dress-up page gets larger targets, and has its stickers even
    /// where the quality settings turn them off.
    void Update(bool isInDressupWork);

    /// Puts the face's own textures back, and frees the targets.
    void RestoreHead();

    /// Takes the face's present colour map as the one to paint over.
    void ReBindOriginBase();

    /// Empty until something has been painted.
    const Ref<engine::Material>& BlendMaterial() const { return blendMaterial_; }

private:
    struct BlendData {
        StickerMakeupTex added;
        Vector2 startUV;
        Vector2 endUV;
    };

    /// One map of the face's material.
    struct MakeupTexture {
        engine::PropertyId nameId;
        Ref<engine::Texture> (*blank)();  // Stands in for a map that the face does not have.
        Ref<engine::Texture> texture;
        Ref<engine::RenderTexture> renderTexture;
        std::array<BlendData, kBlendSlots> blendDatas;

        bool HasLayers() const;
    };

    void Composite(MakeupTexture& map, bool isInDressupWork);

    Ref<engine::Material> headMaterial_;
    Ref<engine::Material> blendMaterial_;
    MakeupTexture originBase_;
    MakeupTexture originBump_;
    bool doRender_ = false;
};

/// The scale (x, y) and offset (z, w) that lay a whole texture on a rectangle which is measured
/// from the top left.
Vector4 startEndUVConvertToScaleOffset(const Vector2& startUV, const Vector2& endUV);

}  // namespace diorama
