#pragma once

#include <string_view>
#include <vector>

#include "base/delegate.h"
#include "engine/scene/node.h"

// Searches and walks of a node's tree. Inactive nodes count, and the order is depth first with a
// node before its children. Node::FindDeep is the plain search by name.

namespace diorama {

namespace TransformExtension {

enum class NameCase { Exact, Ignored };

/// The first of that name, which may be `parent` itself.
Ref<engine::Node> FindChildRecursion(const Ref<engine::Node>& parent, std::string_view name,
                                     NameCase nameCase = NameCase::Exact);

/// The first of exactly that name, depth first, which may be `transform` itself; none for none.
inline Ref<engine::Node> FindDeepChildTransform(const Ref<engine::Node>& transform,
                                                std::string_view name) {
    return transform ? FindChildRecursion(transform, name, NameCase::Exact) : nullptr;
}

/// The first of that name below `parent`.
Ref<engine::Node> FindChildByName(const Ref<engine::Node>& parent, std::string_view name);

/// Appends all of that name below `parent`.
void FindAllChildrenWithName(const Ref<engine::Node>& parent, std::string_view name,
                             std::vector<Ref<engine::Node>>& found);

}  // namespace TransformExtension

namespace ComponentExtension {

/// Visits the descendants, here each after all of its own. `action` may destroy or move them.
void GetAllChild(const Ref<engine::Node>& self, const Action<const Ref<engine::Node>&>& action);

/// Tags the node and all below it.
void SetAllTag(const Ref<engine::Node>& self, const std::string& targetTag);

}  // namespace ComponentExtension

namespace EngineUtility {

/// Whether `path` is part of the name of the node or of an ancestor.
bool CheckPathContains(Ref<engine::Node> obj, std::string_view path);

}  // namespace EngineUtility
}  // namespace diorama
