#pragma once

// The types that headers of other folders name without needing their definitions.

namespace engine {

class AssetHandle;

}  // namespace engine
