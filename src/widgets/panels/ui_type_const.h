#pragma once

#include <optional>
#include <string>

#include "engine/scene/node.h"

namespace diorama {

enum class UIType { None, Common, TestPanel1, TestPanel2, TestPanel3, CommonConfirmPanel2 };

/// Where the templates of cells and toggles are.
namespace UITypeConst {

/// "commonItem/" and the name of the cell's class.
std::string GetPrefabUrl(const TypeInfo& type);
std::optional<std::string> GetPrefabUrl(UIType uiType);

/// The address of a template, from one of the above.
std::string GetPrefabPath(std::string_view prefabName);

/// A new instance of it, as a root of the scene, so that it wakes and binds even if it is meant for
/// a hidden list. Empty if the load fails; throws Error if no package has it.
Ref<engine::Node> Instantiate(std::string_view prefabName);

}  // namespace UITypeConst
}  // namespace diorama
