#include "features/hive/backdrop/common_element_ability.h"

#include "entity/entity.h"
#include "features/hive/components.h"
#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "space/document/scene_object_component.h"
#include "space/elements/environment_builders.h"

namespace diorama {
namespace {

template <class Marker>
Ref<CObject> FirstWith(const Ref<CObject>& root) {
    for (const auto& element : root->GetCollection<Marker>()->ObjectList()) {
        if (!element->Destroyed()) return element;
    }
    return nullptr;
}

/// Gives the element the model's object id (a new component when it differs) and asset. Tells
/// whether the id was replaced.
bool Retarget(const Ref<CObject>& element, const SpaceObjectModel& model) {
    bool replaced = false;
    const auto id = element->GetComp<ObjectIdComponent>();
    if (!id || id->ObjId() != model.ObjectId()) {
        if (id) element->RemoveComp(id);
        element->AddComp<ObjectIdComponent>(model.ObjectId());
        replaced = true;
    }
    if (const auto asset = element->GetComp<AssetIdComponent>(); asset && model.AssetId) {
        asset->SetAssetId(*model.AssetId);
    }
    return replaced;
}

bool IsFinished(const Ref<CObject>& element) {
    const auto complete = element->GetComp<CreateCompleteComponent>();
    return complete && complete->Value();
}

/// An element that has not finished loads the new asset.
void ForceAssetDirty(const Ref<CObject>& element) {
    if (const auto asset = element->GetComp<AssetIdComponent>()) asset->ForceDirty();
}

}  // namespace

void HiveZoneCommonElementAbility::CreateCommonElement() {
    const auto common = cso->GetComp<HiveZoneCommonDataComponent>();
    if (!common) return;
    if (!common->LightModel.empty()) {
        CSO::CreateWithParent<LightBuilder>(cso, "light", {common->LightModel[0]});
    }
    if (common->ClimateModel) {
        CSO::CreateWithParent<ClimateBuilder>(cso, "climate", {common->ClimateModel});
    }
}

void HiveZoneCommonElementAbility::RefreshCommonElement(
    const Ref<SpaceCommonModel>& spaceCommonModel) {
    if (!spaceCommonModel) return;
    const SpaceCommonModel& common = *spaceCommonModel;
    if (const auto background = FirstWith<SpaceCSOBackgroundComponent>(cso);
        background && common.BackgroundModel) {
        Retarget(background, *common.BackgroundModel);
        if (const auto color = background->GetComp<ColorParamComponent>()) {
            color->SetColorParam(common.BackgroundModel->ColorParam);
        }
        if (!IsFinished(background)) ForceAssetDirty(background);
    }
    if (const auto climate = FirstWith<SpaceCSOClimateComponent>(cso);
        climate && common.ClimateModel) {
        Retarget(climate, *common.ClimateModel);
        if (!IsFinished(climate)) ForceAssetDirty(climate);
    }
    if (const auto light = FirstWith<SpaceCSOLightComponent>(cso);
        light && !common.LightModel.empty()) {
        // A light of the same id takes the change on its scene object once it has one.
        if (!Retarget(light, *common.LightModel[0])) {
            const auto node = light->GetComp<SceneObjectComponent>();
            if (IsFinished(light) && node) {
                node->ForceDirty();
            } else {
                ForceAssetDirty(light);
            }
        } else if (!IsFinished(light)) {
            ForceAssetDirty(light);
        }
    }
    if (const auto camera = FirstWith<SpaceCSOCameraComponent>(cso)) {
        if (const auto node = camera->GetComp<SceneObjectComponent>()) node->ForceDirty();
    }
}

}  // namespace diorama
