/*
 * Builds a furniture that shows a picture and keeps that picture up to date. The builder adds the
 * content component and the views; the photo view listens to the content and to the scene object,
 * and a signal from either leads to UpdateContent. That gives the model its own copies of the
 * picture and background materials, starts loading the record's first image and sets the
 * background from the asset's configuration.
 */
#include "space/elements/photo_container.h"

#include <algorithm>
#include <map>

#include "catalog/pavra_schema.pb.h"
#include "engine/packages/asset_handle.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "entity/entity.h"
#include "services/assets/asset_loading.h"
#include "services/assets/service_asset_mgr.h"
#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "space/document/scene_object_component.h"
#include "space/elements/cso_faster.h"
#include "space/elements/furniture_view.h"
#include "space/elements/prop_conf_component.h"

namespace diorama {

REGISTER_TYPE(PhotoContainerContentComponent);
REGISTER_TYPE(PhotoContainerViewComponent);

// The builder

void PhotoContainerBuilder::BuildCSOType(const Ref<CObject>& cso) {
    cso->AddComp<SpaceCSOPhotoContainerComponent>();
}

void PhotoContainerBuilder::BuildDataComponent(const Ref<CObject>& cso,
                                               const Ref<SpaceFurnitureModel>& furnitureInfo) {
    FurnitureBuilder::BuildDataComponent(cso, furnitureInfo);
    cso->AddComp<PhotoContainerContentComponent>();
    // Set after the base call, so DIY is the type that stays.
    FastFurniture(cso).SpaceCSOType()->SetCSOType(CSOType::DIY);
}

void PhotoContainerBuilder::BuildAbility(const Ref<CObject>& cso) {
    cso->AddView<FurnitureViewComponent>();
    cso->AddView<PhotoContainerViewComponent>();
}

// The view

void PhotoContainerViewComponent::OnStart() {
    contentComponent_ = cso->GetComp<PhotoContainerContentComponent>();
    gameObjectComponent_ = FastFurniture(cso).GameObject();
    for (const Ref<CSODirtyComponent<>>& component :
         {Ref<CSODirtyComponent<>>(contentComponent_),
          Ref<CSODirtyComponent<>>(gameObjectComponent_)}) {
        // A component that the object lacks is skipped, and UpdateContent copes with either one
        // missing.
        if (!component) continue;
        subscriptions_.push_back(
            component->OnAdded.Connect({this, &PhotoContainerViewComponent::OnNotifyContentDirty}));
        subscriptions_.push_back(
            component->OnDirty.Connect({this, &PhotoContainerViewComponent::OnNotifyContentDirty}));
    }
    // Content and model that were there before the subscriptions won't signal again, so they are
    // shown now.
    UpdateContent();
}

void PhotoContainerViewComponent::OnRemove() {
    subscriptions_.clear();
    // This also clears assetHandle_, so a SetImage still waiting finds that its handle no longer
    // matches and stops.
    ReleaseHandle();
}

void PhotoContainerViewComponent::OnNotifyContentDirty(const Ref<CSODirtyComponent<>>&) {
    UpdateContent();
}

void PhotoContainerViewComponent::UpdateContent() {
    // Content may come before the model; the scene object's own signal brings control back here.
    if (!Added() || !gameObjectComponent_ || !gameObjectComponent_->SceneObj()) return;
    // A model that was destroyed and made again brings materials of its own.
    if (contentMaterials_.empty() || materialsOf_.Lock() != gameObjectComponent_->SceneObj()) {
        InitMaterials();
    }
    const Ref<new_content_info> record = contentComponent_ ? contentComponent_->Value() : nullptr;
    // A record without images leaves the current picture and background as they are.
    if (!record || record->images.empty()) return;
    // Not awaited, so the background is set without waiting for the picture to load.
    SetImage(record->images.front().image_url);
    SetBackground();
}

void PhotoContainerViewComponent::InitMaterials() {
    contentMaterials_.clear();
    backgroundMaterials_.clear();
    const Ref<engine::Node> model =
        gameObjectComponent_ ? gameObjectComponent_->SceneObj() : nullptr;
    // Compared with the current model on the next update. The reference is weak, so it doesn't
    // keep a destroyed model alive.
    materialsOf_ = model;
    if (!model) return;
    // One copy for each material of the template, shared by the renderers that shared it.
    std::map<const engine::Material*, Ref<engine::Material>> copies;
    const auto add = [](std::vector<Ref<engine::Material>>& list, const Ref<engine::Material>& m) {
        // A copy used by several renderers is listed once, so each texture is set on it once.
        if (std::ranges::find(list, m) == list.end()) list.push_back(m);
    };
    for (const auto& renderer :
         model->GetComponentsInChildren<engine::MeshRenderer>(engine::Inactive::Include)) {
        for (auto& material : renderer->sharedMaterials) {
            if (!material) continue;
            // Part of the name is enough, so a material still matches when something is added
            // before or after it.
            const bool picture = material->Name().find(kPictureMaterial) != std::string::npos;
            const bool background = material->Name().find(kBackgroundMaterial) != std::string::npos;
            if (!picture && !background) continue;
            // Two renderers that share one material get the same clone, while two different
            // materials get two. Textures set later go to these clones, so other users of the
            // template's materials keep their look.
            auto& copy = copies[material.get()];
            if (!copy) copy = material->Clone();
            // The loop variable is a reference into the renderer's list, so this puts the copy in
            // the material's place.
            material = copy;
            if (picture) add(contentMaterials_, copy);
            if (background) add(backgroundMaterials_, copy);
        }
    }
}

void PhotoContainerViewComponent::ReleaseHandle() {
    // The member is cleared before the release, so a second call finds null and a load is let go
    // only once.
    if (const auto handle = std::exchange(assetHandle_, nullptr)) handle->Release();
}

Task<> PhotoContainerViewComponent::SetImage(std::string imageUrl) {
    // The new load is asked for before the last is let go: loads are pooled by address, and the
    // same picture again must not end the load that it shares.
    const auto handle = LoadWebAssetImageNativeAsync(std::move(imageUrl), ImageSizeType::Middle);
    ReleaseHandle();
    // Stored before the wait because it marks the newest request. If picture B is asked for while
    // A loads, A's wait ends with assetHandle_ at B and A is dropped.
    assetHandle_ = handle;
    if (!handle) co_return;
    co_await AttachTaskToComp(handle->GetTask());
    // A newer picture, or the view's end, made this one stale.
    if (IsCanceled() || handle != assetHandle_ || !handle->AssetObject()) co_return;
    // Read after the wait, since the model may have been replaced or destroyed while the picture
    // loaded.
    const Ref<engine::Node> model =
        gameObjectComponent_ ? gameObjectComponent_->SceneObj() : nullptr;
    const auto texture = model ? handle->GetTexture(model) : nullptr;
    if (!texture) co_return;
    for (const auto& material : contentMaterials_) material->SetTexture(kBaseMap, texture);
}

void PhotoContainerViewComponent::SetBackground() {
    const auto assetId = FastFurniture(cso).AssetId();
    const auto prop = FastFurniture(cso).PropConf();
    // UpdateContent has already checked the component and its model; a new caller must do the
    // same.
    const Ref<engine::Node> model = gameObjectComponent_->SceneObj();
    Ref<engine::Texture> texture;
    if (assetId && prop && prop->Conf()) {
        const std::string& key = prop->Conf()->prop_common_info().bg_base_texture();
        const auto result = ServiceAssetMgr::Instance()->GetAssetAndConfSync(assetId->AssetId());
        if (result && !key.empty()) texture = result->GetTexture(key, model);
    }
    // The texture is still null when the asset, its configuration or the key is missing, and
    // setting it then removes a background set earlier.
    for (const auto& material : backgroundMaterials_) material->SetTexture(kBaseMap, texture);
}

}  // namespace diorama
