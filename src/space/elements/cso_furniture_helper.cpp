#include "space/elements/cso_furniture_helper.h"

#include "catalog/pavra_schema.pb.h"
#include "engine/physics/colliders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/layers.h"
#include "services/assets/service_asset_mgr.h"
#include "space/document/pick_tags.h"

namespace diorama::CSOFurnitureHelper {

void SetSignAndLayer(const Ref<engine::Node>& obj, const std::string& uid) {
    if (!obj) return;
    auto colliders = obj->GetComponentsInChildren<engine::Collider>();
    if (colliders.empty()) {
        if (const auto renderer = obj->GetComponentInChildren<engine::MeshRenderer>()) {
            renderer->GetNode()->AddComponent<engine::BoxCollider>();
            colliders = obj->GetComponentsInChildren<engine::Collider>();
        }
    }
    const int layer = engine::NameToLayer("Furniture");
    for (const auto& collider : colliders) {
        collider->GetNode()->GetOrAddComponent<BoxGetFurniture>()->Init(uid);
        collider->GetNode()->SetLayer(layer);
    }
    obj->SetLayer(layer);
}

const ::Asset::PropTypeInfo* GetGetPropTypeInfo(std::string_view assetId) {
    const auto* row = ServiceAssetMgr::Instance()->GetConfAs<::Asset::Prop>(assetId);
    return row && row->has_prop_type_info() ? &row->prop_type_info() : nullptr;
}

}  // namespace diorama::CSOFurnitureHelper
