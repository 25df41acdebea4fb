#include "bridge/native_manager.h"
#include "catalog/pavra_schema.pb.h"
#include "catalog/schema_tool.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/behaviour.h"
#include "entity/entity.h"
#include "services/assets/service_asset_mgr.h"
#include "services/data/data_center.h"
#include "services/root/host_abilities.h"
#include "services/root/my_app.h"
#include "space/document/element_components.h"
#include "space/document/pick_tags.h"
#include "space/document/placement_components.h"
#include "space/document/scene_object_component.h"
#include "space/document/space_const.h"
#include "space/document/space_contexts.h"
#include "space/elements/block_components.h"
#include "space/elements/container_components.h"
#include "space/elements/container_helper.h"
#include "space/elements/cso_furniture_helper.h"
#include "space/elements/interact_container_builder.h"
#include "space/elements/prop_conf_component.h"
#include "space/elements/space_audio_ability.h"
#include "space/elements/space_container_ability.h"
#include "space/elements/wall_ornament_abilities.h"
#include "space/elements/wall_ornament_builder.h"
#include "space/grid/views/wall_view.h"

namespace diorama {
namespace {

/// What the demo's containers take from a furniture: keys, placement and row.
void ContainerFurnitureData(const Ref<CObject>& cso, const Ref<SpaceFurnitureModel>& model) {
    const std::string assetId = model->AssetId.value_or("");
    cso->AddComp<ObjectIdComponent>(model->ObjectId());
    cso->AddComp<AssetIdComponent>()->SetAssetId(assetId);
    cso->AddComp<SpacePlacementComponent>();
    cso->AddComp<CreateCompleteComponent>();
    cso->AddComp<SceneObjectComponent>();
    cso->AddComp<PropConfComponent>()->SetValue(
        ServiceAssetMgr::Instance()->GetConfAs<::Asset::Prop>(assetId));
}

void AddDemoAbilities(CObject& root) {
    root.AddAbility<ToastAbility>();
    root.AddAbility<SpaceAudioAbilityComponent>();
}

}  // namespace

/// A room of three blocks in a row, without the personal zone around it: a photo wall, a praise
/// board and a music wall on its left walls, each with the posts of the host's sample user. A touch
/// on one opens its page, as the zone's click would.
class ContainersDemo final : public engine::Behaviour {
public:
    Weak<engine::Camera> camera;
    std::string spaceId;
    std::string photoWall;
    std::string praiseBoard;
    std::string musicWall;
    FIELDS(camera, spaceId, photoWall, praiseBoard, musicWall)

private:
    void Start() override {
        SchemaTool::OnInitConfTable();
        MyApp::Init(&AddDemoAbilities);
        DataCenter::Instance()->MyUserId = spaceId;
        InteractContainerBuilder::RegisterFurnitureParts(
            {.buildDataComponent = &ContainerFurnitureData});

        room_ = CSO::Create("room");
        room_->AddContext<SpaceIdContext>()->SpaceId = spaceId;
        room_->AddContext<SpaceTransformContext>()->SpaceTransform = room_->Transform();
        containers_ = room_->AddAbility<SpaceContainerAbility>();
        ornaments_ = room_->AddAbility<SpaceWallOrnamentAbility>();
        room_->Active(true);

        const auto photoBlock = AddBlock(0);
        container_ = AddContainer(photoBlock);
        AddWall(photoBlock, SpaceConst::DefaultRightWall, false);
        AddOrnament(AddBlock(1), praiseBoard);
        musicCso_ = AddOrnament(AddBlock(2), musicWall);

        containers_->LoadContainer();
        ornaments_->LoadKuaKuaContent();
        musicCso_->GetComp<ContainerActionComponent>()->SetActionDirty(
            ContainerActionComponent::ActionName::InitPlayMusic);
    }

    void Update() override {
        NativeManager::Update();  // The app's own pump is not running.
        if (engine::Input::PointerPressed()) Touch(engine::Input::PointerPosition());
    }

    void OnDestroy() override {
        if (const auto audio = MyApp::GetAbility<SpaceAudioAbilityComponent>())
            audio->DestroyAllAudio();
        if (room_) room_->Destroy();
    }

