/*
 * Parses picked colours and slider keys and writes the results into material properties, or into a
 * sticker's settings. Skin takes the longest path: UpdateSkinColor picks a mode by colour type,
 * the helpers above it parse three text keys and blend them by slider position, and the material
 * receives the blend. Eyes, hair and stickers need no slider and are set directly. The one state
 * kept between calls is the cache of curve textures, so only the skin path needs an instance.
 */
#include "avatar/model/color_helper.h"

#include <algorithm>

#include "avatar/model/avatar_shader_constants.h"
#include "avatar/model/sticker_helper.h"
#include "base/numbers.h"
#include "engine/scene/assets.h"

namespace diorama {
namespace {

using engine::Material;
using engine::SkinnedMeshRenderer;
using namespace AvatarShaderConstants;

// These are values of `color_type`. Zero and below leave the skin untouched, and other positive
// types take only the HSV step at the end of UpdateSkinColor.
constexpr int kGradedSkin = 1;
constexpr int kPlainSkin = 2;

constexpr Vector3 kMaxHsv{360, 100, 100};
constexpr float kSliderMiddle = 50;
// Used when `curve_factor` is not a triple. The factor falls from 1 at the left end to the head's
// default at the middle and stays there up to the right end.
constexpr Vector3 kDefaultCurveKeys{1, DefaultHeadCurveFactor, DefaultHeadCurveFactor};
constexpr float kBodyCurveShare = 0.417f;

/// Nothing unless the text has three parts. Read in place: every refresh of a dress reads them.
std::optional<Vector3> ParseTriple(std::string_view text) {
    // The commas are counted before a number is read, so an empty text or "1,2" gives nothing,
    // while "1,x,3" gets past this test and throws below.
    if (std::ranges::count(text, ',') != 2) return std::nullopt;
    Vector3 triple;
    std::string_view rest = text;
    for (int index = 0; index < 3; ++index) {
        // The last part has no comma after it, so `find` gives npos and `min` turns that into the
        // rest's length. The same clamp on `remove_prefix` keeps it from stepping one past the
        // end: for "10,20,30" the rest is "20,30", then "30", then empty.
        const std::size_t end = std::min(rest.find(','), rest.size());
        const auto number = ParseNumber<float>(rest.substr(0, end));
        if (!number) throw Error("\"{}\" is not a colour key", text);
        triple[index] = *number;
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return triple;
}

// Blends in two halves that meet at the middle key. A slider of 25 is halfway from left to mid, 75
// is halfway from mid to right, and 50 takes the second branch with a share of 0, which is mid
// itself.
template <class T>
T AlongSlider(const T& left, const T& mid, const T& right, float slider) {
    return slider < kSliderMiddle ? Lerp(left, mid, slider / kSliderMiddle)
                                  : Lerp(mid, right, (slider - kSliderMiddle) / kSliderMiddle);
}

/// Nothing unless all three keys are triples.
std::optional<Vector3> BlendKeys(std::string_view leftKey, std::string_view midKey,
                                 std::string_view rightKey, float slider) {
    // All three are parsed before any is tested, so a malformed key throws even when another key
    // is absent.
    const auto left = ParseTriple(leftKey), mid = ParseTriple(midKey),
               right = ParseTriple(rightKey);
    if (!left || !mid || !right) return std::nullopt;
    return AlongSlider(*left, *mid, *right, slider);
}

// The reductions multiply. With the default keys and the slider at 0, a user avatar's head gets 1
// and its body 0.417; elsewhere the head gets 0.5 and the body 0.2085. In a personal room the head
// takes the body's share too.
float GradedCurveFactor(const ColorProperty& color, BusinessType business, bool isHeadMesh) {
    const Vector3 keys = ParseTriple(color.curve_factor).value_or(kDefaultCurveKeys);
    float factor = AlongSlider(keys[0], keys[1], keys[2], color.slide_percent);
    if (business != BusinessType::UserAvatar) factor /= 2;
    return isHeadMesh && business != BusinessType::PersonalRoom ? factor : factor * kBodyCurveShare;
}

Color GradedAddColor(const ColorProperty& color, const Color& picked) {
    if (const auto hsv = BlendKeys(color.addcolor_left_hsv, color.addcolor_mid_hsv,
                                   color.addcolor_right_hsv, color.slide_percent)) {
        return ColorHelper::ConvertHsvToRgb(*hsv);
    }
    // Without a full set of keys there is nothing to blend: the right half of the slider, middle
    // included, gives white, and the left half gives the picked colour.
    return color.slide_percent >= kSliderMiddle ? Color::White() : picked;
}

std::optional<Color> Picked(const std::optional<ColorProperty>& color) {
    return color ? Color::ParseHtml(color->select_color) : std::nullopt;
}

bool IsHair(const Ref<Material>& material) {
    return material && material->shader && Contains(material->shader->Name(), "Hair");
}

}  // namespace

void ColorHelper::SetColor(const Ref<engine::Node>& object, const ColorProperty& color) {
    const auto picked = Color::ParseHtml(color.select_color);
    if (!object || !picked) return;
    for (const auto& skin : object->GetComponentsInChildren<SkinnedMeshRenderer>()) {
        for (const auto& material : skin->Materials()) {
            if (material) material->SetColor(AddColor, *picked);
        }
    }
}

void ColorHelper::SetColor(const Ref<engine::Node>& object, const ColorInfo& pair, int qxModel,
                           bool isNormal) {
    if (!object) return;
    const auto first = Picked(pair.firstColor), second = Picked(pair.secondColor);
    for (const auto& skin : object->GetComponentsInChildren<SkinnedMeshRenderer>()) {
        // The shared materials are tested first, so that Materials() is asked only of skins that
        // have hair on them.
        if (std::ranges::none_of(skin->sharedMaterials, IsHair)) continue;
        for (const auto& material : skin->Materials()) {
            if (!IsHair(material)) continue;
            // A second colour counts only beside a valid first one. Without it the ramp is
            // switched off, and its colour is still set to the first so that no earlier tip colour
            // stays in the material.
            if (first) {
                material->SetColor(BaseColor, *first);
                material->SetFloat(HairRampOn, second ? 1 : 0);
                material->SetColor(HairRampColor, second.value_or(*first));
            }
            // Set even when no colour parsed. Below 1 the normal is on whatever `isNormal` says;
            // from 1 up `isNormal` decides, so 1 with false gives style on and normal off.
            material->SetFloat(HairOrmelStyleOn, qxModel >= 1 ? 1 : 0);
            material->SetFloat(HairNormalOn, qxModel < 1 || isNormal ? 1 : 0);
        }
    }
}

void ColorHelper::SetStickerColor(StickerConfig& sticker, const ColorProperty& color) {
    if (const auto picked = Color::ParseHtml(color.select_color)) sticker.baseTex.color = *picked;
}

void ColorHelper::UpdateSkinColor(const Ref<SkinnedMeshRenderer>& mesh, const ColorProperty& color,
                                  const Ref<engine::Texture>& defaultTexture, BusinessType business,
                                  bool isHeadMesh) {
    const auto picked = Color::ParseHtml(color.select_color);
    if (!mesh || !mesh->SharedMaterial() || !picked || color.color_type <= 0) return;

    Material& material = *mesh->GetMaterial();
    material.EnableKeyword("_ADD_COLOR_OFF");
    material.SetFloat(AddColorOff, 0);
    if (color.color_type == kPlainSkin) {
        material.SetFloat(CurveFactor,
                          isHeadMesh ? DefaultHeadCurveFactor : DefaultBodyCurveFactor);
        material.SetColor(AddColor, *picked);
        // White replaces the base map, so that a texture left from the graded mode does not tint
        // the picked colour.
        material.SetTexture(BaseMap, engine::Texture::White());
        SetCurveTexture(material, "SkeletonResources/skin_not_fresh_curve_map");
    } else if (color.color_type == kGradedSkin) {
        material.SetFloat(CurveFactor, GradedCurveFactor(color, business, isHeadMesh));
        material.SetColor(AddColor, GradedAddColor(color, *picked));
        material.SetTexture(BaseMap, defaultTexture);
        SetCurveTexture(material, "SkeletonResources/skin_fresh_curve_map");
    }

    // Runs for either mode. If a key is not a triple, the material keeps the hue, saturation and
    // value that it had.
    if (const auto hsv =
            BlendKeys(color.left_hsv, color.mid_hsv, color.right_hsv, color.slide_percent)) {
        material.SetFloat(Hue, hsv->x);
        material.SetFloat(Saturation, hsv->y);
        material.SetFloat(Value, hsv->z);
    }
}

Color ColorHelper::ConvertHsvToRgb(const Vector3& hsv) {
    // Scales each part to the range 0 to 1: {180, 50, 100} becomes {0.5, 0.5, 1}.
    return Color::FromHsv(hsv / kMaxHsv);
}

void ColorHelper::SetCurveTexture(Material& material, const std::string& path) {
    if (!material.HasProperty(CurveTex)) return;
    // The cache holds weak references, so it does not keep a texture alive by itself. An expired
    // or failed entry tests as empty, and the next call loads it again.
    Weak<engine::Texture>& cached = skeletonCurveTextures_[path];
    const Ref<engine::Texture> curve =
        cached ? cached.Lock() : engine::BuiltInResources().TryLoad<engine::Texture>(path);
    cached = curve;
    if (curve) material.SetTexture(CurveTex, curve);
}

}  // namespace diorama
