/*
 * Builds a room by hand, with no document behind it. The constructor sets up the grid and ray
 * abilities and then lays out the blocks; Make assembles an element with its own catalog row, and
 * Put also enters it in the grid.
 */
#include "support/space/bare_room.h"

#include "catalog/pavra_schema.pb.h"
#include "entity/entity.h"
#include "space/document/element_components.h"
#include "space/document/space_contexts.h"
#include "space/elements/block_components.h"
#include "space/elements/furniture_relation.h"
#include "space/elements/prop_conf_component.h"

namespace test {
namespace {

using namespace diorama;
using Kind = BareRoom::Kind;

/// Owns the row that an element's PropConfComponent points to.
struct OwnRow : CSODataComponent<::Asset::Prop> {};

::Asset::Prop RowOf(Kind kind, const Vector3Int& size) {
    ::Asset::Prop row;
    auto& rowSize = *row.mutable_prop_common_info()->mutable_size();
    rowSize.set_x(float(size.x));
    rowSize.set_y(float(size.y));
    rowSize.set_z(float(size.z));
    row.mutable_prop_type_info()->mutable_furniture_type_info()->set_furniture_type(
        kind == Kind::Note ? ::Asset::FurnitureType_Note : ::Asset::FurnitureType_None);

    // The kind is expressed through these flags alone, apart from the note's furniture type above.
    // Face direction says where it may be attached, "upper" that it may stand on another element,
    // and "below" that it may carry one. A vase thus has upper but not below, a table has both,
    // and a plain element has neither.
    auto& room = *row.mutable_prop_room_info();
    const bool hangs = kind == Kind::Picture || kind == Kind::Note;
    room.set_face_direction(kind == Kind::Ornament ? ::Asset::XYZDirection
                            : hangs                ? ::Asset::XZDirection
                                                   : ::Asset::YDirection);
    room.set_can_stack_upper(kind == Kind::Table || kind == Kind::Vase || kind == Kind::Ornament);
    room.set_can_stack_below(kind == Kind::Table);
    room.set_can_stick_note(kind == Kind::Table);
    return row;
}

}  // namespace

BareRoom::BareRoom(int blocks) : cso(CSO::Create("room")) {
    cso->AddContext<SpaceTransformContext>()->SpaceTransform = cso->Transform();
    grid = cso->AddAbility<SpaceGridAbility>();
    rays = cso->AddAbility<RayTestAbilityComponet>();
    cso->Active(true);
    for (int x = 0; x < blocks; ++x) {
        // With two blocks a side, the block at (0, 0) gets both walls, (1, 0) the left one, (0, 1)
        // the right one and (1, 1) none. Positions are in grid units, hence the factor.
        for (int z = 0; z < blocks; ++z)
            AddBlock(Vector3Int(x, 0, z) * cGridPerCell, z == 0, x == 0);
    }
}

BareRoom::~BareRoom() {
    cso->Destroy();
}

Ref<CObject> BareRoom::AddBlock(const Vector3Int& position, bool leftWall, bool rightWall) {
    const auto block = CSO::CreateWithParent(cso, "block");
    // An unwanted wall is set as null, so both wall components exist on every block.
    const auto wallIf = [&](bool wanted) {
        return wanted ? CSO::CreateWithParent(block, "wall") : nullptr;
    };
    block->AddComp<LeftWallComponent>()->SetWall(wallIf(leftWall));
    block->AddComp<RightWallComponent>()->SetWall(wallIf(rightWall));
    block->AddComp<PosComponent>()->SetPos(position);
    block->AddComp<BlockComponent>();
    return block;
}

Ref<CObject> BareRoom::Make(Kind kind, const Vector3Int& size, const FurniturePlacement& placement,
                            std::string id) {
    const auto element = CSO::CreateWithParent(cso, "element");
    // Generated ids count up from "1", and a given id does not advance the count. A test that
    // mixes both should avoid small numbers as its own ids.
    element->AddComp<ObjectIdComponent>(id.empty() ? std::to_string(++lastId_) : std::move(id));
    const auto row = element->AddComp<OwnRow>();
    row->Value = RowOf(kind, size);
    // Points into the row component of the same element, so the row must be kept there and not in
    // a local variable. The size is given twice, in the row and in SizeComponent, and the two must
    // agree.
    element->AddComp<PropConfComponent>()->SetValue(&row->Value);
    element->AddComp<FurnitureRelationComponet>();
    element->AddComp<SizeComponent>()->SetSize(size);
    const auto own = element->AddComp<SpacePlacementComponent>();
    own->SetPlacement(placement);
    own->SetIsEventColider(kind == Kind::Note);
    return element;
}

Ref<CObject> BareRoom::Put(Kind kind, const Vector3Int& size, const Vector3Int& position,
                           FaceDirection face) {
    // The rotation is not named here and keeps its default. Use Make and lay the element down
    // yourself to get another one.
    const auto element = Make(kind, size, {position, face});
    grid->LayDownObject(element);
    return element;
}

}  // namespace test
