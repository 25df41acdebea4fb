// Decorating: the owner saves the room, keeps sample rooms of their own, and marks new furniture
// as seen. Saved rooms and samples are kept with the server's data, so a room decorated in one run
// is there in the next.

#include "host/peer/people.h"
#include "host/peer/topic.h"

namespace host {
namespace {

constexpr int kNotOwner = 30401;
constexpr int kNotCreated = 30442;
constexpr int kNoSample = 404;
constexpr std::size_t kMaxSamples = 20;

Json& Rooms(Phone& phone) {
    return phone.Sample("rooms");
}

/// The owner's samples, in the order they were saved.
Json& Samples(Phone& phone) {
    Json& room = Rooms(phone)[MyUserId(phone)];
    Json& samples = room["samples"];
    if (!samples.is_array()) samples = Json::array();
    return samples;
}

/// The next sample id: digits only, as the client requires of them.
std::string NextSampleId(Phone& phone) {
    std::uint64_t largest = 900'000;
    for (const Json& sample : Samples(phone)) {
        largest = std::max<std::uint64_t>(
            largest, std::strtoull(Text(sample, "sample_id").c_str(), nullptr, 10));
    }
    return std::to_string(largest + 1);
}

const Topic kDecoration([](Phone& phone) {
    ServiceTable& services = phone.services;
    const std::string zone = "api/proxy/userspace/zone/";

    // The whole room as the client exports it; its space id must be the owner's.
    services.Post(zone + "save_decoration", [&](const Call& call) {
        const Json& spaceInfo = Member(call.params, "space_info");
        if (!spaceInfo.is_object()) throw Refusal(-1, "缺少空间数据");
        const std::string spaceId = Text(Member(spaceInfo, "sf_space"), "space_id");
        const std::string me = MyUserId(phone);
        if (!spaceId.empty() && spaceId != me) throw Refusal(kNotOwner, "只有房主可以装扮空间");
        Json& rooms = Rooms(phone);
        const auto room = rooms.find(me);
        if (room == rooms.end() || !room->contains("space_info")) {
            throw Refusal(kNotCreated, "空间未创建");
        }
        (*room)["space_info"] = spaceInfo;
        phone.Keep("rooms");
        return Json::object();
    });

    services.Post(zone + "sample_save", [&](const Call& call) {
        Json& samples = Samples(phone);
        if (samples.size() >= kMaxSamples) throw Refusal(-1, "最多保存20个");
        const Json& info = Member(call.params, "sample_info");
        if (!info.is_object()) throw Refusal(-1, "缺少空间数据");
        const std::string id = NextSampleId(phone);
        samples.push_back({{"sample_id", id},
                           {"thumb_path", Text(call.params, "thumb_path")},
                           {"sample_info", info}});
        phone.Keep("rooms");
        return Json{{"sample_id", id}, {"thumb_path", Text(call.params, "thumb_path")}};
    });

    services.Get(zone + "sample_detail", [&](const Call& call) {
        const std::string id = Text(call.params, "sample_id");
        for (const Json& sample : Samples(phone)) {
            if (Text(sample, "sample_id") == id) return sample;
        }
        throw Refusal(kNoSample, "搭配不存在");
    });

    services.Post(zone + "sample_del", [&](const Call& call) {
        const std::string id = Text(call.params, "sample_id");
        Json& samples = Samples(phone);
        const auto before = samples.size();
        samples.erase(std::remove_if(samples.begin(), samples.end(),
                                     [&](const Json& s) { return Text(s, "sample_id") == id; }),
                      samples.end());
        if (samples.size() == before) throw Refusal(kNoSample, "搭配不存在");
        phone.Keep("rooms");
        return Json::object();
    });

    // An official sample room: one of the catalogue's suits, by its space id.
    services.Get("api/proxy/economy-api/asset/getspacesuitdetailv2", [&](const Call& call) {
        const std::string id = Text(call.params, "space_id");
        const Json& rooms = Rooms(phone);
        const auto suit = rooms.find(id);
        if (suit == rooms.end() || !suit->contains("space_info")) {
            throw Refusal(kNoSample, "套装不存在");
        }
        return Json{{"space_info", (*suit)["space_info"]}};
    });

    // A card is no longer new once it was used.
    services.Post("api/proxy/assets/assets/set_assets_lay", [&](const Call& call) {
        phone.State<std::set<std::string>>().insert(Text(call.params, "asset_id"));
        return Json::object();
    });
});

}  // namespace
}  // namespace host
