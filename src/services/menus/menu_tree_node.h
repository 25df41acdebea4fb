#pragma once

#include "services/cards/card.h"
#include "services/menus/space_menu.h"

namespace diorama {

/// A node of a picker's tree: the root, a menu, or a card below a menu of the last level.
///
/// Of the menus that share a parent, exactly one is selected.
class MenuTreeNode final : public Object {
public:
    using Cards = std::vector<Ref<BaseUIItemInfo>>;

    int level = -1;  ///< The root's is -1.
    bool isLeaf = false;
    Ref<BaseUIItemInfo> Value;  ///< A leaf's card.
    Ref<SpaceMenu> Menu;        ///< Empty for the root and for leaves.
    Weak<MenuTreeNode> parent;
    std::vector<Ref<MenuTreeNode>> children;
    int last_id = 0;        ///< The cursor of the next page.
    bool isLoaded = false;  ///< There is no next page.

    /// The card as its tree's class of card; empty for a menu.
    template <class Card>
    Ref<Card> ValueAs() const {
        return Value.As<Card>();
    }

    /// Whether they hold the same menu, or both none.
    bool Equals(const MenuTreeNode& other) const;

    bool Selected() const { return selected_; }

    /// Deselecting a level's selected menu selects its first.
    void SetSelected(bool selected);

    /// The selected menu of that level, on the path of selections from here; or empty.
    Ref<MenuTreeNode> GetSelectedMenuByLevel(int wantedLevel);

    /// Makes these the menus below this node. One that stays keeps its cards and its cursor.
    void SetMenu(const SpaceMenu::List& menus);
    void SetMenu(const Ref<SpaceMenu>& menu);

    /// Appends the cards. One whose id is there already takes the old one's place.
    void SetLeafData(const Cards& cards);

    /// The same at an index, or with -1 at the end. Throws OutOfRangeError.
    void SetLeafData(const Ref<BaseUIItemInfo>& card, int insertIndex);

    /// The first such menu, depth first from this node on; or empty.
    Ref<MenuTreeNode> GetMenuNode(int id);
    Ref<MenuTreeNode> GetMenuNode(MenuType type);

    Ref<MenuTreeNode> GetChildNode(std::string_view cardId) const;
    void DelectChildNode(std::string_view cardId);
    void DeleteAllChildren() { children.clear(); }

private:
    Ref<MenuTreeNode> InsertChild(std::size_t index, bool leaf);
    Ref<MenuTreeNode> SelectedChild() const;
    bool Holds(std::string_view cardId) const { return Value && Value->cardId == cardId; }

    template <class Key>
    Ref<MenuTreeNode> FindMenu(Key MenuBaseItem::* field, Key key);

    bool selected_ = false;
};

}  // namespace diorama
