/*
 * One node type serves for menus, which have a Menu, and for cards, which are leaves with a Value.
 * Updates merge into the existing children by id and do not rebuild them, so nodes keep their
 * selection and loaded cards across a refresh. Selection is a flag on each node, and the methods
 * here keep it to one menu per level under a parent.
 */
#include "services/menus/menu_tree_node.h"

#include <algorithm>
#include <unordered_set>

namespace diorama {
namespace {

using Node = Ref<MenuTreeNode>;

Node FindFirst(const std::vector<Node>& nodes, auto matches) {
    const auto found = std::ranges::find_if(nodes, matches);
    return found == nodes.end() ? nullptr : *found;
}

}  // namespace

bool MenuTreeNode::Equals(const MenuTreeNode& other) const {
    // Without a Menu on both sides, the two are equal only if both lack one.
    if (!Menu || !other.Menu) return Menu == other.Menu;
    return Menu->menuId == other.Menu->menuId && Menu->menuType == other.Menu->menuType;
}

Node MenuTreeNode::SelectedChild() const {
    return FindFirst(children, [](const Node& child) { return child->Menu && child->selected_; });
}

void MenuTreeNode::SetSelected(bool selected) {
    if (selected_ == selected) return;
    selected_ = selected;
    const Node owner = parent.Lock();
    if (isLeaf || !owner) return;

    if (selected) {
        for (const Node& sibling : owner->children) {
            // The flag is written directly, because SetSelected(false) would also run the fallback
            // below.
            if (sibling != this) sibling->selected_ = false;
        }
    } else if (!owner->SelectedChild() && !owner->children.empty()) {
        // Deselecting the only selected menu moves the selection to the first child. If that is
        // the node itself, it is selected again.
        owner->children.front()->selected_ = true;
    }
}

Node MenuTreeNode::GetSelectedMenuByLevel(int wantedLevel) {
    if (wantedLevel < level || isLeaf) return nullptr;
    if (wantedLevel == level) return selected_ ? this : nullptr;
    if (children.empty()) return nullptr;
    const Node selected = SelectedChild();
    // Where no child is selected the first one is followed, but a node at the wanted level is
    // returned only if its own flag is set.
    return (selected ? selected : children.front())->GetSelectedMenuByLevel(wantedLevel);
}

Node MenuTreeNode::InsertChild(std::size_t index, bool leaf) {
    const auto child = New<MenuTreeNode>();
    child->parent = this;
    child->level = level + 1;
    child->isLeaf = leaf;
    children.insert(children.begin() + static_cast<std::ptrdiff_t>(index), child);
    return child;
}

void MenuTreeNode::SetMenu(const Ref<SpaceMenu>& menu) {
    Menu = menu;
    SetMenu(menu->childList);
}

void MenuTreeNode::SetMenu(const SpaceMenu::List& menus) {
    std::unordered_set<int> ids;
    for (const auto& menu : menus) {
        ids.insert(menu->menuId);
        Node child = FindFirst(children, [&](const Node& each) {
            // Matching by id keeps the node and all below it. With children 1, 2 and a new list 3,
            // 2, the result is 2, 3: kept nodes hold their place, new ones go to the end, and 1 is
            // erased below.
            return each->Menu && each->Menu->menuId == menu->menuId;
        });
        if (!child) child = InsertChild(children.size(), false);
        child->SetMenu(menu);
        // Runs on a refresh too, so a default menu takes the selection back; of several defaults
        // the last wins.
        if (menu->isDefaultMenu) child->SetSelected(true);
    }
    std::erase_if(children, [&](const Node& child) {
        // Cards have no Menu and therefore survive.
        return child->Menu && !ids.contains(child->Menu->menuId);
    });

    // The level is new, or has just lost its selected menu.
    if (SelectedChild()) return;
    const Node first = FindFirst(children, [](const Node& child) { return !child->isLeaf; });
    if (first) first->SetSelected(true);
}

void MenuTreeNode::SetLeafData(const Cards& cards) {
    // The page is indexed, not the menu, which may be far longer.
    StringMap<MenuTreeNode*> leaves;
    // The map starts with the page's ids and no leaves, then learns which ones the menu already
    // has. With leaves a, b and a page b, c, c, b gets its new card in place and c is appended
    // once with the later card. The raw pointers stay valid because children owns the nodes.
    for (const auto& card : cards) leaves.emplace(card->cardId, nullptr);
    for (const Node& child : children) {
        const auto repeated = child->Value ? leaves.find(child->Value->cardId) : leaves.end();
        if (repeated != leaves.end()) repeated->second = child.get();
    }
    for (const auto& card : cards) {
        MenuTreeNode*& leaf = leaves[card->cardId];
        if (!leaf) leaf = InsertChild(children.size(), true).get();
        leaf->Value = card;
    }
}

void MenuTreeNode::SetLeafData(const Ref<BaseUIItemInfo>& card, int insertIndex) {
    if (!card) return;
    Node leaf = GetChildNode(card->cardId);
    if (!leaf) {
        // -1 means at the end. Any other negative index becomes a huge unsigned value, so the one
        // comparison below catches it too. The index is ignored if the card is already present.
        const auto index = insertIndex == -1 ? children.size() : std::size_t(insertIndex);
        if (index > children.size()) ThrowIndexOutOfRange(insertIndex, children.size());
        leaf = InsertChild(index, true);
    }
    leaf->Value = card;
}

template <class Key>
Node MenuTreeNode::FindMenu(Key MenuBaseItem::* field, Key key) {
    // The node itself comes before its children, depth first, so of several menus with the same
    // type the first in tree order is found.
    if (Menu && (*Menu).*field == key) return this;
    for (const Node& child : children) {
        if (Node found = child->FindMenu(field, key)) return found;
    }
    return nullptr;
}

Node MenuTreeNode::GetMenuNode(int id) {
    return FindMenu(&MenuBaseItem::menuId, id);
}

Node MenuTreeNode::GetMenuNode(MenuType type) {
    return FindMenu(&MenuBaseItem::menuType, type);
}

// Looks at direct children only, whereas FindMenu searches the whole subtree.
Node MenuTreeNode::GetChildNode(std::string_view cardId) const {
    return FindFirst(children, [&](const Node& child) { return child->Holds(cardId); });
}

void MenuTreeNode::DelectChildNode(std::string_view cardId) {
    const std::string id(cardId);  // It may point into a card that goes.
    std::erase_if(children, [&](const Node& child) { return child->Holds(id); });
}

}  // namespace diorama
