// The personal zones' live sync: an owner's app posts the changes of their room, the server keeps
// them in the stored room and relays them, as the receivers read them, to the room's other viewers
// as an instant message. The one viewer that this phone has is its signed-in user, while a zone
// page of that room is open.

#define ZLIB_CONST
#include <zlib.h>

#include <array>

#include "host/peer/people.h"
#include "host/peer/topic.h"

namespace host {
namespace {

constexpr std::string_view kInteractPath = "api/proxy/userspace/zone/interact";
constexpr char kStatusMessage[] = "QX:ServerToUnityStatusIMMessage";
constexpr int kNotOwner = 30401;
constexpr int kNoRoom = 30442;

// The op numbers that change the stored room.
constexpr int kFurnitureChange = 2;
constexpr int kFurnitureRecycle = 3;
constexpr int kAvatarChange = 4;
constexpr int kPlaceFurniture = 9;
constexpr int kRemoveBagHeld = 14;
constexpr int kNoteChange = 19;
constexpr int kRemoveFurniture = 20;

/// The server's count of each room's changes, which it answers as `space_version`.
struct RoomVersions {
    std::map<std::string, std::int64_t> versions;
};

std::string EncodeBase64(std::string_view bytes) {
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - at);
        std::uint32_t group = 0;
        for (std::size_t i = 0; i < 3; ++i) {
            const auto byte = i < count ? static_cast<unsigned char>(bytes[at + i]) : 0u;
            group = (group << 8) | byte;
        }
        for (std::size_t i = 0; i < 4; ++i) {
            text += i <= count ? kDigits[(group >> (18 - 6 * i)) & 63] : '=';
        }
    }
    return text;
}

/// A gzip stream of `text`, as the relay's receivers unpack it.
std::string GzipOf(std::string_view text) {
    z_stream stream{};
    // 16 above the window bits asks for the gzip wrapper.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, MAX_WBITS + 16, 8,
                     Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("zlib cannot start");
    }
    std::string out(deflateBound(&stream, static_cast<uLong>(text.size())), '\0');
    stream.next_in = reinterpret_cast<const Bytef*>(text.data());
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (status != Z_STREAM_END) throw std::runtime_error("zlib cannot pack the batch");
    return out;
}

/// The envelope of a batch as the relay delivers it: JSON text, holding Base64 of gzip.
Json StatusEnvelope(const Json& batch, const std::string& sender) {
    const Json inner = {{"msgName", "UserSpaceOnTheFly"},
                        {"data", nullptr},
                        {"gzip_data", EncodeBase64(GzipOf(Dump(batch)))}};
    return {{"objectName", kStatusMessage},
            {"senderUserId", sender},
            {"targetId", Text(batch, "space_id")},
            {"content", Json{{"content", Dump(inner)}}}};
}

Json& StoredRoom(Phone& phone, const std::string& spaceId) {
    Json& rooms = phone.Sample("rooms");
    const auto room = rooms.find(spaceId);
    if (room == rooms.end() || !room->contains("space_info")) {
        throw Refusal(kNoRoom, "空间未创建");
    }
    return (*room)["space_info"]["sf_space"];
}

Json& ListOf(Json& room, const char* key) {
    Json& list = room[key];
    if (!list.is_array()) list = Json::array();
    return list;
}

void EraseById(Json& list, const std::string& key, const std::string& id) {
    for (auto item = list.begin(); item != list.end();) {
        item = Text(*item, key) == id ? list.erase(item) : item + 1;
    }
}

/// Puts `record` in place of the entry of the same id, or at the end.
void Replace(Json& list, const std::string& key, const Json& record) {
    const std::string id = Text(record, key);
    for (Json& item : list) {
        if (Text(item, key) == id) {
            item = record;
            return;
        }
    }
    list.push_back(record);
}

/// The avatars of the room that sit on or hold the object, with space-scoped ids; they stand up.
Json StandUp(Json& room, const std::string& spaceId, const std::string& objectId) {
    Json affected = Json::array();
    for (Json& avatar : ListOf(room, "user_avatar_infos")) {
        bool used = false;
        for (const char* map : {"sit_on", "hold_on"}) {
            Json& entries = avatar[map];
            if (entries.is_object() && entries.erase(objectId) > 0) used = true;
        }
        if (!used) continue;
        Json scoped = avatar;
        scoped["userid"] = spaceId + "_" + Text(avatar, "userid");
        affected.push_back(std::move(scoped));
    }
    return affected;
}

