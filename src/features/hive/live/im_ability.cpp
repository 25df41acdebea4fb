/*
 * Turns relayed group messages into calls on the zone's update ability. The slot's callback
 * unwraps a text envelope and passes it to `Receive`, which checks the required members, then the
 * target group, and then picks the work by "objectName". Dissolution is settled first, from the
 * envelope alone; the other messages need the update ability and a content that reads as an
 * object. No message state is kept here: the group id is read from the zone for each message.
 */
#include "features/hive/live/im_ability.h"

#include "base/log.h"
#include "bridge/native_im_manager.h"
#include "entity/entity.h"
#include "features/hive/components.h"
#include "features/hive/live/group_messages.h"
#include "features/hive/live/update_space_ability.h"
#include "features/hive/states/zone_faster.h"
#include "features/hive/states/zone_states.h"

namespace diorama {

namespace {

constexpr char kGroupAdded[] = "QX:GroupAdded";
constexpr char kGroupUpdateMember[] = "QX:GroupUpdateMember";
constexpr char kRemoveMember[] = "QX:RemoveMember";
constexpr char kGroupDissolution[] = "QX:GroupDissolution";
constexpr char kOfficial[] = "official";
constexpr char kDissolved[] = "该群已解散";

bool Present(const Json& object, std::string_view key) {
    const auto found = object.find(key);
    return found != object.end() && !found->is_null();
}

/// The text of a member that may come as a number too.
std::string TextAt(const Json& object, std::string_view key) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return {};
    // A number is written out as its JSON text, so an id sent as 42 equals one sent as "42".
    return found->is_string() ? found->get<std::string>() : found->dump();
}

/// "content" is JSON text; an object is taken as it is.
std::optional<Json> ContentOf(const Json& content) {
    if (content.is_string()) return TryParseJson(content.get<std::string>());
    return content;
}

bool IsDeparture(const std::string& type) {
    return type == "quit" || type == "kickoff" || type == "timeout";
}

}  // namespace

void HiveIMAbility::OnStart() {
    NativeIMManager::Instance()->AddIMReceive(ImType::HiveZone,
                                              {this, &HiveIMAbility::OnZoneIMReceive});
}

void HiveIMAbility::OnRemove() {
    // Gives up the slot by its type alone, so it must stay the same type as in `OnStart`.
    NativeIMManager::Instance()->RemoveIMReceive(ImType::HiveZone);
}

Routine HiveIMAbility::OnZoneIMReceive(std::string /*action*/, Json param,
                                       Ref<ServiceResult> /*result*/) {
    try {
        if (param.is_string()) {
            // Text that does not parse gives an empty optional rather than a throw, so it is
            // dropped without a log line.
            if (auto parsed = TryParseJson(param.get<std::string>())) Receive(*parsed);
        } else {
            Receive(param);
        }
    } catch (const std::exception& error) {
        // A throw would end the relay for the slots after this one.
        Log::Warning("A group message cannot be read: {}", error.what());
    }
    co_return;
}

void HiveIMAbility::Receive(const Json& envelope) {
    if (!envelope.is_object()) return;
    const std::string objectName = TextAt(envelope, "objectName");
    if (objectName.empty() || !Present(envelope, "senderUserId") || !Present(envelope, "content") ||
        !Present(envelope, "targetId")) {
        return;
    }
    const auto group = FastHiveZone(cso).HiveGroupData();
    // Until the group record is there, no id can match and the message is dropped.
    if (!group || !group->Value() || TextAt(envelope, "targetId") != group->Value()->GroupId) {
        return;
    }
    const auto updates = FastHiveZone(cso).HiveZoneUpdateSpaceAbility();
    if (objectName == kGroupDissolution) {
        // The content had to be present but is not parsed. A zone already being destroyed enters
        // no new state.
        if (!cso->Destroying()) cso->EnterState<HiveZoneSpecialState>({std::string(kDissolved)});
        return;
    }
    if (!updates) return;
    const auto content = ContentOf(envelope.at("content"));
    if (!content || !content->is_object()) return;
    if (objectName == kGroupAdded) {
        // Counted on the raw JSON, before any record is built: 500 invites pass, 501 are refused.
        const Json& invites = Member(*content, "invites");
        if (invites.is_array() && invites.size() > AddMemberMsg::kMaxInvites) {
            return Log::Error(
                "The apartment refused a message of {} invites, more than the {} "
                "that one may carry",
                invites.size(), AddMemberMsg::kMaxInvites);
        }
        // `AddMember` looks only at whether the invite is null; the members themselves come from
        // the group record it asks for.
        for (const auto& invite : FromJson<AddMemberMsg>(*content).AddMembers) {
            updates->AddMember(invite);
        }
    } else if (objectName == kGroupUpdateMember) {
        const auto message = FromJson<HiveUpdateMemberMsg>(*content);
        if (message.Type == kOfficial) updates->RefreshOfficialSpace(message.OperatorId);
    } else if (objectName == kRemoveMember) {
        const auto message = FromJson<HiveRemoveMemberMsg>(*content);
        // The type covers the whole message, so an unknown one leaves all its members in place.
        if (!IsDeparture(message.Type)) return;
        std::vector<std::string> ids;
        for (const auto& member : message.RemoveMembers) ids.push_back(member.ExecuteeId);
        updates->ResetSpaces(ids);
    }
}

}  // namespace diorama
