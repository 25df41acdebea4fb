/*
 * Runs the block tool on its own by turning pointer events into calls on a single brush. Start
 * builds the demo app, then the zone with its camera and abilities, then the room and its light,
 * and frames the result. Update starts a brush on a press, feeds it while the pointer is held and
 * ends it on release, after which the room is framed again. Whether brush_ is set is the whole
 * state of a drag, and BlockUnder and FrameRoom read the blocks afresh from the zone's collection.
 */
#include <fmt/format.h>

#include "app/demos/demo_room.h"
#include "base/log.h"
#include "bridge/native_manager.h"
#include "catalog/schema_tool.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/scene/behaviour.h"
#include "entity/entity.h"
#include "features/zone/decoration/brush_block.h"
#include "look/custom_shadow.h"
#include "space/camera/camera_data_component.h"
#include "space/camera/ormely_space_camera.h"
#include "space/camera/space_camera_abilities.h"
#include "space/document/element_components.h"
#include "space/document/scene_object_component.h"
#include "space/document/space_contexts.h"
#include "space/elements/block_components.h"
#include "space/elements/environment_abilities.h"
#include "space/elements/environment_views.h"
#include "space/gestures/space_selection_ability.h"

namespace diorama {

/// A furnished room of a few blocks under the space camera, where a block is dragged by hand as
/// hard decoration would: a press on a block starts the block tool, which offers the free cells
/// beside the others, and the release moves it there with its furniture. Nothing of the zone's
/// own input is involved; the tool is started here.
class BlockDragDemo final : public engine::Behaviour {
public:
    Weak<CustomShadowRenderByCamera> shadows;
    // Document and common must be set before Start reads them. Only the id inside the document may
    // be missing, and then "room" stands in for it.
    Ref<ZoneSpaceModel> document;
    Ref<SpaceCommonModel> common;
    Color background{0.965f, 0.886f, 0.91f, 1};

    FIELDS(shadows, document, common, background)

private:
    void Start() override {
        SchemaTool::OnInitConfTable();
        StartDemoApp(document->SpaceId.value_or("room"));
        zone_ = CSO::Create("zone");
        // The same id as the demo app was given, so that the app and the zone speak of one space.
        zone_->AddContext<SpaceIdContext>()->SpaceId = document->SpaceId.value_or("room");
        const auto camera = AddDemoSpaceCamera(zone_);
        zone_->AddAbility<SpaceSelectionAbility>();
        zone_->AddAbility<SpaceLightAbility>();
        zone_->AddAbility<SpaceBackgroundAbilityComponent>();
        zone_->Active(true);

        room_ = LoadDemoRoom(zone_, document);
        light_ = LoadDemoEnvironment(zone_, *common);
        const auto view = camera->GetComp<SceneObjectComponent>()->SceneObj();
        view->GetComponent<OrmelySpaceCamera>()->backgroundColor = background;
        // Comes after the room is loaded, since it measures the zone's blocks. The tween is
        // skipped so that the first view is already in place; after a drop the camera moves there
        // gradually.
        FrameRoom(true);
    }

    void Update() override {
        NativeManager::Update();  // The app's own pump is not running.
        const Vector2 pointer = engine::Input::PointerPosition();
        // The test of brush_ keeps a second press from replacing a drag that is still going on.
        if (engine::Input::PointerPressed() && !brush_) {
            if (const auto block = BlockUnder(pointer)) {
                brush_ = New<PersonalZoneBrushBlock>(zone_, block);
                brush_->Start(pointer);
            }
        } else if (brush_ && engine::Input::PointerReleased()) {
            // Emptying brush_ first marks the drag as over, while the local reference keeps the
            // brush alive for End and for the log below. The position is read after End, so it is
            // where the block came to rest.
            const auto brush = std::exchange(brush_, nullptr);
            brush->End();
            const Vector3Int at = brush->BrushCObject->GetComp<PosComponent>()->Pos();
            Log::Info("{}", fmt::format("room block {} at ({}, {}, {})",
                                        BrushBlockHelper::GetBlockIndex(brush->BrushCObject), at.x,
                                        at.y, at.z));
            FrameRoom(false);
        } else if (brush_ && engine::Input::PointerHeld()) {
            brush_->Update(pointer);
        }
        // Done on each update, drag or not, so the shadows use the light that the view holds at
        // that moment.
        if (shadows && light_) shadows->SetLight(light_->GetView<LightViewComponent>()->GetLight());
    }

    void OnDestroy() override {
        // The brush was made with the zone, so it is let go before the zone is destroyed.
        brush_ = nullptr;
        StopDemoApp();
        if (zone_) zone_->Destroy();
    }

    /// The camera frames the blocks where they are now.
    void FrameRoom(bool skipTween) const {
        // The limits start inside out, so the first block sets both. A block covers 16 by 16 cells
        // from its position: blocks at x 0 and 16 give low 0 and high 32.
        Vector3Int low(std::numeric_limits<int>::max());
        Vector3Int high(std::numeric_limits<int>::min());
        for (const auto& block : zone_->GetCollection<BlockComponent>()->ObjectList()) {
            const Vector3Int at = block->GetComp<PosComponent>()->Pos();
            low = glm::min(low, at);
            high = glm::max(high, at + Vector3Int(16, 0, 16));
        }
        // With no blocks the limits are still inside out, and the camera stays as it was.
        if (low.x > high.x) return;
        zone_->GetComp<SpaceCameraGridDataComponent>()->SetCameraSize({low.x, 0, low.z},
                                                                      {high.x, 0, high.z});
        zone_->GetAbility<SpaceCameraShowAllAbility>()->ShowAll(true, skipTween);
        if (shadows) shadows->AddCamera(zone_->GetAbility<SpaceCameraParamAbility>()->Camera());
    }

    /// The block whose floor lies under the pixel, if any.
    Ref<CObject> BlockUnder(const Vector2& pointer) const {
        // The pixel becomes a ray, the ray a point on the plane at height 0, and the point a block
        // cell. Walls and furniture are not tested, so a press on a tall piece counts for the
        // floor behind it, where the ray comes down.
        const auto camera = zone_->GetAbility<SpaceCameraParamAbility>()->Camera();
        if (!camera) return nullptr;
        const auto ray = camera->ScreenPointToRay(pointer);
        const auto distance = Plane::Through(Vector3(0), kUp).Raycast(ray);
        if (!distance) return nullptr;
        const Vector3Int cell = BrushBlockHelper::GetBlockPos(ray.PointAt(*distance));
        for (const auto& block : zone_->GetCollection<BlockComponent>()->ObjectList()) {
            // Compares for exact equality, so both helpers must count in the same block units.
            if (BrushBlockHelper::GetBlockCoords(block) == cell) return block;
        }
        return nullptr;
    }

    Ref<CObject> zone_;
    Ref<CObject> room_;
    Ref<CObject> light_;
    Ref<PersonalZoneBrushBlock> brush_;
};

REGISTER_TYPE(BlockDragDemo);

}  // namespace diorama
