#pragma once

#include "space/elements/furniture_builder.h"

namespace Asset {
class WallTypeInfo;
}  // namespace Asset

namespace diorama {

/// Builds a wall container: a furniture that stands in for a block's wall and shows the space
/// owner's posts. Arguments: the `Ref<SpaceFurnitureModel>`, then a copy of the wall asset's
/// `::Asset::WallTypeInfo` (null for none). Fewer than two throw OutOfRangeError.
///
/// It carries what every furniture does, with its container marker in place of the furniture's.
class InteractContainerBuilder : public FurnitureBuilder {
public:
    void OnBuild(const Ref<CObject>& cso, const Args& args) override;

    /// The container's views, and for a photo wall its sub-view and its content ability.
    static void BuildAbility(const Ref<CObject>& cso, const ::Asset::WallTypeInfo* wallType);

protected:
    void BuildCSOType(const Ref<CObject>& cso) override;
    void BuildDataComponent(const Ref<CObject>& cso,
                            const Ref<SpaceFurnitureModel>& model) override;
    using FurnitureBuilder::BuildAbility;
};

}  // namespace diorama
