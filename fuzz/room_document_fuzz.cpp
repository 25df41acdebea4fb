// Any text as another user's room: it is refused, or it can be laid on the grids and edited.

#include "catalog/pavra_schema.pb.h"
#include "engine/scene/frame.h"
#include "space/document/element_components.h"
#include "space/document/space_models.h"
#include "space/elements/furniture_relation.h"
#include "space/grid/placeable_obj_helper.h"
#include "support/space/bare_room.h"

namespace diorama {
namespace {

using test::BareRoom;

void Edit(const BareRoom& room, const Ref<CObject>& element) {
    using enum RayTestAbilityComponet::Flag;
    FurniturePlacement placement = SpacePlaceableObjHelper::GetCSOPlacement(element);
    room.grid->CollectObject(element);
    try {
        const Ray ray{Vector3(placement.Position) + 90.0f, Normalized(Vector3(-1))};
        room.rays->GetPlacementByRay(element, YGround | YPlatform | XZPlatform | Wall, ray);
        placement = room.grid->FallDown(element, placement);
        OldFurnitureHelper::RotateY(placement, SpacePlaceableObjHelper::GetSize(element));
        room.grid->LayDownObject(element, placement);
    } catch (const NotImplementedError&) {
        // Its direction names no face, or its stack cannot follow the turn.
    }
}

/// Puts each element on the one that its "owner" names, so that any stack can be tried, cycles
/// and elements on themselves included.
void StackByOwner(const ZoneSpaceModel& document, const BareRoom& room) {
    const auto find = [&](const std::string& id) {
        return room.cso->GetChildByKey<ObjectIdComponent>(id);
    };
    for (const auto& model : document.FurnitureList) {
        const auto child = find(model->ObjectId());
        const auto parent = model->Owner ? find(*model->Owner) : nullptr;
        if (!child || !parent) continue;
        child->GetComp<FurnitureRelationComponet>()->SetParent(parent);
        parent->GetComp<FurnitureRelationComponet>()->AddChild(child);
    }
}

void Furnish(const ZoneSpaceModel& document) {
    BareRoom room(0);
    for (const auto& block : document.BlockList) {
        room.AddBlock(block->Position, bool(block->LeftWall), bool(block->RightWall));
    }

    std::vector<Ref<CObject>> elements;
    for (const auto& model : document.FurnitureList) {
        const auto kind = static_cast<BareRoom::Kind>(unsigned(model->Unpacked) % 6);
        try {
            elements.push_back(room.Make(kind, model->Size, model->Placement(), model->ObjectId()));
        } catch (const Error&) {
            continue;  // Its id is taken.
        }
        room.grid->LayDownObject(elements.back());
    }
    if (elements.empty()) return;

    for (const auto& element : elements) room.grid->UpdateFurnitureRelation(element);
    StackByOwner(document, room);
    for (const auto& element : elements) Edit(room, element);
    room.grid->RefreshSpaceGrid();
    room.grid->GetFreeBounds(::Asset::XZDirection, document.FurnitureList[0]->Size, {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
    engine::Start({.clock = {.frameSeconds = 1.0 / 30}});
    try {
        if (const auto room = FromJsonText<Ref<ZoneSpaceModel>>({data, size})) Furnish(*room);
    } catch (const JsonError&) {
    }
    engine::Stop();
    return 0;
}

}  // namespace diorama
