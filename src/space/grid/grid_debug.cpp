/*
 * Shows the room box of each given element as a cube under one root node. The box comes from
 * GetCSOBounds in grid units, and kGridUnit turns it into the cube's scale and position in world
 * units. The same box is noted on a SpaceGridDebug beside the cube.
 */
#include "space/grid/grid_debug.h"

#include "engine/render/primitives.h"
#include "entity/cobject.h"
#include "space/document/element_components.h"
#include "space/document/space_helper.h"
#include "space/elements/cso_faster.h"
#include "space/grid/placeable_obj_helper.h"

namespace diorama {

Ref<engine::Node> CreateGridDebugView(std::string_view gridName,
                                      std::span<const Ref<CObject>> elements) {
    const auto root = engine::Node::Create(fmt::format("GridDebug_{}", gridName));
    for (const auto& element : elements) {
        const IntBounds box = SpacePlaceableObjHelper::GetCSOBounds(element);
        const auto cube = engine::CreatePrimitive(engine::PrimitiveType::Cube);
        cube->SetParent(engine::Node::Create(SpaceHelper::GetIdByCObject(element), root));
        if (const auto asset = Fast(element).AssetId()) cube->SetName(asset->AssetId());
        cube->SetLocalScale(box.size() * kGridUnit);
        cube->SetLocalPosition(box.center() * kGridUnit);

        const auto debug = cube->AddComponent<SpaceGridDebug>();
        // The lowest corner, whereas the cube itself is placed by its centre.
        debug->Position = Vector3(box.min) * kGridUnit;
        debug->gSize = cube->LocalScale();
    }
    return root;
}

}  // namespace diorama