/// Applies one posted op to the stored room, and gives the ops that the viewers receive for it:
/// the shapes that the receivers read, which differ from the posted ones for ops 3, 4 and 20.
Json Apply(Json& room, const std::string& spaceId, const Json& op) {
    const int type = op.value("opt_type", 0);
    Json data = Member(op, "opt_data");
    if (data.is_string()) data = Json::parse(data.get<std::string>());
    if (!data.is_object()) throw Refusal(-1, "opt_data 不是对象");
    Json& furniture = ListOf(room, "all_furniture_infos");
    const auto relayed = [&](const Json& record) {
        return Json{{"opt_type", std::to_string(type)}, {"opt_data", record}};
    };
    const Json& furnData = Member(data, "furn_data");
    switch (type) {
        case kFurnitureChange:
        case kNoteChange:
            if (furnData.is_object()) Replace(furniture, "object_id", furnData);
            return Json::array({relayed(data)});
        case kFurnitureRecycle: {
            const std::string objectId = Text(furnData, "object_id");
            EraseById(furniture, "object_id", objectId);
            data["affect_avatar_infos"] = StandUp(room, spaceId, objectId);
            return Json::array({relayed(data)});
        }
        case kRemoveBagHeld:
            EraseById(furniture, "object_id", Text(furnData, "object_id"));
            return Json::array({relayed(data)});
        case kAvatarChange: {
            const std::string userId = Text(data, "userid");
            Replace(ListOf(room, "user_avatar_infos"), "userid", data);
            data["userid"] = spaceId + "_" + userId;
            return Json::array({relayed(data)});
        }
        case kPlaceFurniture:
            if (const Json& placed = Member(data, "furniture_info"); placed.is_object()) {
                Replace(furniture, "object_id", placed);
            }
            return Json::array({relayed(data)});
        case kRemoveFurniture: {
            // Received, op 20 names one object in `furn_data`: one op for each removal.
            Json ops = Json::array();
            for (const Json& gone : Member(data, "rm_furn")) {
                EraseById(furniture, "object_id", Text(gone, "object_id"));
                ops.push_back(relayed({{"furn_data", gone}}));
            }
            return ops;
        }
        default: return Json::array({relayed(data)});
    }
}

/// What a user's app posts to "interact": the ops go into their room, and to its other viewers.
Json Interact(Phone& phone, const std::string& poster, const Json& batch) {
    const std::string spaceId = Text(batch, "space_id");
    if (spaceId != poster) throw Refusal(kNotOwner, "只有房主可以同步空间");
    Json& stored = StoredRoom(phone, spaceId);
    // A batch that is refused midway leaves the room as it was.
    Json room = stored;
    Json received = Json::array();
    for (const Json& op : Member(batch, "opt_list")) {
        for (Json& relayed : Apply(room, spaceId, op)) received.push_back(std::move(relayed));
    }
    stored = std::move(room);
    const std::int64_t version = ++phone.State<RoomVersions>().versions[spaceId];

    // This phone's user views the room while a zone page of it is open.
    if (ShowsZoneOf(phone, spaceId) && poster != MyUserId(phone)) {
        const Json message = {{"space_id", spaceId},
                              {"space_version", version},
                              {"cur_userid", poster},
                              {"opt_list", std::move(received)}};
        phone.SendIm(StatusEnvelope(message, poster));
    }
    return {{"space_version", version}};
}

const Topic kZoneInteract([](Phone& phone) {
    phone.services.Post(kInteractPath, [&](const Call& call) {
        return Interact(phone, MyUserId(phone), call.params);
    });

    // {"userid", "params"}: that user's app posts this batch, as the library would.
    phone.services.Command("zone_interact", [&](const Json& params) {
        Interact(phone, Text(params, "userid"), Member(params, "params"));
    });
    // {"batch", "sender"}: the server pushes a batch to this phone's zone as it stands, packed as
    // the relay packs it, whatever its ops are.
    phone.services.Command("zone_push", [&](const Json& params) {
        const std::string sender = params.contains("sender") ? Text(params, "sender") : "10002";
        phone.SendIm(StatusEnvelope(Member(params, "batch"), sender));
    });
});

}  // namespace
}  // namespace host
