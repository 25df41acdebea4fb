#pragma once

#include "entity/builder.h"
#include "space/document/space_models.h"

namespace Asset {
class WallTypeInfo;
}  // namespace Asset

namespace diorama {

/// Builds a wall container: a furniture-like element that stands in for a block's wall and shows
/// the space owner's posts. Arguments: the `Ref<SpaceFurnitureModel>`, then a copy of the wall
/// asset's `::Asset::WallTypeInfo` (null for none). Fewer than two throw OutOfRangeError.
///
/// A container carries what every furniture does, which the furniture builder hands over through
/// RegisterFurnitureParts; without that, it has its container parts only.
class InteractContainerBuilder : public ICSOBuilder {
public:
    /// The furniture builder's share of a container.
    struct FurnitureParts {
        /// Every data component of a furniture of that model, without the kind marker.
        void (*buildDataComponent)(const Ref<CObject>&, const Ref<SpaceFurnitureModel>&) = nullptr;
        /// The furniture's views: its model, its highlights and its placement.
        void (*buildViews)(const Ref<CObject>&) = nullptr;
    };
    static void RegisterFurnitureParts(FurnitureParts parts);

    void OnBuild(const Ref<CObject>& cso, const Args& args) override;

    static void BuildCSOType(const Ref<CObject>& cso);
    static void BuildDataComponent(const Ref<CObject>& cso, const Ref<SpaceFurnitureModel>& model);
    /// The container's views, and for a photo wall its sub-view and its content ability.
    static void BuildAbility(const Ref<CObject>& cso, const ::Asset::WallTypeInfo* wallType);
};

}  // namespace diorama
