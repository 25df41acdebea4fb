// The pickers' menus and their pages of cards. The sample "menus" has each picker's tabs, and says
// which of the catalogue's cards a tab lists.

#include <algorithm>

#include "host/peer/topic.h"

namespace host {
namespace {

constexpr std::size_t kPageSize = 12;

struct Picker {
    const char* name;
    const char* menuPath;
    const char* cardPath;
};

constexpr Picker kPickers[] = {
    {"space", "asset/getspacemenuv2", "asset/getspaceassetv2"},
    {"action", "asset/get_space_action_menuv2", "asset/get_space_action_assetv2"},
    {"gift", "gift/get_space_gift_menu", "gift/get_space_gift_asset"},
    {"dress", "asset/getdressmenuv2", "asset/getdressassetv2"},
    {"dress", "asset/getnewuserdressmenu", nullptr},
    {"chat", "asset/getimsinglechatmenuv2", "asset/getimsinglechatassetv2"},
};

/// The cards that name the tab among their "menus", or that match one of its "lists" patterns.
std::vector<Json> CardsOf(Phone& phone, const Json& tab) {
    std::vector<Json> cards;
    for (const Json* listings : {&phone.Sample("assets"), &phone.Sample("menus")["listings"]}) {
        for (const Json& listing : *listings) {
            const Json& card = Member(listing, "card");
            if (card.is_null()) continue;

            const Json::json_pointer category("/item_list/0/content_list/0/category_three");
            const Json facts = {{"type", Member(listing, "type")},
                                {"card_type", Member(card, "card_type")},
                                {"category", card.value(category, 0)}};
            const auto names = [&](const Json& name) { return name == Member(tab, "name"); };
            const auto fits = [&](const Json& pattern) { return Matches(facts, pattern); };
            if (std::ranges::any_of(Member(listing, "menus"), names) ||
                std::ranges::any_of(Member(tab, "lists"), fits)) {
                cards.push_back(card);
            }
        }
    }
    return cards;
}

/// The tabs as the server sends them. One with nothing in it is left out, unless it is "kept".
Json MenuList(Phone& phone, const Json& tabs) {
    Json menus = Json::array();
    for (const Json& tab : tabs) {
        Json menu = {{"app_show_type", 2}, {"menu_unit_version", 1}};
        menu.update(tab);
        for (const char* key : {"name", "lists", "kept"}) menu.erase(key);
        menu["child_list"] = MenuList(phone, Member(tab, "child_list"));
        if (!menu["child_list"].empty() || tab.contains("kept") || !CardsOf(phone, tab).empty()) {
            menus.push_back(std::move(menu));
        }
    }
    return menus;
}

const Json* FindTab(const Json& tabs, const std::string& menuId) {
    for (const Json& tab : tabs) {
        if (Text(tab, "menu_id") == menuId) return &tab;
        if (const Json* below = FindTab(Member(tab, "child_list"), menuId)) return below;
    }
    return nullptr;
}

/// The cursor "last_id" counts the cards sent so far. The top card comes on top of a page, and
/// again in its own place, so that it moves no cursor.
Json Page(Phone& phone, const char* picker, const Json& query) {
    const Json* tab = FindTab(Member(phone.Sample("menus"), picker), Text(query, "menu_id"));
    if (!tab) throw Refusal(404, "菜单不存在");

    const std::vector<Json> cards = CardsOf(phone, *tab);
    const std::size_t first = std::strtoull(Text(query, "last_id").c_str(), nullptr, 10);
    const std::size_t end = std::min(cards.size(), std::min(first, cards.size()) + kPageSize);
    Json list = Json::array();
    for (std::size_t index = 0; index < cards.size(); ++index) {
        if (Member(cards[index], "card_id") == Member(query, "top_card_id")) {
            list.insert(list.begin(), cards[index]);
        } else if (index >= first && index < end) {
            list.push_back(cards[index]);
        }
    }
    return {{"cdn_domain", phone.Web().Url("")},
            {"userspace_domain", phone.Web().Url("")},
            {"list", list},
            {"last_id", end < cards.size() ? static_cast<int>(end) : -1}};
}

const Topic kMenus([](Phone& phone) {
    const std::string base = "api/proxy/economy-api/";
    for (const Picker& picker : kPickers) {
        phone.services.Get(base + picker.menuPath, [&](const Call&) {
            return Json{{"cdn_domain", phone.Web().Url("")},
                        {"list", MenuList(phone, Member(phone.Sample("menus"), picker.name))}};
        });
        if (!picker.cardPath) continue;
        phone.services.Get(base + picker.cardPath,
                           [&](const Call& call) { return Page(phone, picker.name, call.params); });
    }
});

}  // namespace
}  // namespace host
