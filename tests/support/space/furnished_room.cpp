/*
 * Assembles a room with the abilities that read a space document, and gives tests a text form of
 * the result. A test builds a document with ShellDocument, adds furniture made by Record, passes
 * it to Load, and passes changed documents to Update. Furniture and Layout then show what became
 * of them.
 */
#include "support/space/furnished_room.h"

#include <algorithm>

#include "entity/entity.h"
#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "space/document/placement_components.h"
#include "space/document/room_components.h"
#include "space/document/space_const.h"
#include "space/document/space_contexts.h"
#include "space/elements/space_block_ability.h"
#include "space/elements/space_container_ability.h"
#include "space/elements/space_elements_ability.h"
#include "space/elements/space_furniture_ability.h"
#include "space/grid/ray_test_ability.h"
#include "space/grid/space_grid_ability.h"
#include "space/grid/views/space_grid_view_ability.h"

namespace test {

using namespace diorama;

FurnishedRoom::FurnishedRoom() : FurnishedRoom(nullptr) {}

// With a zone, the room becomes its child and also gets a space id context and the grid view.
// Without one, it stands alone as a root object.
FurnishedRoom::FurnishedRoom(const Ref<CObject>& zone)
    : cso(zone ? CSO::CreateWithParent(zone, "room") : CSO::Create("room")) {
    cso->AddComp<SpaceIdDataComponent>("room");
    if (zone) {
        cso->AddContext<SpaceIdContext>()->SpaceId = "room";
        cso->AddAbility<SpaceGridViewAbility>();
    }
    cso->AddComp<PersonalZoneSpaceMetaDataComponent>();
    cso->AddComp<PersonalZoneSpaceVersionDataComponent>();
    cso->AddContext<SpaceTransformContext>()->SpaceTransform = cso->Transform();
    cso->AddAbility<SpaceGridAbility>();
    cso->AddAbility<RayTestAbilityComponet>();
    cso->AddAbility<SpaceFurnitureAbility>();
    cso->AddAbility<SpaceBlockAbilityComponent>();
    cso->AddAbility<SpaceContainerAbility>();
    cso->AddAbility<SpaceElementsAbility>();
    // Comes last, so that activation meets an object whose components, contexts and abilities are
    // all in place.
    cso->Active(true);
}

FurnishedRoom::~FurnishedRoom() {
    cso->Destroy();
}

void FurnishedRoom::Load(const Ref<ZoneSpaceModel>& document) const {
    cso->GetAbility<SpaceElementsAbility>()->LoadNormalSpaceChildren(New<SpaceMetaModel>(document));
}

void FurnishedRoom::Update(const Ref<ZoneSpaceModel>& document) const {
    cso->GetAbility<SpaceElementsAbility>()->Update(document);
}

Ref<CObject> FurnishedRoom::Furniture(std::string_view objectId) const {
    const auto found = cso->GetAbility<SpaceFurnitureAbility>()->GetFurniture(objectId);
    // The ability may still hand out an element that has been destroyed; the caller gets null for
    // it, the same as for an unknown id.
    return found && !found->Destroyed() ? found : nullptr;
}

// Gives one line per living piece of furniture, as id, asset, position, direction and rotation. A
// piece "7" of asset "chair" at (4, 0, 8) with direction 1 and rotation 0 reads "7
// chair@4,0,8/1/0", and ends in " off the grid" if its grid space does not hold that id.
std::vector<std::string> FurnishedRoom::Layout() const {
    std::vector<std::string> layout;
    const auto grid = cso->GetAbility<SpaceGridAbility>();
    for (const auto& element : cso->GetCollection<SpaceCSOFurnitureComponent>()->ObjectList()) {
        // The collection can still list destroyed elements, whose components should not be read.
        if (element->Destroyed()) continue;
        const auto placement = element->GetComp<SpacePlacementComponent>()->GetPlacement();
        const auto& id = element->GetComp<ObjectIdComponent>()->ObjId();
        layout.push_back(fmt::format(
            "{} {}@{},{},{}/{}/{}{}", id, element->GetComp<AssetIdComponent>()->AssetId(),
            placement.Position.x, placement.Position.y, placement.Position.z,
            int(placement.Direction), int(placement.Rotation),
            grid->GetSpace(element)->Have(id) ? "" : " off the grid"));
    }
    // Makes the result independent of the collection's order, so two layouts can be compared
    // directly. The order is that of text: the line of id "10" comes before that of "2".
    std::ranges::sort(layout);
    return layout;
}

Ref<ZoneSpaceModel> ShellDocument(int blocks) {
    const auto document = New<ZoneSpaceModel>();
    document->SpaceId = "room";
    for (int x = 0; x < blocks; ++x) {
        for (int z = 0; z < blocks; ++z) {
            const auto block = New<SpaceBlockModel>();
            // Numbers the blocks without gaps, z running fastest: with three a side, x = 1 and z =
            // 2 give 5.
            block->Index = x * blocks + z;
            block->Position = Vector3Int(x, 0, z) * cGridPerCell;
            block->Floor = New<SpaceFloorModel>();
            block->Floor->AssetId = SpaceConst::DefaultFloor;
            // Walls stand along the two low sides, and the corner block at (0, 0) has both.
            // Elsewhere the wall stays unset, which marks a block without one.
            if (z == 0) {
                block->LeftWall = New<SpaceWallModel>();
                block->LeftWall->AssetId = SpaceConst::DefaultLeftWall;
            }
            if (x == 0) {
                block->RightWall = New<SpaceWallModel>();
                block->RightWall->AssetId = SpaceConst::DefaultRightWall;
            }
            document->BlockList.push_back(block);
        }
    }
    return document;
}

// Makes a loose record that belongs to no document until the caller adds it to one.
Ref<SpaceFurnitureModel> Record(std::string objectId, std::string assetId,
                                const Vector3Int& position, FaceDirection face,
                                ObjRotation rotation) {
    const auto record = New<SpaceFurnitureModel>();
    record->SetObjectId(std::move(objectId));
    record->AssetId = std::move(assetId);
    record->Position = position;
    record->Direction = face;
    record->Rotation = rotation;
    return record;
}

}  // namespace test
