#pragma once

#include <vector>

#include "engine/canvas/canvas.h"
#include "engine/canvas/event_system.h"

/// Tells whether UI lies under a pixel, so that a tap on a panel is not also taken for one on the
/// scene behind it.
namespace diorama::RaycastUtility {

/// At the pointer, or at `pos`. False if there is no event system.
bool IsPointerOverUIObject();
bool IsPointerOverUIObject(const Vector2& pos);

/// Asks only that canvas, which must have a raycaster.
bool IsPointerOverUIObject(const Ref<engine::Canvas>& canvas, const Vector2& screenPosition);
bool IsPointerOverUIObject(const Ref<engine::GraphicRaycaster>& uiRaycaster,
                           const Vector2& screenPosition);

/// All that lies under the pointer, the topmost first.
std::vector<engine::RaycastResult> UIObjectsUnderPointer();

}  // namespace diorama::RaycastUtility
