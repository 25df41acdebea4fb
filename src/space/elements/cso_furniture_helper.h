#pragma once

#include <string>
#include <string_view>

#include "engine/scene/node.h"

namespace Asset {
class PropTypeInfo;
}  // namespace Asset

/// What furniture, containers and ornaments share.
namespace diorama::CSOFurnitureHelper {

/// Puts a loaded model on the layer "Furniture", with colliders tagged with the element's object
/// id; a model without colliders gets a box on its first active mesh. Nothing for none.
void SetSignAndLayer(const Ref<engine::Node>& obj, const std::string& uid);

/// The catalogue row's type info; null for an unknown asset or one that is no prop.
const ::Asset::PropTypeInfo* GetGetPropTypeInfo(std::string_view assetId);

}  // namespace diorama::CSOFurnitureHelper
