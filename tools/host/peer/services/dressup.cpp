// The avatar editor page over the scene "UserAvatarSettings", and the server behind it. The page's
// card sheet hands cards to the scene as the phone's does; the server keeps the saved dress in the
// account and the user's outfits in the sample "outfits", over restarts too, and refuses what is
// not the user's to wear.

#include <algorithm>
#include <utility>

#include "host/peer/topic.h"

namespace host {
namespace {

constexpr char kEditService[] = "UnityDressEditService/";
constexpr char kEditorScene[] = "UserAvatarSettings";

/// Whether the editor that the host opened last waits for its page to hand it the sprites, which
/// the page does once, as it first shows.
struct EditorOpening {
    bool handSprites = false;
};

/// The phone's avatar editor: its page holds the scene "UserAvatarSettings" for the signed-in user.
void OpenAvatarEditor(Phone& phone) {
    phone.State<EditorOpening>().handSprites = true;
    phone.pages.OpenScene(kEditorScene,
                          {{"sex", Text(phone.Sample("account"), "sex")}, {"isRegister", false}});
}

/// Every card of the sheet: the catalogue's, then the listings.
std::vector<const Json*> Cards(Phone& phone) {
    std::vector<const Json*> cards;
    for (const Json* listings : {&phone.Sample("assets"), &phone.Sample("menus")["listings"]}) {
        for (const Json& listing : *listings) {
            const Json& card = Member(listing, "card");
            if (!card.is_null()) cards.push_back(&card);
        }
    }
    return cards;
}

const Json& CardById(Phone& phone, const std::string& cardId) {
    for (const Json* card : Cards(phone)) {
        if (Text(*card, "card_id") == cardId) return *card;
    }
    throw std::runtime_error("the dress sheet has no card \"" + cardId + '"');
}

bool IsMember(Phone& phone) {
    return Member(phone.Sample("account"), "vip_type").get<int>() > 0;
}

/// What stands between the user and these assets: the skus not owned, and the assets that only
/// members may wear. An asset that no card sells is free.
struct Needs {
    Json skus = Json::array();
    Json memberAssets = Json::array();
};

Needs NeedsOf(Phone& phone, const Json& assetIds) {
    Needs needs;
    const bool member = IsMember(phone);
    const auto add = [](Json& list, const Json& value) {
        if (std::ranges::find(list, value) == list.end()) list.push_back(value);
    };
    for (const Json& assetId : assetIds) {
        for (const Json* card : Cards(phone)) {
            const std::string type = Text(*card, "card_type");
            const int suitType = card->value("suit_type", 0);
            const bool sold = type == "sku" || (type == "suit" && suitType == 1);
            const bool members =
                card->value("vip_type", 0) > 0 || (type == "suit" && suitType == 2);
            for (const Json& item : Member(*card, "item_list")) {
                for (const Json& content : Member(item, "content_list")) {
                    if (Member(content, "id") != assetId) continue;
                    if (sold && !content.value("is_own", false)) add(needs.skus, item["item_id"]);
                    if (members && !member) add(needs.memberAssets, assetId);
                }
            }
        }
    }
    return needs;
}

/// The worn ids of a saved dress: facial, stickers and every role state's items.
Json WornIds(const Json& profile) {
    Json ids = Json::array();
    for (const char* key : {"facial", "sticker"}) {
        for (const Json& id : Member(profile, key)) ids.push_back(id);
    }
    for (const auto& [status, worn] : Member(profile, "dress").items()) {
        for (const Json& id : Member(worn, "item")) ids.push_back(id);
    }
    return ids;
}

Json SaveDress(Phone& phone, const Json& body) {
    const Json& profile = Member(body, "user_profile");
    if (!profile.is_object()) throw Refusal(40001, "装扮数据有误");
    const Needs needs = NeedsOf(phone, WornIds(profile));
    if (!needs.skus.empty()) throw Refusal(-125, "还有未购买的单品", {{"bag_ids", needs.skus}});
    if (!needs.memberAssets.empty()) {
        throw Refusal(-109, "会员专属单品", {{"vip_ids", needs.memberAssets}});
    }
    Json& account = phone.Sample("account");
    account["dress_data"] = profile;
    account["dress_data"]["qx_model"] = body.value("qx_model", 0);
    for (const char* key : {"apose", "profile"}) {
        if (!Text(body, key).empty()) account[key] = Text(body, key);
    }
    // The dress is the user's from now on, on every later start of the same device too.
    phone.Keep("account");
    return {{"apose", Member(body, "apose")}, {"profile", Member(body, "profile")}};
}

/// Refuses an outfit of what the user may not wear yet, as the outfit server does.
void CheckOutfit(Phone& phone, const Json& body) {
    const Needs needs = NeedsOf(phone, Member(Member(body, "collocation"), "item"));
    if (needs.skus.empty() && needs.memberAssets.empty()) return;
    Json result = Json::object();
    if (!needs.memberAssets.empty()) result["need_buy_vip_items"] = needs.memberAssets;
    if (!needs.skus.empty()) result["need_buy_items"] = needs.skus;
    throw Refusal(120005, "搭配中有未拥有的单品", std::move(result));
}

/// The sample "outfits": {"next": the number of the next new one, "saved": the outfits in the order
/// they were first saved, each the body it was last saved with and its "collocation_id"}.
Json& Outfits(Phone& phone) {
    Json& outfits = phone.Sample("outfits");
    if (!outfits.is_object()) outfits = Json::object();
    if (!outfits["saved"].is_array()) outfits["saved"] = Json::array();
    if (!outfits["next"].is_number_unsigned()) outfits["next"] = 1;
    return outfits;
}

/// Keeps a new outfit under an id that no earlier one has had, and answers the id.
std::string SaveOutfit(Phone& phone, const Json& body) {
    Json& outfits = Outfits(phone);
    const auto number = outfits["next"].get<std::uint64_t>();
    const std::string id = "uc_" + std::to_string(number);
    Json outfit = body;
    outfit["collocation_id"] = id;
    outfits["saved"].push_back(std::move(outfit));
    outfits["next"] = number + 1;
    phone.Keep("outfits");
    return id;
}

/// Replaces the outfit of the body's "collocation_id", and answers the id.
std::string UpdateOutfit(Phone& phone, const Json& body) {
    const std::string id = Text(body, "collocation_id");
    Json& saved = Outfits(phone)["saved"];
    const auto found = std::ranges::find_if(
        saved, [&](const Json& outfit) { return Text(outfit, "collocation_id") == id; });
    if (id.empty() || found == saved.end()) throw Refusal(40002, "搭配不存在");
    *found = body;
    (*found)["collocation_id"] = id;
    phone.Keep("outfits");
    return id;
}

const Topic kDressup([](Phone& phone) {
    // The page that the avatar buttons of the zone and of the chat open. It stands for the phone's
    // avatar editor, whose scene its one button opens in its place.
    phone.pages.AddRoute(
        "virtual_image_edit_page",
        {.title = "形象编辑",
         .choices =
             [&](const Json&) {
                 return std::vector<PageChoice>{{"去换装", [&phone](const std::string&) {
                                                     phone.pages.Close();
                                                     OpenAvatarEditor(phone);
                                                 }}};
             },
         .heading = [](const Json&) { return std::string("这一页代替手机自己的形象编辑页"); }});
    // Opens the avatar editor as the phone's page does.
    phone.services.Command("avatar_editor", [&](const Json&) { OpenAvatarEditor(phone); });
    phone.pages.OnResumed([&](const PageStack::Page& page) {
        if (page.name != kEditorScene ||
            !std::exchange(phone.State<EditorOpening>().handSprites, false)) {
            return;
        }
        phone.CallLibrary(std::string(kEditService) + "InitSprite", Json::object(),
                          [](const Reply&) {});
    });

    // {"card": card id, "isRemove", "menuId"}: a tap on a card of the sheet, whose card goes to the
    // scene as text, the way the phone's page sends it.
    phone.services.Command("dress_card", [&](const Json& params) {
        Json call = {{"assetItem", Dump(CardById(phone, Text(params, "card")))}};
        for (const char* key : {"isRemove", "menuId"}) {
            if (params.contains(key)) call[key] = params[key];
        }
        phone.CallLibrary(std::string(kEditService) + "SetDressupItemAction", std::move(call));
    });

    phone.services.Post("api/proxy/user/info/savedressprofile",
                        [&](const Call& call) { return SaveDress(phone, call.params); });

    phone.services.Post("api/proxy/economy-api/dress/usercollocation/savev2",
                        [&](const Call& call) {
                            CheckOutfit(phone, call.params);
                            return Json{{"collocation_id", SaveOutfit(phone, call.params)}};
                        });

    phone.services.Post("api/proxy/economy-api/dress/usercollocation/updatev2",
                        [&](const Call& call) {
                            CheckOutfit(phone, call.params);
                            return Json{{"collocation_id", UpdateOutfit(phone, call.params)}};
                        });
});

}  // namespace
}  // namespace host
