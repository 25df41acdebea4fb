/*
 * Peels a relayed envelope layer by layer and gives up at the first layer that does not fit. The
 * object name separates a poke from a status message; the status message holds, as JSON text, an
 * inner message whose gzip_data unpacks to the batch. The op number helpers read the loosely typed
 * opt_type of the batch's items afterwards, so a bad op number does not stop the decoding here.
 */
#include "features/zone/sync/room_sync_decoder.h"

#include <cmath>

#include "base/numbers.h"
#include "bridge/native_im_manager.h"
#include "kit/compress_utility.h"

namespace diorama {
namespace {

/// An object member, or the object that a text member holds; anything else gives null.
Json ObjectMember(const Json& parent, std::string_view key) {
    const auto member = parent.find(key);
    if (member == parent.end()) return nullptr;
    // Parsing without exceptions turns malformed text into a discarded value, which is no object
    // and so ends as null too.
    Json value =
        member->is_string() ? Json::parse(member->get<std::string>(), nullptr, false) : *member;
    return value.is_object() ? value : Json();
}

}  // namespace

std::optional<double> UserSpaceOnTheFlyItemMsg::OptNumber() const {
    std::optional<double> number;
    if (opt_type.is_number()) number = opt_type.get<double>();
    if (opt_type.is_string()) number = ParseNumber<double>(opt_type.get<std::string>());
    // NaN counts as no number, while an infinity passes and is left to OptType.
    if (number && std::isnan(*number)) return std::nullopt;
    return number;
}

std::optional<int> UserSpaceOnTheFlyItemMsg::OptType() const {
    const auto number = OptNumber();
    // An infinity has no int to truncate to, so it is stopped before the conversion.
    if (!number || !std::isfinite(*number)) return std::nullopt;
    return TruncateToInt(*number);
}

std::optional<RoomSyncDecoder::Message> RoomSyncDecoder::Read(const Json& envelope) {
    if (!envelope.is_object()) return std::nullopt;
    const auto name = envelope.find("objectName");
    if (name == envelope.end() || !name->is_string() || name->get<std::string>().empty()) {
        return std::nullopt;
    }
    // The status is optional: an envelope without it goes on to the next check.
    if (const auto sent = envelope.find("sentStatus"); sent != envelope.end()) {
        if (!NativeIMManager::IsSentStatus(TextOf(*sent))) return std::nullopt;
    }
    if (!envelope.contains("senderUserId") || !envelope.contains("content")) return std::nullopt;
    const Json content = ObjectMember(envelope, "content");
    if (!content.is_object()) return std::nullopt;

    const std::string& objectName = name->get_ref<const std::string&>();
    if (objectName == kActiveAction) {
        const auto item = content.find("itemId");
        if (item == content.end() || TextOf(*item) != kPokeItem) return std::nullopt;
        return Message{.poke = true};
    }
    if (objectName != kStatusMessage) return std::nullopt;
    const auto innerText = content.find("content");
    if (innerText == content.end() || !innerText->is_string()) return std::nullopt;
    const Json inner = Json::parse(innerText->get<std::string>(), nullptr, false);
    // The null default makes a missing msgName compare unequal instead of throwing.
    if (!inner.is_object() || inner.value("msgName", Json()) != "UserSpaceOnTheFly") {
        return std::nullopt;
    }
    const auto gzip = inner.find("gzip_data");
    if (gzip == inner.end() || !gzip->is_string() || gzip->get<std::string>().empty()) {
        return std::nullopt;
    }
    return Message{.batch = FromJsonText<UserSpaceOnTheFlyMsg>(
                       CompressUtility::GZipDeCompress(gzip->get<std::string>()))};
}

}  // namespace diorama
