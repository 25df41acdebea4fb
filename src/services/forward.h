#pragma once

// The types that headers of other folders name without needing their definitions.

namespace diorama {

class AssetUIItemInfo;
class ModuleMgr;
class ResLoadResult;
struct SpaceMenu;
struct asset_user_info;

}  // namespace diorama
