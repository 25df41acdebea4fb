#include "app/demos/demo_room.h"
#include "bridge/native_manager.h"
#include "catalog/schema_tool.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/scene/behaviour.h"
#include "entity/entity.h"
#include "look/custom_shadow.h"
#include "space/elements/environment_abilities.h"
#include "space/elements/environment_views.h"

namespace diorama {

/// A furnished room from its document, with its walls' posts, praises and music, its background,
/// light and climate, as a zone builds them, and no editor. Each touch gives the room the next of
/// `lights`.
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
        StartDemoApp(document->SpaceId.value_or("room"));
        zone_ = CSO::Create("zone");
        zone_->AddAbility<SpaceLightAbility>();
        zone_->AddAbility<SpaceBackgroundAbilityComponent>();
        zone_->Active(true);

        room_ = LoadDemoRoom(zone_, document);

        light_ = LoadDemoEnvironment(zone_, *common);
        if (shadows) shadows->AddCamera(engine::Camera::Main());
    }

    void Update() override {
        NativeManager::Update();  // The app's own pump is not running.
        if (engine::Input::PointerPressed() && !lights.empty()) {
            zone_->GetAbility<SpaceLightAbility>()->Update(lights[next_]);
            next_ = (next_ + 1) % lights.size();
        }
        if (shadows && light_) shadows->SetLight(light_->GetView<LightViewComponent>()->GetLight());
    }

    void OnDestroy() override {
        StopDemoApp();
        if (zone_) zone_->Destroy();
    }

    Ref<CObject> zone_;
    Ref<CObject> room_;
    Ref<CObject> light_;
    std::size_t next_ = 0;
};

REGISTER_TYPE(RoomDemo);

}  // namespace diorama
