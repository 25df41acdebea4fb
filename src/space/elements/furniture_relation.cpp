/*
 * Keeps the links between stacked elements and walks them. Each component stores only its own
 * side, so whoever links two elements must call SetParent() on one and AddChild() on the other.
 * Destroyed entities are dropped when a side is read.
 */
#include "space/elements/furniture_relation.h"

#include "entity/cobject.h"
#include "space/elements/cso_faster.h"

namespace diorama {

FurnitureRelationComponet::FurnitureRelationComponet() = default;
FurnitureRelationComponet::~FurnitureRelationComponet() = default;

Ref<CObject> FurnitureRelationComponet::Parent() {
    if (parent_ && parent_->Destroyed()) parent_ = nullptr;
    return parent_;
}

void FurnitureRelationComponet::SetParent(Ref<CObject> parent) {
    ForceDirty();
    parent_ = std::move(parent);
}

// The result refers to the live list: adding or removing a child while looping over it breaks the
// loop. StackOn gives a copy.
const std::vector<Ref<CObject>>& FurnitureRelationComponet::ChildEntitys() {
    std::erase_if(children_, [](const Ref<CObject>& child) { return child->Destroyed(); });
    return children_;
}

// Null and a child already listed are ignored.
void FurnitureRelationComponet::AddChild(const Ref<CObject>& child) {
    if (child && std::ranges::count(children_, child) == 0) children_.push_back(child);
}

void FurnitureRelationComponet::RemoveChild(const Ref<CObject>& child) {
    std::erase(children_, child);
}

// Clears this side only; the former parent still lists the element until its RemoveChild() is
// called.
void FurnitureRelationComponet::ClearRelation() {
    parent_ = nullptr;
    children_.clear();
}

void FurnitureRelationComponet::SetValue(Ref<CObject> parent) {
    parent_ = parent ? std::move(parent) : New<CObject>();
}

// Walks with a stack of its own, not by recursion. Children are pushed in reverse so that the
// first is popped first: if A carries B and C, and B carries D, the result is B, D, C.
void FurnitureRelationComponet::GetAllChilds(std::vector<Ref<CObject>>& all) {
    ScratchVector<Ref<CObject>> pending;
    ScratchVector<FurnitureRelationComponet*> listed;
    const auto open = [&](FurnitureRelationComponet& relation) {
        relation.listed_ = true;
        listed.push_back(&relation);
        const auto& children = relation.ChildEntitys();
        pending.insert(pending.end(), children.rbegin(), children.rend());
    };

    // Marks the start as listed, so a circle leading back to it is skipped.
    open(*this);
    while (!pending.empty()) {
        const Ref<CObject> child = std::move(pending.back());
        pending.pop_back();
        const auto relation = child->GetComp<FurnitureRelationComponet>();
        // A child without a relation has no mark to test, so the result is searched instead.
        if (relation ? relation->listed_ : std::ranges::count(all, child) > 0) continue;
        all.push_back(child);
        if (relation) open(*relation);
    }
    // A mark left set would make the next walk skip that element.
    for (FurnitureRelationComponet* relation : listed) relation->listed_ = false;
}

StackOn::StackOn(const Ref<CObject>& element) {
    if (const auto relation = Fast(element).FurnitureRelationComponet()) {
        relation->GetAllChilds(*this);
    }
}

}  // namespace diorama
