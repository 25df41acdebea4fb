#pragma once

#include <vector>

#include "base/snapshot.h"
#include "entity/dirty_component.h"

namespace diorama {

/// What an element rests on, and what rests on it. The grid abilities keep the two sides in step.
/// Destroyed entities drop out by themselves.
class FurnitureRelationComponet : public CSODirtyComponent<> {
public:
    FurnitureRelationComponet();
    ~FurnitureRelationComponet() override;

    Ref<CObject> Parent();
    void SetParent(Ref<CObject> parent);

    /// These announce nothing.
    const std::vector<Ref<CObject>>& ChildEntitys();
    void AddChild(const Ref<CObject>& child);
    void RemoveChild(const Ref<CObject>& child);
    void ClearRelation();

    /// Keeps the children. With no parent given, an empty entity holds the place until the grids
    /// have looked for one.
    void SetValue(Ref<CObject> parent = nullptr);

    /// Appends all that is stacked on it, depth first. Each comes once and the element itself
    /// never, even if the relations run in a circle.
    void GetAllChilds(std::vector<Ref<CObject>>& all);

private:
    Ref<CObject> parent_;
    std::vector<Ref<CObject>> children_;
    bool listed_ = false;  // Only during GetAllChilds.
};

/// All that is stacked on an element, for a loop; nothing if it has no relation.
class StackOn : public ScratchVector<Ref<CObject>> {
public:
    explicit StackOn(const Ref<CObject>& element);
};

}  // namespace diorama
