#pragma once

#include <string>
#include <vector>

#include "base/any.h"
#include "base/task.h"
#include "entity/forward.h"
#include "services/data/content_notices.h"
#include "space/document/space_models.h"

namespace Asset {
class WallTypeInfo;
}  // namespace Asset

namespace diorama {

/// Creates and places wall containers, fetches their contents and opens their host pages. A
/// container stands in for one wall of a block, and shares its object id and asset id with that
/// wall's record; it has no record of its own in the document.
class ContainerHelper {
public:
    /// Builds the container of that side of the block as a child of the space, places it and links
    /// it to the block's wall slot.
    static Ref<CObject> LoadContainer(const Ref<CObject>& space, const Ref<CObject>& block,
                                      const Ref<SpaceBlockModel>& blockModel, bool isLeft,
                                      const ::Asset::WallTypeInfo* wallType);

    /// Writes the position and direction of a container on that wall of the block at
    /// `blockPosition` (grid units); the rotation stays as it is.
    static void SetContainerPlacement(const Ref<CObject>& container,
                                      const Vector3Int& blockPosition, bool isLeft,
                                      const Vector3Int& size = {});

    /// `cell` is in blocks.
    static FurniturePlacement GetPlacementFromContainerInfo(const Vector3Int& cell,
                                                            FaceDirection direction);
    static Vector3 CoordToBlockWallCenter(const Vector3& coordinate, FaceDirection direction);

    /// The first block whose cell holds the placement's position; null if none does.
    static Ref<SpaceBlockModel> FindPlacementBlock(const std::vector<Ref<SpaceBlockModel>>& blocks,
                                                   const FurniturePlacement& placement);

    /// The user's photo-container posts replace the container's list; a failed request keeps it.
    static void LoadContainerContent(const std::string& userId, const Ref<CObject>& container);

    /// The first page of the user's feed of that type replaces the element's list, once it comes;
    /// a failed request, or an element that has gone by then, keeps what there is.
    static void LoadFeedContents(const std::string& userId, FeedContentType type,
                                 const Ref<CObject>& element);

    /// The space id of the element's space; empty without one.
    static std::string SpaceIdOf(const Ref<CObject>& element);

    /// Each opens a host page and reloads the contents once it has closed, whatever its outcome.
    static Task<> OpenContainerNaPage(Ref<CObject> space, Ref<CObject> container);
    /// Only in the user's own space.
    static Task<> OpenContainerPublishNaPage(Ref<CObject> space, Ref<CObject> container);

    /// The container builder's argument for a wall type.
    static Any WallTypeArg(const ::Asset::WallTypeInfo* wallType);

    /// "has_bubble" while the new-user guide still waits for the container step, else "normal".
    static std::string NewUserStateId();
};

}  // namespace diorama
