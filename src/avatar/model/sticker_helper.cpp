/*
 * Blends queued stickers into render textures that take the place of the face's colour and normal
 * maps. Init remembers the head's material and its own maps, FeatureSwitchMakeupPS fills the
 * slots, and Update paints them and empties the queue. Each paint starts again from the remembered
 * map and not from the last result, so a sticker that should still show after the next paint of
 * its map has to be queued again. RestoreHead undoes the painting.
 */
#include "avatar/model/sticker_helper.h"

#include <algorithm>

#include "avatar/model/avatar_shader_constants.h"
#include "engine/render/blit.h"
#include "engine/scene/assets.h"
#include "services/quality/quality_setting_ability.h"
#include "services/root/my_app.h"

namespace diorama {
namespace {

using engine::RenderTexture;
using engine::Texture;

/// For a run with no root object, and so no quality settings.
constexpr MakeupResolution kPlainResolution{512, 512};

// With no quality settings, make-up is on.
bool IsMakeupBatches() {
    const auto quality = MyApp::QualitySettingAbility();
    return !quality || quality->MakeupBatches();
}

Ref<RenderTexture> CreateTarget(bool isInDressupWork) {
    const auto quality = MyApp::QualitySettingAbility();
    const MakeupResolution sizes = quality ? quality->GetMakeupResolution() : kPlainResolution;
    const int size = isInDressupWork ? sizes.MakeupSceneResolution : sizes.OtherSceneResolution;
    const auto target =
        isInDressupWork ? New<RenderTexture>(size, size) : RenderTexture::GetTemporary(size, size);
    target->SetName(isInDressupWork ? "MakeUpTexInDress" : "tempMakeupRT");
    return target;
}

}  // namespace

// The result is for a v that runs upwards, while the rectangle is measured downwards, so its lower
// edge lies at 1 - endUV.y. From (0.25, 0.25) to (0.75, 0.5) the scale is (2, 4) and the offset
// (-0.5, -2): v = 0.5 gives 0 and v = 0.75 gives 1. Equal start and end coordinates would divide
// by zero, so the caller must rule them out.
Vector4 startEndUVConvertToScaleOffset(const Vector2& startUV, const Vector2& endUV) {
    const Vector2 scale = 1.f / (endUV - startUV);
    return {scale, -startUV.x * scale.x, (endUV.y - 1) * scale.y};
}

bool StickerHelper::MakeupTexture::HasLayers() const {
    return std::ranges::any_of(blendDatas,
                               [](const BlendData& layer) { return bool(layer.added.texture); });
}

StickerHelper::StickerHelper()
    : originBase_{.nameId = AvatarShaderConstants::BaseMap, .blank = &Texture::White},
      originBump_{.nameId = AvatarShaderConstants::BumpMap, .blank = &Texture::FlatNormal} {}

void StickerHelper::Init(const Ref<engine::SkinnedMeshRenderer>& headSkin) {
    if (!headSkin) return;
    // Must come before the maps are read, or a painted target still on the material would be taken
    // for the face's own map.
    RestoreHead();
    headMaterial_ = headSkin->GetMaterial();
    if (!headMaterial_) return;
    for (MakeupTexture* map : {&originBase_, &originBump_}) {
        map->texture = headMaterial_->GetTexture(map->nameId);
    }
}

void StickerHelper::FeatureSwitchMakeupPS(int index, const StickerConfig& sticker) {
    if (sticker.startUV.x == sticker.endUV.x || sticker.startUV.y == sticker.endUV.y) return;
    for (const auto& [map, added] :
         {std::pair(&originBase_, &sticker.baseTex), {&originBump_, &sticker.bumpTex}}) {
        if (!added->texture || !headMaterial_ || !headMaterial_->HasProperty(map->nameId)) continue;
        At(map->blendDatas, index) = {*added, sticker.startUV, sticker.endUV};
        doRender_ = true;
    }
}

void StickerHelper::ClearBlendDatas() {
    originBase_.blendDatas = {};
    originBump_.blendDatas = {};
}

void StickerHelper::Update(bool isInDressupWork) {
    if (!std::exchange(doRender_, false)) return;
    if (isInDressupWork || IsMakeupBatches()) {
        for (MakeupTexture* map : {&originBase_, &originBump_}) {
            if (map->HasLayers()) Composite(*map, isInDressupWork);
        }
    }
    // Also drops layers that the settings kept from being painted, so they do not turn up in a
    // later paint.
    ClearBlendDatas();
}

void StickerHelper::Composite(MakeupTexture& map, bool isInDressupWork) {
    if (!blendMaterial_) {
        blendMaterial_ = engine::BuiltInResources().Load<engine::Material>("face_makeup_blend");
    }
    // The target is kept until RestoreHead, so the first paint fixes its size.
    if (!map.renderTexture) map.renderTexture = CreateTarget(isInDressupWork);

    int count = 0;
    for (const BlendData& layer : map.blendDatas) {
        if (!layer.added.texture) continue;
        // Outside its rectangle a sticker is sampled beyond 0 to 1, where a repeating texture
        // would tile over the face.
        layer.added.texture->wrapMode = engine::WrapMode::Clamp;
        const engine::PropertyId slot = fmt::format("_AddedTex{}", ++count);
        blendMaterial_->SetTexture(slot, layer.added.texture);
        blendMaterial_->SetVector(slot.ScaleOffset(),
                                  startEndUVConvertToScaleOffset(layer.startUV, layer.endUV));
        blendMaterial_->SetColor(fmt::format("_LayerColor{}", count), layer.added.color);
    }
    // Empty slots are closed up: layers in slots 0 and 3 become _AddedTex1 and _AddedTex2, and
    // only _TEXADD2 is on. A single layer turns on none of these keywords.
    for (int layers = 2; layers <= kBlendSlots; ++layers) {
        blendMaterial_->SetKeyword(fmt::format("_TEXADD{}", layers), layers == count);
    }
    engine::Blit(map.texture ? map.texture : map.blank(), *map.renderTexture, blendMaterial_);
    headMaterial_->SetTexture(map.nameId, map.renderTexture);
}

void StickerHelper::RestoreHead() {
    for (MakeupTexture* map : {&originBase_, &originBump_}) {
        if (headMaterial_ && map->renderTexture)
            headMaterial_->SetTexture(map->nameId, map->texture);
        map->renderTexture = nullptr;
    }
}

void StickerHelper::ReBindOriginBase() {
    if (!headMaterial_) return;
    // If no colour has replaced the map, it is still the painted one, which must not feed itself.
    const Ref<Texture> present = headMaterial_->GetTexture(originBase_.nameId);
    if (!present || present != originBase_.renderTexture) originBase_.texture = present;
}

}  // namespace diorama
