// The pictures of the props that stand in a room, for the decoration panel's in-use menu.

#include "host/peer/topic.h"

namespace host {
namespace {

/// The whole address of the asset's card picture, or "" when its card has none.
std::string ThumbOf(Phone& phone, const Json& assetId) {
    for (const Json& asset : phone.Sample("assets")) {
        if (Member(asset, "asset_id") != assetId) continue;
        const std::string thumb = Text(Member(asset, "card"), "thumb_path");
        return thumb.empty() ? std::string() : phone.Web().Url(thumb);
    }
    return {};
}

const Topic kInUseProps([](Phone& phone) {
    // {"data": [{asset_id, prop_id, prop_type}]}: a gift (prop_type 2) is asked for under its
    // gift id and shows its asset's picture, as a prop does.
    phone.services.Post("api/proxy/economy-api/asset/get_use_prop_list", [&](const Call& call) {
        Json list = Json::array();
        for (const Json& item : Member(call.params, "data")) {
            const std::string thumb = ThumbOf(phone, Member(item, "asset_id"));
            if (thumb.empty()) continue;
            list.push_back({{"prop_id", Text(item, "prop_id")}, {"all_thumb_path", thumb}});
        }
        return Json{{"list", list}};
    });
});

}  // namespace
}  // namespace host
