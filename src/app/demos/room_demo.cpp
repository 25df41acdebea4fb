#include "catalog/schema_tool.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/scene/behaviour.h"
#include "entity/entity.h"
#include "look/custom_shadow.h"
#include "space/document/element_components.h"
#include "space/document/space_contexts.h"
#include "space/elements/environment_abilities.h"
#include "space/elements/environment_builders.h"
#include "space/elements/environment_views.h"
#include "space/elements/space_block_ability.h"
#include "space/elements/space_elements_ability.h"
#include "space/elements/space_furniture_ability.h"
#include "space/grid/ray_test_ability.h"
#include "space/grid/space_grid_ability.h"
#include "space/grid/views/placeable_sync_views.h"

namespace diorama {

/// A furnished room from its document, with its background, light and climate, as a zone builds
/// them, and no editor. Each touch gives the room the next of `lights`.
class RoomDemo final : public engine::Behaviour {
public:
    Weak<CustomShadowRenderByCamera> shadows;
    Ref<ZoneSpaceModel> document;
    Ref<SpaceCommonModel> common;
    std::vector<std::string> lights;

    FIELDS(shadows, document, common, lights)

private:
    void Start() override {
        SchemaTool::OnInitConfTable();
        zone_ = CSO::Create("zone");
        zone_->AddAbility<SpaceLightAbility>();
        zone_->AddAbility<SpaceBackgroundAbilityComponent>();
        zone_->Active(true);

        room_ = CSO::CreateWithParent(zone_, "room");
        room_->AddComp<SpaceIdDataComponent>(document->SpaceId.value_or("room"));
        room_->AddContext<SpaceTransformContext>()->SpaceTransform = room_->Transform();
        room_->AddAbility<SpaceGridAbility>();
        room_->AddAbility<RayTestAbilityComponet>();
        room_->AddAbility<SpaceFurnitureAbility>();
        room_->AddAbility<SpaceBlockAbilityComponent>();
        room_->AddView<SpacePlaceableObjSyncView>();
        room_->AddAbility<SpaceElementsAbility>()->LoadNormalSpaceChildren(
            New<SpaceMetaModel>(document));

        if (common->BackgroundModel) {
            CSO::CreateWithParent<BackgroundBuilder>(zone_, "background",
                                                     {common->BackgroundModel});
        }
        if (!common->LightModel.empty()) {
            light_ = CSO::CreateWithParent<LightBuilder>(zone_, "light", {common->LightModel[0]});
        }
        if (common->ClimateModel) {
            CSO::CreateWithParent<ClimateBuilder>(zone_, "climate", {common->ClimateModel});
        }
        if (shadows) shadows->AddCamera(engine::Camera::Main());
    }

    void Update() override {
        if (engine::Input::PointerPressed() && !lights.empty()) {
            zone_->GetAbility<SpaceLightAbility>()->Update(lights[next_]);
            next_ = (next_ + 1) % lights.size();
        }
        if (shadows && light_) shadows->SetLight(light_->GetView<LightViewComponent>()->GetLight());
    }

    void OnDestroy() override {
        if (zone_) zone_->Destroy();
    }

    Ref<CObject> zone_;
    Ref<CObject> room_;
    Ref<CObject> light_;
    std::size_t next_ = 0;
};

REGISTER_TYPE(RoomDemo);

}  // namespace diorama
