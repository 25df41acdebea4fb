#include "kit/scene_search.h"

#include "base/snapshot.h"
#include "base/text.h"

namespace diorama {

using engine::Node;

Ref<Node> TransformExtension::FindChildRecursion(const Ref<Node>& parent, std::string_view name,
                                                 NameCase nameCase) {
    if (nameCase == NameCase::Exact) return parent->FindDeep(name);
    if (EqualsIgnoringCase(parent->Name(), name)) return parent;
    for (const Ref<Node>& child : parent->Children()) {
        if (Ref<Node> found = FindChildRecursion(child, name, nameCase)) return found;
    }
    return nullptr;
}

Ref<Node> TransformExtension::FindChildByName(const Ref<Node>& parent, std::string_view name) {
    for (const Ref<Node>& child : parent->Children()) {
        if (Ref<Node> found = child->FindDeep(name)) return found;
    }
    return nullptr;
}

void TransformExtension::FindAllChildrenWithName(const Ref<Node>& parent, std::string_view name,
                                                 std::vector<Ref<Node>>& found) {
    parent->ForEachNode([&](Node& node) {
        if (&node != parent.get() && node.Name() == name) found.emplace_back(&node);
    });
}

void ComponentExtension::GetAllChild(const Ref<Node>& self,
                                     const Action<const Ref<Node>&>& action) {
    for (const Ref<Node>& child : Snapshot(self->Children())) {
        GetAllChild(child, action);
        action(child);
    }
}

void ComponentExtension::SetAllTag(const Ref<Node>& self, const std::string& targetTag) {
    self->ForEachNode([&](Node& node) { node.SetTag(targetTag); });
}

bool EngineUtility::CheckPathContains(Ref<Node> obj, std::string_view path) {
    for (; obj; obj = obj->Parent()) {
        if (Contains(obj->Name(), path)) return true;
    }
    return false;
}

}  // namespace diorama
