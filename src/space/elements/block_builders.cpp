/*
 * Turns the saved cells of a room into entities and reads them back into models. Building a block
 * adds its data components, fills the two wall slots and the floor slot with child entities, and
 * adds the view and the ability last. A side whose asset is a photo wall becomes a container, any
 * other side a plain wall. The block also holds on to the model it was built from, because
 * ornaments and container settings are not kept on the wall entities; export merges them back in
 * from there.
 */
#include "space/elements/block_builders.h"

#include "catalog/pavra_schema.pb.h"
#include "catalog/prop_properties.h"
#include "services/assets/service_asset_mgr.h"
#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "space/elements/block_components.h"
#include "space/elements/container_helper.h"
#include "space/elements/cso_faster.h"
#include "space/elements/cso_furniture_helper.h"
#include "space/elements/shell_views.h"
#include "space/elements/space_block_ability.h"
#include "space/elements/wall_ornament_builder.h"

namespace diorama {
namespace {

/// The model that a block was built from, which keeps what the block does not show.
struct BlockOriginalInfoComponent : CSODataComponent<Ref<SpaceBlockModel>> {};

Ref<SpaceWallModel> SideOf(const Ref<SpaceBlockModel>& model, bool isLeft) {
    return isLeft ? model->LeftWall : model->RightWall;
}

/// A container wall of the kind that holds posts.
const ::Asset::WallTypeInfo* PhotoWallOf(const std::string& assetId) {
    // Filled in by GetPropType. If it stays null or holds another message type, the cast below
    // gives null and the side is built as an ordinary wall.
    const google::protobuf::Message* detail = nullptr;
    if (CSOFurnitureHelper::GetPropType(assetId, &detail) != ::Asset::PropTypeNew_Wall) {
        return nullptr;
    }
    const auto* wall = dynamic_cast<const ::Asset::WallTypeInfo*>(detail);
    return wall && wall->container_wall_type() == ::Asset::ContainerWallType_PhotoWall ? wall
                                                                                       : nullptr;
}

void LoadWallOrnament(const Ref<CObject>& block, const Ref<SpaceWallModel>& wall, bool isLeft) {
    if (!wall->Ornament) return;
    // A scratch model that only carries the direction and size of the wall's own prop, not the
    // ornament's, to the builder. Without a catalog row the direction stays None.
    const auto element = New<SpaceElementModel>();
    if (const auto* row = CSOFurnitureHelper::GetPropConf(wall->AssetId.value_or(""))) {
        element->Direction = static_cast<FaceDirection>(DirectionOf(*row));
        element->Size = SizeOf(*row);
    }
    CSO::CreateWithParent<WallOrnamentBuilder>(block, "ornament",
                                               {wall->Ornament, element, isLeft});
}

Ref<SpaceWallModel> ExportSide(const Ref<CObject>& block, const Ref<SpaceBlockModel>& original,
                               bool isLeft) {
    const auto built = original ? SideOf(original, isLeft) : nullptr;
    const auto slot = WallSlot(block, isLeft);
    Ref<SpaceWallModel> side;
    // A wall takes precedence: the container is looked at only when the slot has no wall.
    if (slot && slot->Wall()) {
        side = WallBuilder::Export(slot->Wall());
    } else if (const auto container = slot ? slot->Container() : nullptr) {
        side = New<SpaceWallModel>();
        side->SetObjectId(FastFurniture(container).ObjectId()->ObjId());
        side->AssetId = FastFurniture(container).AssetId()->AssetId();
        // The container that the block was built with, unchanged, saves its wall as it came.
        if (built && built->ObjectId() == side->ObjectId() && built->AssetId == side->AssetId) {
            // For example, a side built as object "w1" with asset "a1" keeps its colour while the
            // container still has both ids; a container with id "w2" leaves the colour at its
            // default.
            side->ColorParam = built->ColorParam;
        }
    } else {
        // Leaving here skips the merge below, so a side that has been emptied does not bring back
        // its old ornament or settings.
        return nullptr;
    }
    // These come from the built side even when the wall or container has since been replaced. The
    // ornament is shared with the built model, not copied.
    if (built) {
        side->Ornament = built->Ornament;
        side->ContainerConfig = built->ContainerConfig;
    }
    return side;
}

}  // namespace

void BlockBuilder::OnBuild(const Ref<CObject>& cso, const Args& args) {
    const auto model = args.GetOr<Ref<SpaceBlockModel>>(0);
    const auto space = args.GetOr<Ref<CObject>>(1);
    if (!model) throw Error("A block needs its model");

    cso->AddComp<SpaceCSOBlockComponent>();
    cso->AddComp<BlockComponent>();
    cso->AddComp<ObjectIdComponent>(model->ObjectId());
    cso->AddComp<PosComponent>()->SetPos(model->Position);
    cso->AddComp<IndexComponent>()->SetValue(model->Index);
    // Held by reference, so a later change to this model's ornaments or container settings shows
    // up in Export.
    cso->AddComp<BlockOriginalInfoComponent>()->Value = model;
    cso->AddComp<BlockOutlineComponent>();
    cso->AddComp<SpaceCSOTypeComponent>()->SetCSOType(CSOType::Block);
    // Both slots must exist before LoadWall runs, which looks them up and uses the result without
    // a null check.
    cso->AddComp<LeftWallComponent>();
    cso->AddComp<RightWallComponent>();
    LoadWall(space, cso, model, true);
    LoadWall(space, cso, model, false);
    // The slot is added even when the model has no floor, so its presence alone does not mean that
    // there is one.
    const auto floor = cso->AddComp<FloorComponent>();
    if (model->Floor)
        floor->SetFloor(CSO::CreateWithParent<FloorBuilder>(cso, "floor", {model->Floor}));

    // Added once the slots are filled, so that the view and the ability start on a block with its
    // data in place.
    cso->AddView<BlockViewComponent>();
    cso->AddAbility<SpaceBlockAbilityComponent>();
}

void BlockBuilder::LoadWall(const Ref<CObject>& space, const Ref<CObject>& block,
                            const Ref<SpaceBlockModel>& model, bool isLeft) {
    const auto wall = SideOf(model, isLeft);
    if (!wall) return;
    if (const auto* photoWall = PhotoWallOf(wall->AssetId.value_or(""))) {
        // Only a photo wall needs the room; a block with ordinary walls can be built without one.
        if (!space) throw Error("A block with a photo wall needs its space");
        ContainerHelper::LoadContainer(space, block, model, isLeft, photoWall);
        LoadWallOrnament(block, wall, isLeft);
        return;
    }
    // SetWall destroys the wall that the slot held before, so loading a side again replaces its
    // wall.
    WallSlot(block, isLeft)
        ->SetWall(CSO::CreateWithParent<WallBuilder>(block, isLeft ? "left wall" : "right wall",
                                                     {wall, isLeft}));
    // An ornament on an ordinary right wall is not built, yet it is not lost: ExportSide still
    // takes it from the built model.
    if (isLeft) LoadWallOrnament(block, wall, isLeft);
}

// Walls, floor and the kept original model stay as they are. Export reads position and index from
// these components, so it sees the update.
void BlockBuilder::OnUpdate(const Ref<CObject>& block, const Ref<SpaceBlockModel>& model) {
    FastBlock(block).Pos()->SetPos(model->Position);
    FastBlock(block).Index()->SetValue(model->Index);
}

Ref<SpaceBlockModel> BlockBuilder::Export(const Ref<CObject>& block) {
    const auto original = block->GetComp<BlockOriginalInfoComponent>();
    const auto built = original ? original->Value : nullptr;
    const auto model = New<SpaceBlockModel>();
    model->Position = FastBlock(block).Pos()->Pos();
    model->Index = FastBlock(block).Index()->index();
    model->LeftWall = ExportSide(block, built, true);
    model->RightWall = ExportSide(block, built, false);
    const auto floor = FastBlock(block).Floor();
    if (floor && floor->Floor()) model->Floor = FloorBuilder::Export(floor->Floor());
    return model;
}

namespace {

/// What floors and walls share, in the order in which they add it.
void AddShellData(const Ref<CObject>& cso, const Ref<SpaceObjectModel>& model) {
    // The object id is set only here. SetShellData leaves it alone, so giving a floor or wall
    // another model changes its look but not its identity.
    cso->AddComp<ObjectIdComponent>(model->ObjectId());
    cso->AddComp<AssetIdComponent>();
    cso->AddComp<ColorParamComponent>();
    cso->AddComp<BlockOutlineComponent>();
}

// Expects the components from AddShellData and a WallTypeComponent, which both builders add before
// their first SetData. An absent asset is stored as an empty string.
void SetShellData(const Ref<CObject>& cso, const Ref<SpaceObjectModel>& model,
                  const ColorParam& color, int wallType) {
    Fast(cso).AssetId()->SetAssetId(model->AssetId.value_or(""));
    Fast(cso).ColorParam()->SetColorParam(color);
    Fast(cso).WallType()->wallType = wallType;
}

// Model needs a ColorParam besides the base fields. What else a wall model has is left unset for
// ExportSide to fill in.
template <class Model>
Ref<Model> ExportShell(const Ref<CObject>& cso) {
    const auto model = New<Model>();
    model->SetObjectId(Fast(cso).ObjectId()->ObjId());
    model->AssetId = Fast(cso).AssetId()->AssetId();
    model->ColorParam = Fast(cso).ColorParam()->ColorParam();
    return model;
}

}  // namespace

void FloorBuilder::OnBuild(const Ref<CObject>& cso, const Args& args) {
    const auto model = args.GetOr<Ref<SpaceFloorModel>>(0);
    if (!model) throw Error("A floor needs its model");
    cso->AddComp<SpaceCSOTypeComponent>()->SetCSOType(CSOType::Block);
    AddShellData(cso, model);
    cso->AddComp<WallTypeComponent>();
    // Both flags are set before the view is added; setting them afterwards could wipe out a
    // completion that the view had already reported.
    cso->AddComp<CreateCompleteComponent>()->SetValue(false);
    cso->AddComp<SpaceCreateCompleteFlagComponent>()->SetValue(false);
    SetData(cso, model);
    cso->AddView<FloorViewComponent>();
}

void FloorBuilder::SetData(const Ref<CObject>& floor, const Ref<SpaceFloorModel>& model) {
    SetShellData(floor, model, model->ColorParam, WallTypeComponent::kFloor);
}

Ref<SpaceFloorModel> FloorBuilder::Export(const Ref<CObject>& floor) {
    return ExportShell<SpaceFloorModel>(floor);
}

void WallBuilder::OnBuild(const Ref<CObject>& cso, const Args& args) {
    const auto model = args.GetOr<Ref<SpaceWallModel>>(0);
    // Anything but false counts as the left wall, which is the usual one.
    const bool isLeft = args.size() < 2 || args[1].TryGet<bool>().value_or(true);
    // LoadWall never passes null. An entity built this way has none of the components that SetData
    // and Export work on.
    if (!model) return;  // A wall with nothing to show.
    AddShellData(cso, model);
    cso->AddComp<WallEnableDataComponent>();
    cso->AddComp<CreateCompleteComponent>()->SetValue(false);
    cso->AddComp<SpaceCreateCompleteFlagComponent>()->SetValue(false);
    cso->AddComp<WallTypeComponent>();
    cso->AddComp<SpaceCSOTypeComponent>()->SetCSOType(CSOType::Block);
    // Comes after the WallTypeComponent, which it writes, and before the view, which thus starts
    // with the asset, colour and side known.
    SetData(cso, model, isLeft);
    cso->AddView<WallViewComponent>();
}

void WallBuilder::SetData(const Ref<CObject>& wall, const Ref<SpaceWallModel>& model, bool isLeft) {
    SetShellData(wall, model, model->ColorParam,
                 isLeft ? WallTypeComponent::kLeft : WallTypeComponent::kRight);
}

Ref<SpaceWallModel> WallBuilder::Export(const Ref<CObject>& wall) {
    return ExportShell<SpaceWallModel>(wall);
}

}  // namespace diorama
