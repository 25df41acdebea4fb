/*
 * Applies what an avatar wears on its face: a facial shape with its teeth, ornaments hung on the
 * head's mark points, and stickers drawn on texture layers. Each item prepares its parts in
 * `OnAdd` and hands them to the head or the teeth, which hold them from then on. None of them
 * fills the base's `model_`, so ornaments and sticker settings are released in their own `Remove`.
 */
#include "avatar/model/items/face_items.h"

#include "avatar/model/avatar.h"
#include "avatar/model/dressup_const.h"
#include "base/log.h"
#include "base/numbers.h"
#include "catalog/pavra_schema.pb.h"
#include "services/assets/service_asset_mgr.h"

namespace diorama {
namespace {

Vector2 ParseCorner(std::string_view x, std::string_view y) {
    // Each coordinate falls back to 0 by itself, so one bad number does not spoil the other.
    return {ParseNumber<float>(x).value_or(0), ParseNumber<float>(y).value_or(0)};
}

/// A tint that does not parse is white.
StickerMakeupTex MakeupOf(const Ref<ResLoadResult>& asset, const std::string& name,
                          const std::string& tint) {
    // Checked before the fetch: no asset, the reserved name and a texture missing from the asset
    // all give an empty layer.
    if (!asset || name == DressupConst::kNoName || !asset->AssetExist<engine::Texture>(name)) {
        return {};
    }
    return {asset->GetAsset<engine::Texture>(name),
            Color::ParseHtml(tint).value_or(Color::White())};
}

}  // namespace

FacialItem::FacialItem(std::string assetId, Avatar& avatar, const ::Asset::Facial& data)
    : DressUpItemBase(std::move(assetId), avatar), data_(data) {}

Task<> FacialItem::OnAdd() {
    const std::string& gaFile = data_.ga_file();
    // With no teeth file, or with the same teeth already in place, nothing is loaded; `PutOn`
    // still applies the row's shapes to the head and the present teeth.
    if (gaFile.empty() || Body().tooth.IsSame(gaFile)) co_return;

    auto asset = co_await LoadAsset();
    if (IsUnLoaded()) co_return;
    Ref<Node> model = asset ? asset->GetDefaultInstance(Body().Holder()) : nullptr;
    if (!model) {
        // The default teeth load synchronously, so the avatar cannot go away in a further wait and
        // needs no second check.
        asset = ServiceAssetMgr::Instance()->GetAssetAndConfSync(DressupConst::DEFAULT_TOOTH);
        model = asset ? asset->GetDefaultInstance(Body().Holder()) : nullptr;
    }
    if (!model) throw Error("it has no model, and neither have the default teeth");

    // The teeth go to the body and not to `model_`, so removing this item does not destroy them
    // through the base.
    Body().tooth.ChangeTooth(Bind(model), gaFile, AssetId());
    SetLod(model);
}

void FacialItem::PutOn() {
    GetHead().SetBlendShape(data_);
    // Copies the head's shapes to the teeth, so it must follow the line that sets them; otherwise
    // the teeth would keep the previous face.
    GetHead().ApplyBlendShape(Body().tooth.Model().FirstSkin());
}

void FacialItem::TakeOff() {
    GetHead().RecoverBS(data_);
}

FaceOrnamentItem::FaceOrnamentItem(std::string assetId, Avatar& avatar,
                                   const ::Asset::FaceOrnament& data)
    : DressUpItemBase(std::move(assetId), avatar), data_(data) {}

Task<> FaceOrnamentItem::OnAdd() {
    const auto asset = co_await LoadAsset();
    // The unloaded check stands first because `GetHead` needs a living avatar. A head without a
    // mark point skin gets no ornaments, and that is not an error.
    if (IsUnLoaded() || !asset || asset->Error || !GetHead().MarkPointSkin()) co_return;

    const Ref<Node> marks = GetHead().MarkPointSkin()->GetNode();
    for (const ::Asset::UvItem& point : data_.multi_uv()) {
        for (const ::Asset::UvParam& piece : point.uv_list()) {
            const Ref<Node> ornament = asset->GetInstance(piece.prefab_name(), marks);
            // A prefab that the asset lacks is skipped, and the remaining pieces are still made.
            if (!ornament) continue;
            ornaments_.push_back(ornament);
            // All pieces of one point share the same name, taken from its id.
            ornament->SetName(FaceOrnamentHelper::PointName(point.uv_id()));
            Prepare(ornament, marks);
        }
    }
}

void FaceOrnamentItem::PutOn() {
    using engine::ShadowCastingMode;
    const auto mode = Body().IsShowShadow() ? ShadowCastingMode::On : ShadowCastingMode::Off;
    for (const Ref<Node>& ornament : ornaments_) {
        for (const auto& renderer : ornament->GetComponentsInChildren<engine::Renderer>()) {
            // Overwrites every renderer's mode, unlike `ClothItem::SetShadow`, which spares those
            // that are neither on nor off.
            renderer->shadowCastingMode = mode;
        }
    }
    GetHead().HangOrnaments(ornaments_);
    for (const Ref<Node>& ornament : ornaments_) SetLod(ornament);
}

void FaceOrnamentItem::Remove() {
    // The member is emptied before the nodes are destroyed, so a second call finds nothing to do.
    for (const Ref<Node>& ornament : std::exchange(ornaments_, {})) ornament->Destroy();
}

StickerItem::StickerItem(std::string assetId, Avatar& avatar, const ::Asset::Sticker& data)
    : DressUpItemBase(std::move(assetId), avatar), data_(data) {}

Task<> StickerItem::OnAdd() {
    const auto& items = data_.textures_items();
    // Only the first texture item is used, and its layer later indexes `CurrentStickers`, so it
    // has to lie from 0 to `kStickerLayers` - 1. A rejected sticker leaves `config_` null, which
    // turns `PutOn` and `TakeOff` into no-ops.
    if (items.empty() || items[0].layer_th() < 0 || items[0].layer_th() >= Head::kStickerLayers) {
        Log::Warning("the sticker {} has no texture on a layer of the face", AssetId());
        co_return;
    }

    const auto asset = co_await LoadAsset();
    if (IsUnLoaded()) co_return;
    const ::Asset::TextureItem& item = items[0];
    config_ = New<StickerConfig>();
    config_->layerIndex = item.layer_th();
    config_->startUV = ParseCorner(item.left_up_x(), item.left_up_y());
    config_->endUV = ParseCorner(item.right_down_x(), item.right_down_y());
    // A failed load still yields a configuration, only with empty textures.
    config_->baseTex = MakeupOf(asset, item.base_tex_name(), item.base_tex_color());
    config_->msoTex = MakeupOf(asset, item.ms_tex_name(), item.ms_tex_color());
    config_->bumpTex = MakeupOf(asset, item.bump_tex_name(), item.bump_tex_color());
}

void StickerItem::PutOn() {
    if (!config_) return;
    const ColorInfo* color = Owner().GetItemColorInfo(DressupConst::MustacheColorTag);
    // The avatar's moustache colour applies only to stickers in that slot; others keep the tints
    // parsed from their row.
    if (color && data_.slots_type_id() == BodyParts::Moustache2D) {
        ColorHelper::SetStickerColor(*config_, *color->firstColor);
    }
    // Replaces whatever sticker held the layer. The head shares this very object, which is how
    // `TakeOff` recognises its own.
    GetHead().CurrentStickers[config_->layerIndex] = config_;
    GetHead().RefreshStickerTexture();
}

void StickerItem::TakeOff() {
    Head& head = GetHead();
    // Another sticker may have taken the layer since.
    if (!config_ || head.CurrentStickers[config_->layerIndex] != config_) return;
    // The layer is emptied before the refresh, so this sticker is no longer among the current ones
    // by then.
    head.CurrentStickers[config_->layerIndex] = nullptr;
    head.stickerHelper.RestoreHead();
    head.RefreshStickerTexture();
}

void StickerItem::Remove() {
    // Has to come after `TakeOff`, which without `config_` would return early and leave the
    // sticker in its layer.
    config_ = nullptr;
}

}  // namespace diorama
