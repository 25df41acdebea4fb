/*
 * Supplies what the base tree leaves open: which class of card a page's JSON is read into, which
 * local cards a menu starts with, and a record of thumbnail addresses. OnPage gathers those
 * addresses by asset id, and the in-use menu hands them to its delegate instead of using the
 * base's loading.
 */
#include "services/menus/space_menu_tree.h"

#include "services/space/image_domains.h"

namespace diorama {
namespace {

template <class Card>
MenuTreeNode::Cards ReadCardsAs(const Json& list) {
    // Parsed as the concrete class first, then copied in the same order into a list of base
    // references.
    const auto cards = FromJson<std::vector<Ref<Card>>>(list);
    return {cards.begin(), cards.end()};
}

void AddLocalCard(MenuTreeNode& menu, std::string_view id, ItemCategory category,
                  ItemUseType useType) {
    const auto card =
        UIItemInfoHelper::CreateCard<AssetUIItemInfo>(UICardOrItemType::U3DCustom, id, id);
    // A reference, so the edits below reach the card itself; both lists must hold an entry here.
    ContentInfo& content = card->itemList.front().contentList.front();
    content.categoryThree = category;
    content.useType = useType;
    menu.SetLeafData(card, -1);
}

}  // namespace

Task<bool> SpaceMenuTree::LoadAssetItemList() {
    const auto node = GetSelectedMenu();
    if (!node->Menu || node->Menu->menuType != MenuType::MenuTypeSpaceInUse) {
        co_return co_await BaseMenuTree::LoadAssetItemList();
    }
    if (!GetInUseFurniture) co_return false;

    const auto cards = co_await GetInUseFurniture(PropId2ThumbPathDict);
    // Cleared after the wait, so the old cards stay until the new ones are there. SetLeafData
    // alone would keep furniture that has left the zone.
    node->DeleteAllChildren();
    node->SetLeafData(TreeNode::Cards(cards.begin(), cards.end()));
    co_return true;
}

MenuTreeNode::Cards SpaceMenuTree::ReadCards(const Json& list) const {
    return ReadCardsAs<AssetUIItemInfo>(list);
}

void SpaceMenuTree::SetDefaultItem(TreeNode& menu) {
    if (menu.Menu->menuType == MenuType::MenuTypeSpaceSuit) {
        AddLocalCard(menu, "SpaceAdd", ItemCategory::SpaceAdd, ItemUseType::None);
    } else if (menu.Menu->menuType == MenuType::MenuTypeExternalEnvironment) {
        AddLocalCard(menu, "DefaultBackground", ItemCategory::OutEnvColor,
                     ItemUseType::UseTypeApply);
    }
}

void SpaceMenuTree::OnPage(const TreeNode::Cards& cards) {
    for (const auto& card : cards) {
        const std::string assetId = card->GetFirstAssetId();
        // An empty path would store the bare domain as an address. A later card with the same
        // asset id overwrites the earlier one.
        if (card->CheckIsFree() && !assetId.empty() && !card->thumbPath.empty()) {
            PropId2ThumbPathDict[assetId] = SpaceConst::ImageDomain() + card->thumbPath;
        }
    }
}

MenuTreeNode::Cards SpaceStatusMenuTree::ReadCards(const Json& list) const {
    return ReadCardsAs<StatusAssetUIItemInfo>(list);
}

}  // namespace diorama
