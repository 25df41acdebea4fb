#pragma once

#include "base/color.h"
#include "engine/scene/node.h"
#include "entity/forward.h"

/// What blocks, floors and walls share.
namespace diorama::CSOBlockHelper {

/// The block's cell: its position in cells, truncated toward zero.
Vector3Int GetBlockCoords(const Ref<CObject>& block);

/// Puts a model on the layer "Space", with colliders that lead a ray's hit back to `owner`.
void SetSignAndLayer(const Ref<engine::Node>& obj, const Ref<CObject>& owner);

/// Tints every material of every mesh renderer, inactive ones included.
void ChangeColor(const Ref<engine::Node>& obj, const Color& color);

}  // namespace diorama::CSOBlockHelper
