#pragma once

// The types that headers of other folders name without needing their definitions.

namespace engine {

struct Touch;

}  // namespace engine
