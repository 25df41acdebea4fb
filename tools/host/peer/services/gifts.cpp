// The gifts that users give one another's rooms: the DIY gifts that wait unopened, the page that
// shows one once it is opened, and the owner's opened gifts, which the space picker offers to put
// into the room; and the effect gifts that wait to be viewed, with the timeline that shows them
// one by one over the owner's room; and the gift shop's sending, paid from the wallet, with the
// keyboard for its words.

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

#include "host/peer/page_view.h"
#include "host/peer/people.h"
#include "host/peer/topic.h"

namespace host {
namespace {

constexpr char kZoneScene[] = "SpaceScene";

constexpr std::size_t kPageSize = 10;
constexpr int kLastPage = -1;
constexpr int kNoSuchGift = 30801;
constexpr int kGiftChanged = 18;
constexpr int kNoSuchSku = 30802;
constexpr int kShortOfCoins = 30803;
constexpr char kDetailPage[] = "space_gift_detail_page";
/// The effect gifts that one page of the timeline's list holds.
constexpr std::size_t kEffectPageSize = 2;

/// The sample's gifts, each {"gift_id", "from_userid", "to_userid", "asset_id"}, in the order in
/// which they were given. A gift's place in the list is its cursor: it never changes.
Json& Gifts(Phone& phone) {
    Json& gifts = phone.Sample("gifts")["diy"];
    if (!gifts.is_array()) gifts = Json::array();
    return gifts;
}

/// The sample's effect gifts, each {"gift_id", "from_userid", "to_userid", "asset_id",
/// "give_words"}, in the order in which they were given.
Json& EffectGifts(Phone& phone) {
    Json& gifts = phone.Sample("gifts")["effect"];
    if (!gifts.is_array()) gifts = Json::array();
    return gifts;
}

/// The ids of the gifts that were opened or viewed, kept with the gifts as "viewed", and their set,
/// read from there on first use.
struct ViewedGifts {
    bool read = false;
    std::set<std::string> ids;
};

ViewedGifts& Views(Phone& phone) {
    ViewedGifts& viewed = phone.State<ViewedGifts>();
    if (!std::exchange(viewed.read, true)) {
        for (const Json& id : Member(phone.Sample("gifts"), "viewed")) viewed.ids.insert(Text(id));
    }
    return viewed;
}

bool Viewed(Phone& phone, const Json& gift) {
    return Views(phone).ids.contains(Text(gift, "gift_id"));
}

/// False if it was already. It may add to the gifts' record, so no reference into it outlives it.
bool MarkViewed(Phone& phone, const std::string& giftId) {
    if (!Views(phone).ids.insert(giftId).second) return false;
    Json& kept = phone.Sample("gifts")["viewed"];
    if (!kept.is_array()) kept = Json::array();
    kept.push_back(giftId);
    return true;
}

/// {"target_userid", "last_id"}: the next page of that user's unopened gifts after the cursor, and
/// the cursor after it, or -1 when nothing follows.
Json UnviewedPage(Phone& phone, const Json& query) {
    const std::string target = Text(query, "target_userid");
    const Json& cursor = Member(query, "last_id");
    const std::int64_t after = cursor.is_number_integer() ? cursor.get<std::int64_t>() : 0;
    const Json& gifts = Gifts(phone);
    Json list = Json::array();
    std::int64_t last = kLastPage;
    for (std::size_t index = 0; index < gifts.size(); ++index) {
        const Json& gift = gifts[index];
        const auto position = static_cast<std::int64_t>(index) + 1;
        if (position <= after || Text(gift, "to_userid") != target || Viewed(phone, gift)) {
            continue;
        }
        if (list.size() == kPageSize) {
            last = static_cast<std::int64_t>(index);
            break;
        }
        list.push_back({{"from_userid", Member(gift, "from_userid")},
                        {"gift_id", Member(gift, "gift_id")},
                        {"asset_id", Member(gift, "asset_id")}});
    }
    return {{"last_id", last}, {"list", std::move(list)}};
}

/// How many effect gifts the server last said wait unviewed, which the zone's banner shows.
struct UnviewedTotal {
    std::int64_t count = 0;
};

/// {"target_userid", "last_id", "top_gift_id"}: the next page of that user's unviewed effect
/// gifts, "top_gift_id" first if it is one of them; the cursor after it, -1 on the last page; and
/// how many there are in all.
Json UnviewedEffectPage(Phone& phone, const Json& query) {
    const std::string target = Text(query, "target_userid");
    const std::string top = Text(query, "top_gift_id");
    const Json& cursor = Member(query, "last_id");
    const std::int64_t after = cursor.is_number_integer() ? cursor.get<std::int64_t>() : 0;
    // The cursor is a place among all the user's effect gifts, viewed or not, so that viewing
    // one moves no other.
    std::vector<Json> gifts;
    std::int64_t unviewed = 0;
    for (const Json& gift : EffectGifts(phone)) {
        if (Text(gift, "to_userid") != target) continue;
        if (!Viewed(phone, gift)) ++unviewed;
        const bool first = !top.empty() && Text(gift, "gift_id") == top;
        gifts.insert(first ? gifts.begin() : gifts.end(), gift);
    }
    Json list = Json::array();
    std::int64_t last = kLastPage;
    for (std::size_t index = static_cast<std::size_t>(std::max<std::int64_t>(after, 0));
         index < gifts.size(); ++index) {
        const Json& gift = gifts[index];
        if (Viewed(phone, gift)) continue;
        if (list.size() == kEffectPageSize) {
            last = static_cast<std::int64_t>(index);
            break;
        }
        const Json sender = Member(UserRecord(phone, Text(gift, "from_userid")), "userinfos");
        list.push_back(WithAddresses(phone, {{"from_userid", Member(gift, "from_userid")},
                                             {"gift_id", Member(gift, "gift_id")},
                                             {"asset_id", Member(gift, "asset_id")},
                                             {"give_words", Member(gift, "give_words")},
                                             {"nickname", Member(sender, "nickname")},
                                             {"profile", Member(sender, "profile")}}));
    }
    phone.State<UnviewedTotal>().count = unviewed;
    return {{"last_id", last}, {"list", std::move(list)}, {"unview_total", unviewed}};
}

/// What the host's timeline shows: the gifts that the zone handed it, the one shown, and the
/// cursor of the next page.
struct Timeline {
    bool open = false;
    Json list = Json::array();
    std::size_t shown = 0;
    std::int64_t lastId = kLastPage;
    std::string container;  // Of the zone's page, over which alone it shows.
    /// How many gifts it shows in all, of which `list` holds the pages received so far.
    std::size_t total = 0;
};

void ShowEffect(Phone& phone, Timeline& timeline) {
    const Json& gift = timeline.list.at(timeline.shown);
    phone.Show("timeline", Text(gift, "give_words"), gift);
    phone.pages.SendMessage("giftTimeLineChange", {{"id", Member(gift, "gift_id")}});
}

/// {"isLoadMoreData", "last_id", "list"}: the zone opens the timeline on a page, or adds the next.
void OnTimelineShow(Phone& phone, const Json& params) {
    Timeline& timeline = phone.State<Timeline>();
    const bool more = Member(params, "isLoadMoreData") == true;
    const Json& list = Member(params, "list");
    const Json& lastId = Member(params, "last_id");
    timeline.lastId = lastId.is_number_integer() ? lastId.get<std::int64_t>() : kLastPage;
    if (!more) {
        timeline = {.open = true,
                    .list = Json::array(),
                    .shown = 0,
                    .lastId = timeline.lastId,
                    .container = TopSceneContainer(phone, kZoneScene),
                    .total = static_cast<std::size_t>(
                        std::max<std::int64_t>(phone.State<UnviewedTotal>().count, 0))};
    }
    const std::size_t first = timeline.list.size();
    if (list.is_array()) {
        for (const Json& gift : list) timeline.list.push_back(gift);
    }
    if (!timeline.open || timeline.list.size() == first) return;
    timeline.shown = more ? first : 0;
    ShowEffect(phone, timeline);
}

/// The timeline's next gift, or the next page past the last one while more remain.
void TimelineNext(Phone& phone) {
    Timeline& timeline = phone.State<Timeline>();
    if (!timeline.open) throw std::runtime_error("the gift timeline is not open");
    if (timeline.shown + 1 < timeline.list.size()) {
        ++timeline.shown;
        ShowEffect(phone, timeline);
    } else if (timeline.lastId != kLastPage) {
        phone.pages.SendMessage("giftTimeLineGetMore", {{"lastId", timeline.lastId}});
    }
}

void TimelineClose(Phone& phone) {
    Timeline& timeline = phone.State<Timeline>();
    if (!timeline.open) return;
    timeline = {};
    phone.Show("timeline", "closed");
    phone.pages.SendMessage("giftTimeLineDisappear", Json::object());
}

/// The timeline along the foot of the zone while it plays: who sent the gift whose effect shows,
/// with the words, and the button to the next one. Back, or its arrow, closes it.
std::optional<PageView> TimelinePanel(Phone& phone) {
    const Timeline& timeline = phone.State<Timeline>();
    if (!timeline.open || timeline.container.empty() ||
        timeline.container != TopSceneContainer(phone, kZoneScene)) {
        return std::nullopt;
    }
    PageView view{.route = "gift_timeline",
                  .title = "礼物时间轴",
                  .sheet = true,
                  .passThrough = true,
                  .close = [&phone] { TimelineClose(phone); }};
    if (timeline.shown >= timeline.list.size()) {
        view.lines.push_back("没有未签收的礼物");
        return view;
    }
    const Json& gift = timeline.list[timeline.shown];
    std::string sender = Text(gift, "nickname");
    if (sender.empty()) sender = Text(gift, "from_userid");
    // Counted against the total that the banner showed while later pages are still to come.
    const std::size_t total = timeline.lastId == kLastPage
                                  ? timeline.list.size()
                                  : std::max(timeline.total, timeline.list.size());
    view.title += fmt::format(" {}/{}", timeline.shown + 1, total);
    view.lines.push_back(sender + " 送你的特效礼物");
    if (const std::string words = Text(gift, "give_words"); !words.empty()) {
        view.lines.push_back("“" + words + "”");
    }
    if (timeline.shown + 1 < timeline.list.size() || timeline.lastId != kLastPage) {
        view.choices.push_back({"下一个", [&phone](const std::string&) { TimelineNext(phone); }});
    }
    return view;
}

/// The owner's card of an opened gift, with the picture of its asset's card if it has one.
Json GiftCard(Phone& phone, const Json& gift) {
    const std::string assetId = Text(gift, "asset_id");
    Json card = {{"card_id", Member(gift, "gift_id")}, {"show_name", "礼物"}, {"thumb_path", ""}};
    for (const Json& asset : phone.Sample("assets")) {
        if (Text(asset, "asset_id") != assetId || !asset.contains("card")) continue;
        card["show_name"] = Member(Member(asset, "card"), "show_name");
        card["thumb_path"] = Member(Member(asset, "card"), "thumb_path");
    }
    // The picker takes an opened gift's picture as a whole address.
    const std::string thumb = Text(card, "thumb_path");
    card["all_thumb_path"] = thumb.empty() ? "" : phone.Web().Url(thumb);
    card["card_type"] = "user_gift";
    card["display_type"] = 0;
    card["item_list"] = Json::array({{{"item_type", "user_gift"},
                                      {"item_id", Member(gift, "gift_id")},
                                      {"preview_asset_id", assetId},
                                      {"price", 0},
                                      {"content_list", Json::array({{{"id", assetId},
                                                                     {"type", 0},
                                                                     {"use_type", 0},
                                                                     {"is_own", true},
                                                                     {"own_num", 1}}})}}});
    return card;
}

/// Marks the gift opened; the owner's picker lists it from now on.
Json ViewGift(Phone& phone, const Json& params) {
    const std::string giftId = Text(params, "gift_id");
    const auto named = [&giftId](const Json& gift) { return Text(gift, "gift_id") == giftId; };
    if (std::ranges::any_of(EffectGifts(phone), named)) {
        if (MarkViewed(phone, giftId)) phone.Keep("gifts");
        return Json::object();
    }
    const Json& gifts = Gifts(phone);
    const auto found = std::ranges::find_if(gifts, named);
    if (found == gifts.end()) throw Refusal(kNoSuchGift, "礼物不存在");
    const Json gift = *found;  // A copy: marking it may add to the record that holds the list.
    if (!MarkViewed(phone, giftId)) return Json::object();
    if (Text(gift, "to_userid") != MyUserId(phone)) {
        phone.Keep("gifts");
        return Json::object();
    }
    phone.Sample("menus")["listings"].push_back(
        {{"menus", Json::array({"my_gifts"})}, {"card", GiftCard(phone, gift)}});
    phone.Keep({"gifts", "menus"});
    return Json::object();
}

/// {"from", "to", "asset_id"}: a new unopened gift; the receiver's zone, while this phone shows
/// it, hears of it on its channel.
void GiveGift(Phone& phone, const Json& params) {
    Json& gifts = Gifts(phone);
    const std::string to = Text(params, "to");
    const std::string giftId = "g" + std::to_string(gifts.size() + 1);
    gifts.push_back({{"gift_id", giftId},
                     {"from_userid", Member(params, "from")},
                     {"to_userid", to},
                     {"asset_id", Member(params, "asset_id")}});
    if (!ShowsZoneOf(phone, to)) return;
    const Json batch = {{"space_id", to},
                        {"opt_list", Json::array({{{"opt_type", kGiftChanged}}})}};
    if (const auto* push = phone.services.FindCommand("zone_push")) {
        (*push)({{"batch", batch}, {"sender", Member(params, "from")}});
    }
}

/// A DIY gift's furniture keeps the picture it was dressed with, as the server stores it: at its
/// address on the image host. The giver's record leaves the picture out, or names a file of the
/// giver's phone; the gift names it, uploaded, or as an official picture's path on the host.
void KeepDiyPicture(Phone& phone, Json& furniture, const Json& gift) {
    Json& extra = furniture["extra"];
    if (!extra.is_object() || !extra.contains("diy_material_param")) return;
    const std::string kept = Text(extra, "orig_thumb_path");
    if (kept.starts_with("http://") || kept.starts_with("https://")) return;
    const std::string picture = Text(gift, "orig_thumb_path");
    extra["orig_thumb_path"] =
        picture.empty() || picture.starts_with("http") ? picture : phone.Web().Url(picture);
}

/// The card of the gift shop whose item is that sku, or null.
const Json* ShopCard(Phone& phone, const std::string& skuId) {
    for (const Json& asset : phone.Sample("assets")) {
        const Json& card = Member(asset, "card");
        const std::string type = Text(card, "card_type");
        if (type != "effect_gift_sku" && type != "diy_gift_sku") continue;
        for (const Json& item : Member(card, "item_list")) {
            if (Text(item, "item_id") == skuId) return &card;
        }
    }
    return nullptr;
}

/// {"to_userid", "sku_data": {"sku_id", "snapshot_id"}, "gift_data"}: the signed-in user buys the
/// gift and gives it. An effect gift waits to be viewed; a DIY gift previewed beside the room
/// ("is_out" 1) waits unopened, and one previewed inside it stands there wrapped, where
/// "gift_extra" puts it. Answers {"gift_id"}.
Json BuyGift(Phone& phone, const Json& params) {
    const std::string to = Text(params, "to_userid");
    const Json* card = ShopCard(phone, Text(Member(params, "sku_data"), "sku_id"));
    if (!card || to.empty()) throw Refusal(kNoSuchSku, "礼物已下架");
    const Json& item = Member(*card, "item_list").at(0);
    const std::int64_t price = Member(item, "price").get<std::int64_t>();
    Json& balance = phone.Sample("wallet")["account_balance"];
    if (balance.get<std::int64_t>() < price) throw Refusal(kShortOfCoins, "榴豆余额不足");
    balance = balance.get<std::int64_t>() - price;

    const Json& gift = Member(params, "gift_data");
    const std::string me = MyUserId(phone);
    const Json assetId = Member(Member(item, "content_list").at(0), "id");
    if (Text(*card, "card_type") == "effect_gift_sku") {
        Json& effects = EffectGifts(phone);
        const std::string giftId = "e" + std::to_string(effects.size() + 1);
        effects.push_back({{"gift_id", giftId},
                           {"from_userid", me},
                           {"to_userid", to},
                           {"asset_id", assetId},
                           {"give_words", Member(gift, "give_words")}});
        phone.Keep({"gifts", "wallet"});
        return {{"gift_id", giftId}};
    }
    const Json& placed = Member(gift, "gift_extra");
    if (Member(gift, "is_out") == 1 || !placed.is_object()) {
        GiveGift(phone, {{"from", me}, {"to", to}, {"asset_id", assetId}});
        phone.Keep({"gifts", "wallet"});
        return {{"gift_id", Member(Gifts(phone).back(), "gift_id")}};
    }
    // In the room: the record as it was previewed, wrapped, and no longer among the unopened.
    const std::string giftId = "g" + std::to_string(Gifts(phone).size() + 1);
    Json furniture = placed;
    furniture.update({{"object_id", giftId}, {"gift_id", giftId}, {"owner", me}, {"unpacked", 0}});
    KeepDiyPicture(phone, furniture, gift);
    phone.Sample("rooms")[to]["space_info"]["sf_space"]["all_furniture_infos"].push_back(furniture);
    Gifts(phone).push_back({{"gift_id", giftId},
                            {"from_userid", me},
                            {"to_userid", to},
                            {"asset_id", assetId},
                            {"merge_thumb_path", Member(gift, "merge_thumb_path")},
                            {"orig_thumb_path", Member(gift, "orig_thumb_path")}});
    MarkViewed(phone, giftId);
    phone.Keep({"gifts", "rooms", "wallet"});
    if (ShowsZoneOf(phone, to)) {
        if (const auto* push = phone.services.FindCommand("zone_push")) {
            (*push)(
                {{"batch",
                  {{"space_id", to}, {"opt_list", Json::array({{{"opt_type", kGiftChanged}}})}}},
                 {"sender", me}});
        }
    }
    return {{"gift_id", giftId}};
}

/// The picture picker that the DIY gift editor opens: its official pictures from "giftDiyShow"
/// until "giftDiySave", and the greeting that "giftDiyGetContent" is answered with: the picked
/// picture's, or what was typed since.
struct DiyPicker {
    bool open = false;
    bool dismissed = false;  // Put away by the user while the editor is still open.
    Json list = Json::array();
    std::string words;
    int ownPicks = 0;
};

/// {"confId"} of an official picture of the open picker, or {"index"} of its place in the list from
/// 1, or {"own": true} for a picture of the phone's gallery, copied to a file of its own: the
/// library is told "giftDiyImageSelect".
void PickDiyImage(Phone& phone, const Json& params) {
    DiyPicker& picker = phone.State<DiyPicker>();
    if (!picker.open) throw std::runtime_error("the DIY picture picker is not open");
    if (Member(params, "own") == true) {
        const Path gallery = std::filesystem::temp_directory_path() / "diorama-phone-gallery";
        std::filesystem::create_directories(gallery);
        const Path picked = gallery / ("picked_" + std::to_string(++picker.ownPicks) + ".png");
        std::filesystem::copy_file(phone.Pack() / "host/photos/hills.png", picked,
                                   std::filesystem::copy_options::overwrite_existing);
        phone.pages.SendMessage("giftDiyImageSelect", {{"confId", -1}, {"path", picked.string()}});
        return;
    }
    const Json& index = Member(params, "index");
    if (index.is_number_integer()) {
        const auto at = index.get<std::size_t>();
        if (at < 1 || at > picker.list.size()) {
            throw std::runtime_error("the picker has no picture " + index.dump());
        }
        return PickDiyImage(phone, {{"confId", Member(picker.list[at - 1], "confId")}});
    }
    const Json& confId = Member(params, "confId");
    for (const Json& item : picker.list) {
        if (Member(item, "confId") != confId) continue;
        picker.words = Text(item, "giveWords");
        phone.pages.SendMessage("giftDiyImageSelect",
                                {{"confId", confId}, {"path", Member(item, "thumbPath")}});
        return;
    }
    throw std::runtime_error("the picker offers no picture " + confId.dump());
}

/// The keyboard that the gift shop opens for its words: open from "giftSendMsgShow" until it
/// answers "giftSendMsgHid".
struct GiftKeyboard {
    bool open = false;
    Json content;
};

void CloseKeyboard(Phone& phone, Json content) {
    GiftKeyboard& keyboard = phone.State<GiftKeyboard>();
    if (!keyboard.open) throw std::runtime_error("the keyboard is not open");
    keyboard = {};
    phone.Show("keyboard", "closed");
    phone.pages.SendMessage("giftSendMsgHid", {{"content", std::move(content)}});
}

/// The card of the pack's asset of that id, or null.
const Json* AssetCard(Phone& phone, const std::string& assetId) {
    for (const Json& asset : phone.Sample("assets")) {
        if (Text(asset, "asset_id") == assetId && asset.contains("card")) return &asset["card"];
    }
    return nullptr;
}

/// The gift of that id, unopened or opened, DIY or effect, or null.
const Json* FindGift(Phone& phone, const std::string& giftId) {
    for (const Json* gifts : {&Gifts(phone), &EffectGifts(phone)}) {
        for (const Json& gift : *gifts) {
            if (Text(gift, "gift_id") == giftId) return &gift;
        }
    }
    return nullptr;
}

/// What the gift's page says of it, as the phone's would: the gift, who sent it and their words.
std::vector<std::string> DescribeGift(Phone& phone, const Json& params) {
    const Json* gift = FindGift(phone, Text(params, "giftId"));
    if (!gift) return {"这份礼物已经不在了"};
    const Json* card = AssetCard(phone, Text(*gift, "asset_id"));
    const std::string name = card ? Text(*card, "show_name") : std::string();
    const std::string from = Text(*gift, "from_userid");
    std::vector<std::string> lines{name.empty() ? "礼物" : name};
    lines.push_back((from == MyUserId(phone) ? "我" : NameOf(phone, from)) + " 送给 " +
                    (Text(*gift, "to_userid") == MyUserId(phone)
                         ? std::string("你")
                         : NameOf(phone, Text(*gift, "to_userid"))));
    if (const std::string words = Text(*gift, "give_words"); !words.empty()) {
        lines.push_back("“" + words + "”");
    }
    return lines;
}

/// The picture of the gift's card, if it has one.
std::string GiftPicture(Phone& phone, const Json& params) {
    const Json* gift = FindGift(phone, Text(params, "giftId"));
    const Json* card = gift ? AssetCard(phone, Text(*gift, "asset_id")) : nullptr;
    const std::string thumb = card ? Text(*card, "thumb_path") : std::string();
    return thumb.empty() ? thumb : phone.Web().Url(thumb);
}

/// The detail page's button that puts the gift into the room, which closes the page.
void PutDownGift(Phone& phone, const std::string& giftId) {
    const auto& pages = phone.pages.Pages();
    if (pages.empty() || pages.back().name != kDetailPage) {
        throw std::runtime_error("the gift's page is not open");
    }
    phone.SendEvent("kSpaceGiftDetailPutDown", {{"giftId", giftId}});
    phone.pages.Close();
}

/// The keyboard over the gift shop: its field has the words, which its button hands back.
std::optional<PageView> KeyboardPanel(Phone& phone) {
    const GiftKeyboard& keyboard = phone.State<GiftKeyboard>();
    if (!keyboard.open) return std::nullopt;
    PageView view{.route = "gift_keyboard",
                  .title = "写祝福语",
                  .field = "写下想对TA说的话",
                  .sheet = true,
                  .passThrough = true,
                  .input = true,
                  .close = [&phone] { CloseKeyboard(phone, phone.State<GiftKeyboard>().content); },
                  .typed = Text(keyboard.content)};
    view.choices.push_back(
        {"完成", [&phone](const std::string& typed) { CloseKeyboard(phone, typed); }});
    return view;
}

/// The picture picker along the foot of the DIY editor: the official pictures and the gallery.
std::optional<PageView> PickerPanel(Phone& phone) {
    const DiyPicker& picker = phone.State<DiyPicker>();
    if (!picker.open || picker.dismissed) return std::nullopt;
    PageView view{.route = "diy_image_picker",
                  .title = "选一张图片",
                  .sheet = true,
                  .passThrough = true,
                  .input = true,
                  .close = [&phone] { phone.State<DiyPicker>().dismissed = true; }};
    for (std::size_t i = 1; i <= picker.list.size(); ++i) {
        view.choices.push_back({"图片 " + std::to_string(i), [&phone, i](const std::string&) {
                                    PickDiyImage(phone, {{"index", i}});
                                }});
    }
    view.choices.push_back(
        {"相册", [&phone](const std::string&) { PickDiyImage(phone, {{"own", true}}); }});
    return view;
}

const Topic kGifts([](Phone& phone) {
    AddPanel(phone, [&phone] { return KeyboardPanel(phone); });
    AddPanel(phone, [&phone] { return PickerPanel(phone); });
    AddPanel(phone, [&phone] { return TimelinePanel(phone); });
    ServiceTable& services = phone.services;

    services.Get("api/proxy/assets/gift/get_unview_diy_list",
                 [&](const Call& call) { return UnviewedPage(phone, call.params); });
    services.Post("api/proxy/assets/gift/set_gift_view",
                  [&](const Call& call) { return ViewGift(phone, call.params); });
    services.Get("api/proxy/assets/gift/get_unview_effect_list",
                 [&](const Call& call) { return UnviewedEffectPage(phone, call.params); });

    services.Listen("giftTimeLineShow", [&](const Json& params) { OnTimelineShow(phone, params); });
    services.Listen("giftTimeLineHid", [&](const Json&) { TimelineClose(phone); });
    services.Command("timeline_next", [&](const Json&) { TimelineNext(phone); });
    // Throws while the timeline is closed: then Esc goes back instead.
    services.Command("timeline_close", [&](const Json&) {
        if (!phone.State<Timeline>().open)
            throw std::runtime_error("the gift timeline is not open");
        TimelineClose(phone);
    });

    // Its button puts the gift into the room where the scene asked for it ("showPut").
    phone.pages.AddRoute(
        kDetailPage,
        {.onClose =
             [&](const Json&) {
                 phone.SendEvent("kSpaceGiftDetailCloseNotification");
                 return Json();
             },
         .title = "礼物详情",
         .choices =
             [&](const Json& params) {
                 std::vector<PageChoice> choices;
                 if (Member(params, "showPut") != true) return choices;
                 choices.push_back(
                     {"放入房间", [&phone, giftId = Text(params, "giftId")](const std::string&) {
                          PutDownGift(phone, giftId);
                      }});
                 return choices;
             },
         .describe = [&](const Json& params) { return DescribeGift(phone, params); },
         .picture = [&](const Json& params) { return GiftPicture(phone, params); }});

    services.Command("give_gift", [&](const Json& params) {
        GiveGift(phone, params);
        phone.Keep("gifts");
    });
    services.Post("api/proxy/assets/gift/give_gift",
                  [&](const Call& call) { return BuyGift(phone, call.params); });

    services.Listen("giftSendMsgShow", [&](const Json& params) {
        phone.State<GiftKeyboard>() = {.open = true, .content = Member(params, "content")};
        phone.Show("keyboard", Text(params, "content"), params);
    });
    // {"content"}: the user types these words and closes the keyboard.
    services.Command("type_gift_words",
                     [&](const Json& params) { CloseKeyboard(phone, Member(params, "content")); });
    // Esc: the keyboard closes with the words it opened with. Throws while it is closed.
    services.Command("keyboard_close", [&](const Json&) {
        CloseKeyboard(phone, phone.State<GiftKeyboard>().content);
    });

    services.Listen("giftDiyShow", [&](const Json& params) {
        DiyPicker& picker = phone.State<DiyPicker>();
        picker.open = true;
        picker.dismissed = false;
        picker.list = Member(params, "list").is_array() ? Member(params, "list") : Json::array();
        phone.Show("picker", Text(params, "userName"), params);
    });
    services.Listen("giftDiySave", [&](const Json&) {
        phone.State<DiyPicker>().open = false;
        phone.Show("picker", "closed");
    });
    services.Command("pick_diy_image", [&](const Json& params) { PickDiyImage(phone, params); });
    // {"content"}: the greeting typed over the editor.
    services.Command("type_diy_words", [&](const Json& params) {
        phone.State<DiyPicker>().words = Text(params, "content");
    });
    services.Serve("SceneUIMessageService/onMessage/giftDiyGetContent",
                   [&](const Call&) { return Json{{"content", phone.State<DiyPicker>().words}}; });

    // {"giftId"}: the detail page's button that puts the gift into the room, which closes it.
    services.Command("gift_put_down",
                     [&](const Json& params) { PutDownGift(phone, Text(params, "giftId")); });
});

}  // namespace
}  // namespace host
