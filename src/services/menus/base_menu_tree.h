#pragma once

#include "base/task.h"
#include "services/menus/menu_tree_node.h"

namespace diorama {

/// A picker's menus, and the cards that the server delivers for them page by page.
///
///     tree->api_menu_url = ServerPath::kGetSpaceMenu;
///     tree->api_asset_url = ServerPath::kGetSpaceAsset;
///     if (co_await tree->LoadMenu() && co_await tree->LoadAssetItemList()) {
///         Show(tree->GetSelectedMenu()->children);
///     }
///
/// A load gives false if its call fails, and fails with JsonError if the reply cannot be read.
/// Either way the tree is as it was. Each reply also sets SpaceConst's image domains.
class BaseMenuTree : public Object {
public:
    using TreeNode = MenuTreeNode;

    const Ref<TreeNode> root = New<TreeNode>();

    std::string api_menu_url;
    std::string api_asset_url;

    /// If both are set, a card for the server to put first. The first page to come clears them.
    std::string topCardId;
    std::string topCardType;

    /// The menus that have none below them, as of the last LoadMenu.
    std::vector<Ref<TreeNode>> allLastLevelMenu;

    /// Fetches the menus, or refreshes them.
    Task<bool> LoadMenu();

    /// Fetches the next page, if there is one, of the menu that is selected at this moment.
    virtual Task<bool> LoadAssetItemList();

    /// The deepest selected menu; the root while there are none.
    Ref<TreeNode> GetSelectedMenu() const;
    int GetSelectedMenuChildCount() const {
        return static_cast<int>(GetSelectedMenu()->children.size());
    }

    /// Selects the menu and those above it, if there is such a menu.
    void SelectMenu(int menuId) { Select(root->GetMenuNode(menuId)); }
    void SelectMenu(MenuType type) { Select(root->GetMenuNode(type)); }

protected:
    /// A page's "list" as the tree's class of card. Throws JsonError.
    virtual TreeNode::Cards ReadCards(const Json& list) const = 0;

    /// Called for each menu of a load, to give it the cards that do not come from the server.
    virtual void SetDefaultItem(TreeNode& /*menu*/) {}

    /// Called once the page's image domain is in force.
    virtual void OnPage(const TreeNode::Cards& /*cards*/) {}

private:
    static void Select(Ref<TreeNode> menu);
    void PrepareMenusBelow(const TreeNode& node);
};

}  // namespace diorama
