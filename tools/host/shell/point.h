#pragma once

#include <glm/vec2.hpp>

namespace host {

/// A place on the screen, in fractions of its width and height from the top left corner.
using Point = glm::vec2;

}  // namespace host
