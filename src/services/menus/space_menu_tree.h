#pragma once

#include "base/delegate.h"
#include "services/cards/space_cards.h"
#include "services/menus/base_menu_tree.h"

namespace diorama {

/// The tree of the decoration editor and of the gift shop. Its cards are `AssetUIItemInfo`s.
class SpaceMenuTree final : public BaseMenuTree {
public:
    using ThumbPaths = OrderedMap<std::string, std::string>;

    /// By asset id, the whole address of the thumbnail of each free or bag card seen so far.
    ThumbPaths PropId2ThumbPathDict;

    /// Fills the in-use menu, anew at each load, with the zone's furniture. The tree's owner sets
    /// it; without it that menu fails to load.
    Delegate<Task<std::vector<Ref<AssetUIItemInfo>>>(ThumbPaths)> GetInUseFurniture;

    Task<bool> LoadAssetItemList() override;

private:
    TreeNode::Cards ReadCards(const Json& list) const override;
    void SetDefaultItem(TreeNode& menu) override;
    void OnPage(const TreeNode::Cards& cards) override;
};

/// The tree of the picker of statuses and postures. Its cards are `StatusAssetUIItemInfo`s.
class SpaceStatusMenuTree final : public BaseMenuTree {
    TreeNode::Cards ReadCards(const Json& list) const override;
};

}  // namespace diorama
