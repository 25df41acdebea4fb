#pragma once

#include <span>
#include <string>

#include "base/math.h"

namespace diorama::GestureHelper {

/// Whether UI lies under the pointer, less what carries one of the ignored tags. The hit list is
/// reused from call to call.
bool IsOverUI(std::span<const std::string> ignoreTags);
bool IsOverUI(const Vector2& pointer, std::span<const std::string> ignoreTags);

}  // namespace diorama::GestureHelper
