/*
 * Menus come first, as a tree merged into the root; cards then come page by page for the deepest
 * selected menu and become leaves under it. Each node carries its own paging state, so switching
 * menus resumes where that menu stopped. Subclasses supply the card type and may add cards of
 * their own.
 */
#include "services/menus/base_menu_tree.h"

#include "bridge/http_request.h"
#include "services/data/host_reply.h"
#include "services/space/image_domains.h"

namespace diorama {
namespace {

constexpr int kNoMorePages = -1;

struct MenuReply {
    std::string cdn_domain;
    std::optional<SpaceMenu::List> list;

    FIELDS(cdn_domain, list)
};

struct PageReply {
    std::string cdn_domain;
    std::string userspace_domain;
    Json list;
    int last_id = 0;

    FIELDS(cdn_domain, userspace_domain, list, last_id)
};

/// The reply as a `Reply`; nothing, with a warning, when it is empty or not one, which the caller
/// takes for a failed load.
template <class Reply>
std::optional<Reply> Read(const AsyncService& call, std::string_view path) {
    try {
        if (!call.Result().is_null()) return call.ResultAs<Reply>();
        Log::Warning("The reply of {} is empty", path);
    } catch (const JsonError& error) {
        Log::Warning("The reply of {} does not read: {}", path, error.what());
    }
    return std::nullopt;
}

void DropNullMenus(SpaceMenu::List& menus) {
    DropNulls(menus);
    // Later code follows menu pointers without testing them, so nulls are removed at every depth.
    for (const auto& menu : menus) DropNullMenus(menu->childList);
}

}  // namespace

Task<bool> BaseMenuTree::LoadMenu() {
    const auto call = co_await HttpRequest::HttpGetRequest(api_menu_url, Json::object());
    if (!call->IsValid()) co_return false;

    auto reply = Read<MenuReply>(*call, api_menu_url);
    if (!reply) co_return false;
    SpaceConst::ImageDomain() = reply->cdn_domain;
    if (!reply->list) co_return false;

    DropNullMenus(*reply->list);
    // Passing the list leaves the root's own Menu null. That ends the climb in Select, and makes
    // LoadAssetItemList return true without a request while no menu exists.
    root->SetMenu(*reply->list);
    allLastLevelMenu.clear();
    PrepareMenusBelow(*root);
    co_return true;
}

void BaseMenuTree::PrepareMenusBelow(const TreeNode& node) {
    for (const auto& child : node.children) {
        // Children without a Menu are cards.
        if (!child->Menu) continue;
        // An override may add cards to the menu it is given, but not to that menu's parent, whose
        // children are being iterated.
        SetDefaultItem(*child);
        // Asks the server's list and not the node's children, which may already hold default
        // cards.
        if (child->Menu->childList.empty()) allLastLevelMenu.push_back(child);
        PrepareMenusBelow(*child);
    }
}

Task<bool> BaseMenuTree::LoadAssetItemList() {
    // Held across the request, so the page lands in the menu it was asked for even if the
    // selection changes meanwhile.
    const auto node = GetSelectedMenu();
    if (!node->Menu || node->isLoaded) co_return true;

    Json query = {{"menu_id", node->Menu->menuId},
                  {"menu_unit_version", node->Menu->menuUnitVersion},
                  {"last_id", node->last_id}};
    if (!topCardId.empty() && !topCardType.empty()) {
        query["top_card_id"] = topCardId;
        query["top_card_type"] = topCardType;
    }
    const auto call = co_await HttpRequest::HttpGetRequest(api_asset_url, query);
    if (!call->IsValid()) co_return false;

    const auto page = Read<PageReply>(*call, api_asset_url);
    if (!page) co_return false;
    TreeNode::Cards cards;
    try {
        // The cards are read in full before anything is stored, so an unreadable page leaves the
        // node and its last_id ready for another try.
        cards = ReadCards(page->list);
    } catch (const JsonError& error) {
        Log::Warning("The cards of {} do not read: {}", api_asset_url, error.what());
        co_return false;
    }
    DropNulls(cards);

    SpaceConst::ImageDomain() = page->cdn_domain;
    SpaceConst::UserSpaceImageDomain() = page->userspace_domain;
    OnPage(cards);
    // Either an empty page or a last_id of -1 ends the paging; a last page may still bring cards.
    if (cards.empty() || page->last_id == kNoMorePages) node->isLoaded = true;
    node->SetLeafData(cards);
    node->last_id = page->last_id;
    topCardId.clear();
    topCardType.clear();
    co_return true;
}

Ref<MenuTreeNode> BaseMenuTree::GetSelectedMenu() const {
    // Goes down one level at a time until no child is selected or the child is a card.
    Ref<TreeNode> node = root;
    while (auto deeper = node->GetSelectedMenuByLevel(node->level + 1)) node = std::move(deeper);
    return node;
}

void BaseMenuTree::Select(Ref<TreeNode> menu) {
    for (; menu && menu->Menu; menu = menu->parent.Lock()) menu->SetSelected(true);
}

}  // namespace diorama
