#pragma once

#include "catalog/stack_type.h"
#include "space/grid/ray_test_ability.h"
#include "space/grid/space_grid_ability.h"

namespace test {

/// A room with its grids and no art, whose elements have only what the grids read. It needs a
/// running engine, and is destroyed with this.
class BareRoom {
public:
    enum class Kind {
        Plain,     ///< Stands on the floor, and carries nothing.
        Table,     ///< Stands on anything, and carries things on its top and sides.
        Vase,      ///< Stands on anything.
        Picture,   ///< Hangs.
        Note,      ///< Hangs, as an event collider.
        Ornament,  ///< Stands on or hangs from anything, and carries nothing.
    };

    /// With a square of that many blocks a side, and walls along its two low sides.
    explicit BareRoom(int blocks = 4);
    ~BareRoom();

    base::Ref<diorama::CObject> AddBlock(const base::Vector3Int& position, bool leftWall,
                                         bool rightWall);

    /// An element at that placement, which is not laid down. Without an id it gets a new one.
    base::Ref<diorama::CObject> Make(Kind kind, const base::Vector3Int& size,
                                     const diorama::FurniturePlacement& placement,
                                     std::string id = {});

    /// One that is laid down.
    base::Ref<diorama::CObject> Put(Kind kind, const base::Vector3Int& size,
                                    const base::Vector3Int& position,
                                    diorama::FaceDirection face = diorama::FaceDirection::FaceY);

    base::Ref<diorama::CObject> cso;
    base::Ref<diorama::SpaceGridAbility> grid;
    base::Ref<diorama::RayTestAbilityComponet> rays;

private:
    int lastId_ = 0;
};

}  // namespace test
