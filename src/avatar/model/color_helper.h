#pragma once

#include "engine/render/skinned_mesh_renderer.h"
#include "services/assets/resource_compatibility.h"
#include "services/users/color_property.h"

namespace diorama {

struct StickerConfig;

/// Turns a user's colours into values of the renderers' own materials. Nothing happens to a missing
/// object, and a picked colour that does not parse leaves the old one.
class ColorHelper {
public:
    /// Of eyes and eyebrows.
    static void SetColor(const Ref<engine::Node>& object, const ColorProperty& color);

    /// Of hair. The second colour, if there is one, is that of the tips.
    static void SetColor(const Ref<engine::Node>& object, const ColorInfo& pair, int qxModel,
                         bool isNormal);

    static void SetStickerColor(StickerConfig& sticker, const ColorProperty& color);

    /// Mode 1 grades `defaultTexture` along the slider, and mode 2 is the picked colour alone.
    /// Throws Error if a key has three parts that are not all numbers.
    void UpdateSkinColor(const Ref<engine::SkinnedMeshRenderer>& mesh, const ColorProperty& color,
                         const Ref<engine::Texture>& defaultTexture, BusinessType business,
                         bool isHeadMesh);

    /// Hue in degrees, saturation and value in per cent.
    static Color ConvertHsvToRgb(const Vector3& hsv);

private:
    void SetCurveTexture(engine::Material& material, const std::string& path);

    StringMap<Weak<engine::Texture>> skeletonCurveTextures_;
};

}  // namespace diorama
