#pragma once

#include "entity/builder.h"
#include "entity/dirty_component.h"
#include "space/document/space_models.h"

namespace Asset {
enum WallOrnamentType : int;
}  // namespace Asset

namespace diorama {

/// The kind of a wall ornament: none, a music wall or a praise board.
struct WallOrnamentTypeComponent : CSODirtyComponent<::Asset::WallOrnamentType> {};

/// Builds a wall ornament, a child of its block. Arguments: the `Ref<SpaceWallOrnament>`, the
/// `Ref<SpaceElementModel>` of the wall asset, and whether it hangs on the left wall; only the
/// first is read. The views and abilities follow the kind in the asset's prop row.
class WallOrnamentBuilder : public ICSOBuilder {
public:
    void OnBuild(const Ref<CObject>& cso, const Args& args) override;

    virtual void BuildDataComponent(const Ref<CObject>& cso, const Ref<SpaceWallOrnament>& ornament,
                                    const Ref<SpaceElementModel>& elementModel, bool isLeft);
    static void BuildViewComponent(const Ref<CObject>& cso);
    static void BuildAbilityComponent(const Ref<CObject>& cso);
};

}  // namespace diorama
