#pragma once

#include "entity/builder.h"
#include "space/document/space_models.h"

namespace diorama {

/// Builds one cell of a room's shell, with its floor, its walls or wall containers, and their
/// ornaments. Arguments: the `Ref<SpaceBlockModel>` and the room.
class BlockBuilder : public ICSOBuilder {
public:
    void OnBuild(const Ref<CObject>& cso, const Args& args) override;

    /// Applies the model's position and index.
    static void OnUpdate(const Ref<CObject>& block, const Ref<SpaceBlockModel>& model);

    /// The block as it stands, under a fresh object id. A side with a wall keeps the ornament and
    /// the container settings that it was built with; a side with a container gives the container's
    /// ids with those; an empty side gives nothing.
    static Ref<SpaceBlockModel> Export(const Ref<CObject>& block);

    /// Builds one side: its wall, or its container, and the wall's ornament. An ordinary right
    /// wall gets no ornament.
    static void LoadWall(const Ref<CObject>& space, const Ref<CObject>& block,
                         const Ref<SpaceBlockModel>& model, bool isLeft);
};

/// Argument: the `Ref<SpaceFloorModel>`.
class FloorBuilder : public ICSOBuilder {
public:
    void OnBuild(const Ref<CObject>& cso, const Args& args) override;

    /// Applies the model's asset and colour.
    static void SetData(const Ref<CObject>& floor, const Ref<SpaceFloorModel>& model);
    static Ref<SpaceFloorModel> Export(const Ref<CObject>& floor);
};

/// Arguments: the `Ref<SpaceWallModel>`, and whether it is the left wall, as it is by default.
class WallBuilder : public ICSOBuilder {
public:
    void OnBuild(const Ref<CObject>& cso, const Args& args) override;

    /// Applies the model's asset and colour.
    static void SetData(const Ref<CObject>& wall, const Ref<SpaceWallModel>& model, bool isLeft);

    /// Without an ornament or container settings.
    static Ref<SpaceWallModel> Export(const Ref<CObject>& wall);
};

}  // namespace diorama
