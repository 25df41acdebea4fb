#pragma once

#include "base/json.h"

namespace engine {

/// Adds to `components` the RectTransform, and if need be the ContentSizeFitter, that a node's
/// "rect" describes; see docs/canvas.md. Throws JsonError.
void ExpandRect(const Json& rect, Json& components);

}  // namespace engine
