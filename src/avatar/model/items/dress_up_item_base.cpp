/*
 * Carries the life of a worn item, from loading through putting on and taking off to removal, and
 * gives derived items their access to the avatar. The public steps keep the state flags and call
 * the private virtual hooks. The avatar is held weakly, so `IsUnLoaded` has to be checked before
 * `Owner`, `Body` or `GetHead` is used after a wait.
 */
#include "avatar/model/items/dress_up_item_base.h"

#include "avatar/model/avatar.h"
#include "engine/render/mesh_renderer.h"
#include "look/lod_util.h"
#include "services/assets/service_asset_mgr.h"

namespace diorama {

DressUpItemBase::DressUpItemBase(std::string assetId, Avatar& avatar)
    : assetId_(std::move(assetId)), slot_(AssetSlot::Of(assetId_)), avatar_(&avatar) {}

void DressUpItemBase::OnPutOn() {
    if (IsUnLoaded()) return;
    isTakeOff_ = false;
    PutOn();
}

void DressUpItemBase::OnTakeoff() {
    isTakeOff_ = true;
    TakeOff();
}

void DressUpItemBase::OnRemove() {
    // Set first, so that an `OnAdd` still waiting for its asset stops when it resumes.
    isUnLoaded_ = true;
    model_.Destroy();
    Remove();
    // Released last, after the model made from it is destroyed.
    asset_ = nullptr;
}

bool DressUpItemBase::IsUnLoaded() const {
    return isUnLoaded_ || !avatar_ || avatar_->IsDestoryed();
}

Task<Ref<ResLoadResult>> DressUpItemBase::LoadAsset() {
    asset_ = co_await ServiceAssetMgr::Instance()->GetAssetAndConfAsync(assetId_);
    co_return asset_;
}

Avatar& DressUpItemBase::Owner() const {
    return *avatar_.Lock();
}

AvatarBody& DressUpItemBase::Body() const {
    return Owner().Body();
}

Head& DressUpItemBase::GetHead() const {
    return Body().GetHead();
}

void DressUpItemBase::Prepare(const Ref<Node>& object, const Ref<Node>& parent) {
    object->SetParent(parent);
    // Follows the reparenting, because local values are relative to the new parent.
    object->ResetLocal();
    Avatar::SetLayer(object);
    Avatar::SetRenderMeshStencil(object);
}

WornModel DressUpItemBase::Bind(const Ref<Node>& object) const {
    Prepare(object, Body().Holder());
    return {object, Body().BindBones(object)};
}

void DressUpItemBase::SetLod(const Ref<Node>& object) const {
    if (Body().LOD_Level == 0) return LODUtil::HideLod(object);
    const std::string_view suffix = Body().GetLodSplicing();
    for (const auto& mesh : object->GetComponentsInChildren<engine::MeshRenderer>()) {
        // Meshes whose names lack the current level's suffix are switched off, even if no mesh
        // matches.
        mesh->GetNode()->SetActive(mesh->Name().ends_with(suffix));
    }
}

}  // namespace diorama
