/*
 * Loads the head and keeps everything that depends on the face's shape in step with it. LoadAsset
 * comes first, then SetLod finds the face and the mark points; until then most calls do nothing. A
 * blend shape change goes to both meshes, then on to the clothes that copy the face, and last to
 * the ornaments, whose points are measured again. Stickers are queued by layer and painted in
 * Update.
 */
#include "avatar/model/head.h"

#include "avatar/model/avatar.h"
#include "avatar/model/avatar_shader_constants.h"
#include "avatar/model/dressup_const.h"
#include "avatar/model/dressup_tools.h"
#include "avatar/model/items/cloth_item.h"
#include "avatar/model/items/face_items.h"
#include "catalog/pavra_schema.pb.h"
#include "services/assets/service_asset_mgr.h"

namespace diorama {
namespace {

/// That of the last node of that name.
Ref<Head::Skin> FindSkin(const engine::Node& root, std::string_view name) {
    Ref<Head::Skin> skin;
    root.ForEachNode([&](const engine::Node& node) {
        if (node.Name() == name) skin = node.GetComponent<Head::Skin>();
    });
    return skin;
}

}  // namespace

Head::Head(Avatar& avatar) : avatar_(&avatar) {}

Task<bool> Head::LoadAsset(Ref<Node> anchor) {
    using DressupConst::DEFAULT_HEAD;
    // A strong reference keeps the avatar object alive across the wait, so that it can still be
    // asked whether it was destroyed.
    const Ref<Avatar> avatar = avatar_;
    const auto asset = co_await ServiceAssetMgr::Instance()->GetAssetAndConfAsync(DEFAULT_HEAD);
    if (avatar->IsDestoryed()) co_return false;

    headPoint_ = anchor;
    headRoot_ = asset ? asset->GetDefaultInstance(anchor) : nullptr;
    if (!headRoot_) throw Error("the avatar's head, {}, did not load", DEFAULT_HEAD);
    // Held until Destroy, as the instance comes from this asset.
    asset_ = asset;
    headRoot_->ResetLocal();
    Avatar::SetLayer(headRoot_);
    co_return true;
}

void Head::SetLod(std::string_view suffix) {
    const std::string name = fmt::format("head{}", suffix);
    // The root is tested first, so a call before loading does not record the name and the same
    // level can be set again later. A repeated suffix stops here, which saves baking the mark
    // points anew.
    if (!headRoot_ || std::exchange(faceName_, name) == name) return;

    // If the model has no such mesh, the face chosen before stays in use.
    if (const auto face = FindSkin(*headRoot_, name)) {
        skinnedMesh_ = face;
        stickerHelper.Init(face);
        const auto material = face->SharedMaterial();
        skinDefaultTexture_ =
            material ? material->GetTexture(AvatarShaderConstants::BaseMap) : nullptr;
        Avatar::SetRenderMeshStencil(*face);
    }
    if (const auto marks = FindSkin(*headRoot_, DressupConst::HEAD_MARK_POINTS)) {
        // The ornaments' points are only measured: no camera draws them, and nor does the shadow
        // map, which would otherwise draw them with its stock caster as a moving thing each frame.
        marks->shadowCastingMode = engine::ShadowCastingMode::Off;
        markPointSkin_ = marks;
        faceOrnamentHelper_.emplace(marks);
        Avatar::SetRenderMeshStencil(*marks);
    }
}

void Head::Update() {
    stickerHelper.Update(avatar_->Business() == BusinessType::UserAvatar);
}

void Head::Destroy() {
    // Done while the asset is still held.
    stickerHelper.RestoreHead();
    CurrentStickers = {};
    asset_ = nullptr;
}

void Head::SetBlendShape(const Ref<Skin>& mesh, std::string_view name, float value) {
    if (!mesh) return;
    if (const auto index = DressupTools::TryGetBSIndex(*mesh, name)) {
        mesh->SetBlendShapeWeight(*index, value);
    }
}

void Head::SetBlendShape(std::string_view name, float value) {
    SetOwnShape(name, value);
    RefreshDependants();
}

void Head::SetBlendShape(const ::Asset::Facial& facial) {
    SetOwnShapes(facial, 1);
}

void Head::RecoverBS(const ::Asset::Facial& facial) {
    SetOwnShapes(facial, 0);
}

void Head::SetOwnShape(std::string_view name, float value) {
    SetBlendShape(skinnedMesh_, name, value);
    // The mark points take the same shapes as the face, so that ornaments hang where the changed
    // face now is.
    SetBlendShape(markPointSkin_, name, value);
}

// A share of 1 applies each row's value and 0 clears it: a row of 40 sets 40, or 0. Clearing does
// not bring back a weight that the shape had before.
void Head::SetOwnShapes(const ::Asset::Facial& facial, float share) {
    bool changed = false;
    for (const ::Asset::BsBase& row : facial.bs_lists()) {
        if (row.bs_name() == DressupConst::kNoName) continue;
        SetOwnShape(row.bs_name(), static_cast<float>(row.value()) * share);
        changed = true;
    }
    // One refresh serves all the rows, since each refresh bakes a mesh and binds every ornament
    // again.
    if (changed) RefreshDependants();
}

void Head::RefreshDependants() {
    for (const auto& cloth : avatar_->GetNeedHeadBS()) ApplyBlendShape(cloth->Model().FirstSkin());
    if (!faceOrnamentHelper_) return;
    // The points must be found again before hanging, or the ornaments would go to their old
    // places.
    faceOrnamentHelper_->CreateOrRefreshUVMap();
    for (const auto& item : avatar_->GetAllFaceOrnament()) HangOrnaments(item->Ornaments());
}

void Head::ResetBs() {
    if (!skinnedMesh_ || !skinnedMesh_->mesh) return;
    for (int index = 0; index < skinnedMesh_->mesh->BlendShapeCount(); ++index) {
        // Clothes and ornaments are not refreshed here; they keep their state until a later shape
        // change.
        skinnedMesh_->SetBlendShapeWeight(index, 0);
    }
}

float Head::GetBlendShapeValue(std::string_view name) const {
    const auto index =
        skinnedMesh_ ? DressupTools::TryGetBSIndex(*skinnedMesh_, name) : std::nullopt;
    // Weights start at 0, so -1 tells a missing shape from one that is merely off.
    return index ? skinnedMesh_->GetBlendShapeWeight(*index) : -1;
}

void Head::ApplyBlendShape(const Ref<Skin>& target) const {
    if (!skinnedMesh_ || !target || !target->mesh) return;
    const auto& shapes = target->mesh->Data().blendShapes;
    for (int index = 0; index < std::ssize(shapes); ++index) {
        // The two meshes may be at different levels. A target's "QX_mod_LOD1_BS.QX_mod_LOD1_big"
        // is reduced to "QX_mod_BS.QX_mod_big", which is then sought on the face at each level.
        const std::string name = DressupTools::ReplaceBsName(shapes[index].name);
        if (const auto own = DressupTools::TryGetBSIndex(*skinnedMesh_, name)) {
            target->SetBlendShapeWeight(index, skinnedMesh_->GetBlendShapeWeight(*own));
        }
    }
}

void Head::HangOrnaments(std::span<const Ref<Node>> ornaments) const {
    if (faceOrnamentHelper_) faceOrnamentHelper_->HangPointsByMesh(ornaments);
}

void Head::RefreshStickerTexture() {
    // Clearing first removes the paint of layers that are now empty.
    stickerHelper.ClearBlendDatas();
    for (int layer = 1; layer < kStickerLayers; ++layer) {
        const Ref<StickerConfig>& sticker = CurrentStickers[layer];
        // Layers 1 to 5 map to the helper's slots 0 to 4.
        if (sticker) stickerHelper.FeatureSwitchMakeupPS(layer - 1, *sticker);
    }
}

void Head::ShowOrHideHeadSMR(bool show) {
    if (!skinnedMesh_) return;
    // Starts from the face's parent, so every skin below it is switched, the face's siblings
    // included.
    for (const auto& skin : skinnedMesh_->GetNode()->Parent()->GetComponentsInChildren<Skin>()) {
        skin->SetEnabled(show);
    }
}

}  // namespace diorama
