/*
 * Creates a zone's shared light and climate from its common data, and later pushes a newer
 * environment model onto the elements that already stand in the zone. The refresh finds each
 * element by its component type and passes over a kind that the zone or the model lacks, so a
 * partial model changes only part of the environment.
 */
#include "features/hive/backdrop/common_element_ability.h"

#include "entity/entity.h"
#include "features/hive/components.h"
#include "features/hive/states/zone_faster.h"
#include "space/camera/camera_faster.h"
#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "space/document/scene_object_component.h"
#include "space/elements/cso_faster.h"
#include "space/elements/environment_builders.h"

namespace diorama {
namespace {

using Env = EnvironmentElement;

}  // namespace

void HiveZoneCommonElementAbility::CreateCommonElement() {
    const auto common = FastHiveZone(cso).HiveZoneCommonData();
    if (!common) return;
    if (!common->LightModel.empty()) {
        // Only the first light of the list is used, here and in the refresh; further entries have
        // no effect.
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
    if (const auto background = Env::First<SpaceCSOBackgroundComponent>(cso);
        background && common.BackgroundModel) {
        Env::Retarget(background, *common.BackgroundModel);
        if (const auto color = FastBackground(background).ColorParam()) {
            color->SetColorParam(common.BackgroundModel->ColorParam);
        }
        // Asked after the retarget, so the answer is about the element with its new model; a
        // finished one is not marked.
        if (!Env::IsFinished(background)) Env::ForceAssetDirty(background);
    }
    if (const auto climate = Env::First<SpaceCSOClimateComponent>(cso);
        climate && common.ClimateModel) {
        Env::Retarget(climate, *common.ClimateModel);
        if (!Env::IsFinished(climate)) Env::ForceAssetDirty(climate);
    }
    if (const auto light = Env::First<SpaceCSOLightComponent>(cso);
        light && !common.LightModel.empty()) {
        // A light of the same id takes the change on its scene object once it has one.
        if (!Env::Retarget(light, *common.LightModel[0])) {
            // When Retarget returns false, a finished light with a node has only that node marked;
            // one that is unfinished or has no node yet has its asset marked instead.
            const auto node = FastLight(light).GameObject();
            if (Env::IsFinished(light) && node) {
                node->ForceDirty();
            } else {
                Env::ForceAssetDirty(light);
            }
        } else if (!Env::IsFinished(light)) {
            Env::ForceAssetDirty(light);
        }
    }
    if (const auto camera = Env::First<SpaceCSOCameraComponent>(cso)) {
        // No camera model is applied here, so the node is marked on each refresh, whatever else
        // changed.
        if (const auto node = FastCamera(camera).GameObject()) node->ForceDirty();
    }
}

}  // namespace diorama
