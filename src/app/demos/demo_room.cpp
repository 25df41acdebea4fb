/*
 * Builds the pieces that the room demos share: the app root with its user id, a room laid out from
 * a document, the room's surroundings, a hand-laid block with two walls, and a camera rig. Each
 * builder creates an entity under the parent it is given, hangs components, contexts, abilities
 * and views on it, and returns it for the caller to keep. No state is held here; what lasts sits
 * in those entities, in MyApp and in DataCenter. A demo that wants the app root calls StartDemoApp
 * before it loads a room, and StopDemoApp before it destroys its scene.
 */
#include "app/demos/demo_room.h"

#include "catalog/pavra_schema.pb.h"
#include "entity/entity.h"
#include "services/data/data_center.h"
#include "services/root/host_abilities.h"
#include "services/root/my_app.h"
#include "space/camera/camera_builder.h"
#include "space/camera/camera_data_component.h"
#include "space/camera/space_camera_abilities.h"
#include "space/document/element_components.h"
#include "space/document/space_const.h"
#include "space/document/space_contexts.h"
#include "space/elements/block_components.h"
#include "space/elements/container_components.h"
#include "space/elements/environment_builders.h"
#include "space/elements/space_audio_ability.h"
#include "space/elements/space_block_ability.h"
#include "space/elements/space_container_ability.h"
#include "space/elements/space_elements_ability.h"
#include "space/elements/space_furniture_ability.h"
#include "space/elements/wall_ornament_abilities.h"
#include "space/elements/wall_ornament_builder.h"
#include "space/grid/ray_test_ability.h"
#include "space/grid/space_grid_ability.h"
#include "space/grid/views/placeable_sync_views.h"
#include "space/grid/views/wall_view.h"

namespace diorama {
namespace {

void AddDemoAbilities(CObject& root) {
    root.AddAbility<ToastAbility>();
    root.AddAbility<SpaceAudioAbilityComponent>();
}

}  // namespace

void StartDemoApp(const std::string& userId) {
    MyApp::Init(&AddDemoAbilities);
    DataCenter::Instance()->MyUserId = userId;
}

void StopDemoApp() {
    // With no audio ability to be found the call does nothing. MyUserId stays as StartDemoApp set
    // it.
    if (const auto audio = MyApp::GetAbility<SpaceAudioAbilityComponent>())
        audio->DestroyAllAudio();
}

Ref<CObject> LoadDemoRoom(const Ref<CObject>& parent, const Ref<ZoneSpaceModel>& document) {
    // RoomDemo falls back to the same "room" when it names the signed-in user, so user and space
    // share one id. Changing the fallback in one place only would part them for a document without
    // a SpaceId.
    const std::string spaceId = document->SpaceId.value_or("room");
    const auto room = CSO::CreateWithParent(parent, "room");
    room->AddComp<SpaceIdDataComponent>(spaceId);
    room->AddContext<SpaceIdContext>()->SpaceId = spaceId;
    room->AddContext<SpaceTransformContext>()->SpaceTransform = room->Transform();
    room->AddAbility<SpaceGridAbility>();
    room->AddAbility<RayTestAbilityComponet>();
    room->AddAbility<SpaceFurnitureAbility>();
    room->AddAbility<SpaceBlockAbilityComponent>();
    room->AddView<SpacePlaceableObjSyncView>();
    const auto containers = room->AddAbility<SpaceContainerAbility>();
    const auto ornaments = room->AddAbility<SpaceWallOrnamentAbility>();
    // One meta model wraps the document and feeds all three loaders: elements first, then
    // containers, then ornaments.
    const auto meta = New<SpaceMetaModel>(document);
    room->AddAbility<SpaceElementsAbility>()->LoadNormalSpaceChildren(meta);
    containers->LoadContainer(meta);
    ornaments->LoadKuaKuaContent(meta);
    // As a zone does once the room is on screen: the music walls start their playlists.
    for (const auto& ornament : room->GetCollection<WallOrnamentTypeComponent>()->ObjectList()) {
        // Only music ornaments go on to the request below; the other types are left as they were
        // loaded.
        if (ornament->GetComp<WallOrnamentTypeComponent>()->Value() !=
            ::Asset::WallOrnamentType_Music)
            continue;
        // This marks the start of the playlist as wanted on the ornament's action component. It
        // runs after all three loaders, so it reaches the ornaments they have added by then.
        ornament->GetComp<ContainerActionComponent>()->SetActionDirty(
            ContainerActionComponent::ActionName::InitPlayMusic);
    }
    return room;
}

Ref<CObject> LoadDemoEnvironment(const Ref<CObject>& zone, const SpaceCommonModel& common) {
    if (common.BackgroundModel) {
        CSO::CreateWithParent<BackgroundBuilder>(zone, "background", {common.BackgroundModel});
    }
    // Stays null when the document names no light, which is why RoomDemo and SeatsDemo test it
    // before they ask for its view.
    Ref<CObject> light;
    if (!common.LightModel.empty()) {
        // Only the first light is built: of a list of three, the second and third are ignored.
        light = CSO::CreateWithParent<LightBuilder>(zone, "light", {common.LightModel[0]});
    }
    if (common.ClimateModel) {
        CSO::CreateWithParent<ClimateBuilder>(zone, "climate", {common.ClimateModel});
    }
    return light;
}

// The wall becomes a child of the block but is not yet its left or right one; the caller has to
// record that, as AddDemoBlock does.
Ref<CObject> AddDemoWall(const Ref<CObject>& block, const char* assetId) {
    const auto wall = CSO::CreateWithParent(block, "wall");
    wall->AddComp<AssetIdComponent>()->SetAssetId(assetId);
    wall->AddComp<ColorParamComponent>()->SetColorParam({250, 226, 214, 255});
    wall->AddComp<BlockOutlineComponent>();
    wall->AddComp<CreateCompleteComponent>();
    wall->AddComp<SpaceCreateCompleteFlagComponent>();
    wall->AddComp<WallTypeComponent>();
    // The view goes on last, so that it finds the asset, colour and type whenever it looks for
    // them.
    wall->AddView<WallViewComponent>();
    return wall;
}

Ref<CObject> AddDemoBlock(const Ref<CObject>& room) {
    const auto block = CSO::CreateWithParent(room, "block");
    // Being a child does not tell a wall's side, so each one is also stored in the component for
    // its side.
    block->AddComp<LeftWallComponent>()->SetWall(AddDemoWall(block, SpaceConst::DefaultLeftWall));
    block->AddComp<RightWallComponent>()->SetWall(AddDemoWall(block, SpaceConst::DefaultRightWall));
    block->AddComp<PosComponent>();
    block->AddComp<BlockComponent>();
    return block;
}

Ref<CObject> AddDemoSpaceCamera(const Ref<CObject>& zone) {
    // The grid data goes on the zone before the camera is built under it. The abilities below sit
    // on the zone too, so a caller reaches them there and not through the returned camera.
    zone->AddComp<SpaceCameraGridDataComponent>();
    const auto camera = CSO::CreateWithParent<CameraBuilder>(zone, "camera");
    zone->AddAbility<SpaceCameraParamAbility>();
    zone->AddAbility<SpaceCameraShowAllAbility>();
    zone->AddAbility<SpaceCameraFocusAbility>();
    zone->AddAbility<SpaceCameraEventAbility>();
    return camera;
}

}  // namespace diorama
