#pragma once

#include "engine/canvas/rect_transform.h"

namespace diorama::RectTransformExtension {

/// Each changes one coordinate of the anchored position.
void AnchorPosX(const Ref<engine::RectTransform>& t, float anchorPosX);
void AnchorPosY(const Ref<engine::RectTransform>& t, float anchorPosY);
void UIAnchoredAdapter(const Ref<engine::RectTransform>& content, int offsetX);

/// Each changes one coordinate of the size delta.
void SetSizeWidth(const Ref<engine::RectTransform>& t, float sizeWidth);
void SetSizeHeight(const Ref<engine::RectTransform>& t, float sizeHeight);

/// Of the box round `t` and the active rectangles below it: its centre in the space of `rootTrans`,
/// and its size in that of `t`.
Vector2 GetPosInRootTrans(const Ref<engine::RectTransform>& t, const Ref<engine::Node>& rootTrans);
Vector2 GetWorldSize(const Ref<engine::RectTransform>& t);

/// Rotation is ignored, and a mirrored node has a negative size.
Rect WorldRect(const Ref<engine::RectTransform>& t);

/// Whether the world rectangles share an area; touching is not enough. With `allowInverse`, one of
/// negative size is turned round first.
bool Overlaps(const Ref<engine::RectTransform>& a, const Ref<engine::RectTransform>& b,
              bool allowInverse = false);

}  // namespace diorama::RectTransformExtension