    Ref<CObject> AddBlock(int index) {
        const auto block = CSO::CreateWithParent(room_, fmt::format("block{}", index));
        block->AddComp<BlockComponent>();
        block->AddComp<PosComponent>()->SetPos({16 * index, 0, 0});
        block->AddComp<IndexComponent>()->SetValue(index);
        block->AddComp<LeftWallComponent>();
        block->AddComp<RightWallComponent>();
        block->Transform()->SetLocalPosition({4.0f * index, 0, 0});
        return block;
    }

    static void AddWall(const Ref<CObject>& block, std::string_view assetId, bool isLeft) {
        const auto wall = CSO::CreateWithParent(block, "wall");
        wall->AddComp<AssetIdComponent>()->SetAssetId(std::string(assetId));
        wall->AddComp<ColorParamComponent>()->SetColorParam({250, 226, 214, 255});
        wall->AddComp<BlockOutlineComponent>();
        wall->AddComp<CreateCompleteComponent>();
        wall->AddComp<SpaceCreateCompleteFlagComponent>();
        wall->AddComp<WallTypeComponent>()->wallType =
            isLeft ? WallTypeComponent::kLeft : WallTypeComponent::kRight;
        wall->AddView<WallViewComponent>();
        WallSlot(block, isLeft)->SetWall(wall);
    }

    Ref<CObject> AddContainer(const Ref<CObject>& block) {
        const auto model = New<SpaceBlockModel>();
        model->LeftWall = New<SpaceWallModel>();
        model->LeftWall->AssetId = photoWall;
        model->LeftWall->SetObjectId("900001");
        const auto* type = CSOFurnitureHelper::GetGetPropTypeInfo(photoWall);
        const auto container = ContainerHelper::LoadContainer(
            room_, block, model, true, type ? &type->wall_type_info() : nullptr);
        LoadModel(container);
        return container;
    }

    /// In a zone the furniture view does this.
    static Task<> LoadModel(Ref<CObject> container) {
        const auto asset = co_await ServiceAssetMgr::Instance()->GetAssetAndConfAsync(
            container->GetComp<AssetIdComponent>()->AssetId());
        if (container->Destroying() || !asset) co_return;
        const auto model = asset->GetDefaultInstance(container->Transform());
        container->GetComp<SceneObjectComponent>()->SetSceneObj(model);
        container->GetComp<CreateCompleteComponent>()->SetValue(true);
    }

    Ref<CObject> AddOrnament(const Ref<CObject>& block, const std::string& assetId) {
        AddWall(block, SpaceConst::DefaultLeftWall, true);
        const auto ornament = New<SpaceWallOrnament>();
        ornament->AssetId = assetId;
        return CSO::CreateWithParent<WallOrnamentBuilder>(
            block, "ornament", {ornament, Ref<SpaceElementModel>(), true});
    }

    void Touch(const Vector2& point) {
        const auto hit = engine::Physics::Raycast(camera->ScreenPointToRay(point));
        const auto tag = hit ? hit->node->GetComponent<BoxGetFurniture>() : nullptr;
        if (!tag) return;
        const auto touched = room_->GetChildByKey<ObjectIdComponent>(tag->m_strEntityUid);
        if (touched == container_) {
            const bool empty = container_->GetComp<FeedContentInfoComponent>()->Value().empty();
            if (empty) ContainerHelper::OpenContainerPublishNaPage(room_, container_);
            if (!empty) ContainerHelper::OpenContainerNaPage(room_, container_);
        } else if (touched && touched == musicCso_) {
            WallOrnamentHelper::OpenMusicWallNaPage(room_, touched);
        } else if (touched) {
            WallOrnamentHelper::OpenKuaKuaNaPage(room_, touched);
        }
    }

    Ref<CObject> room_;
    Ref<CObject> container_;
    Ref<CObject> musicCso_;
    Ref<SpaceContainerAbility> containers_;
    Ref<SpaceWallOrnamentAbility> ornaments_;
};

REGISTER_TYPE(ContainersDemo);

}  // namespace diorama
