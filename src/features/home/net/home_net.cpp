/*
 * Sends the instant match's start, poll and quit calls and reads the pushed success message. Each
 * call gives its callback one outcome, with failures turned into an empty result or false. A push
 * passes from the IM relay to OnMatchMsgReceive, which has ReadMatchPush unwrap it and broadcasts
 * the partner. That is the message the poller broadcasts too, so listeners handle both routes
 * alike.
 */
#include "features/home/net/home_net.h"

#include "bridge/http_request.h"
#include "bridge/native_im_manager.h"
#include "kit/messenger.h"
#include "kit/msg_type.h"
#include "services/data/data_center.h"

namespace diorama {
namespace {

/// The text under `key`, or nothing when the key is absent or holds no text.
std::optional<std::string> TextAt(const Json& object, std::string_view key) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return std::nullopt;
    // A value that is not text comes back as its JSON text: 7 gives "7". Only an absent or null
    // value gives nothing.
    return found->is_string() ? found->get<std::string>() : found->dump();
}

}  // namespace

REGISTER_TYPE(HomeNet);
REGISTER_TYPE(NetManager);

void HomeNet::StartMatch(JsonPayload parameters, StartResult onResult) const {
    const auto call = HttpRequest::HttpPostRequest(StartMatchSpaceUrl, std::move(parameters));
    call->AddCallback(
        Action<const Json&>(call,
                            [service = call.get(), onResult](const Json&) {
                                if (onResult)
                                    onResult(service->TryResultAs<HomeStartMatchResultMsg>(),
                                             service->Error());
                            }),
        [onResult](const RemoteError& error) {
            if (onResult) onResult(std::nullopt, error);
        });
}

void HomeNet::MatchStatePolling(const std::string& matchId, PollResult onResult) const {
    const auto call = HttpRequest::HttpGetRequest(PollMatchSpaceUrl, {{"match_id", matchId}});
    call->AddCallback(
        Action<const Json&>(call,
                            [service = call.get(), onResult](const Json&) {
                                if (onResult)
                                    onResult(service->TryResultAs<HomeMatchingResultMsg>());
                            }),
        [onResult](const RemoteError&) {
            if (onResult) onResult(std::nullopt);
        });
}

void HomeNet::QuitMatch(const std::string& matchId, QuitResult onResult) const {
    // An empty id is sent as JSON null, not as an empty text.
    const Json id = matchId.empty() ? Json() : Json(matchId);
    const auto call = HttpRequest::HttpPostRequest(QuitMatchStateUrl, {{"match_id", id}});
    call->AddCallback(Action<const Json&>([onResult](const Json&) {
                          if (onResult) onResult(true);
                      }),
                      [onResult](const RemoteError&) {
                          if (onResult) onResult(false);
                      });
}

void HomeNet::AddMatchMsgReceive() {
    NativeIMManager::Instance()->AddIMReceive(ImType::MatchSpace,
                                              {this, &HomeNet::OnMatchMsgReceive});
}

void HomeNet::RemoveMatchMsgReceive() const {
    NativeIMManager::Instance()->RemoveIMReceive(ImType::MatchSpace);
}

// Unwraps the push layer by layer: the envelope, its "content", the text in that one's own
// "content", and last the record in "data". A layer that is missing or does not parse ends the
// reading with nothing.
std::optional<HomeMatchingResultMsg> HomeNet::ReadMatchPush(const Json& envelope,
                                                            std::string_view ownUserId) {
    if (!envelope.is_object()) return std::nullopt;
    const auto objectName = TextAt(envelope, "objectName");
    if (!objectName || objectName->empty() || !envelope.contains("senderUserId") ||
        !envelope.contains("content") || *objectName != kPushObjectName) {
        return std::nullopt;
    }
    Json content = envelope["content"];
    // This layer may arrive already parsed or as text.
    if (content.is_string()) content = Json::parse(content.get<std::string>(), nullptr, false);
    if (!content.is_object()) return std::nullopt;
    const auto text = TextAt(content, "content");
    if (!text) return std::nullopt;
    const Json message = Json::parse(*text, nullptr, false);
    // An absent "msgName" compares unequal to the expected name, so it is refused as well.
    if (!message.is_object() || TextAt(message, "msgName") != kPushMsgName) return std::nullopt;
    const auto data = TextAt(message, "data");
    if (!data) return std::nullopt;
    try {
        // TextAt writes an object back to text, so "data" reads the same whether it was sent as an
        // object or as text.
        const auto push = FromJsonText<HomeMatchingResultPushMsg>(*data);
        // For own id "u2" the pair "u1", "u2" gives "u1", and so does the pair "u2", "u1". When
        // neither is the own id, UserIdA is taken.
        const std::string& partner = push.UserIdA == ownUserId ? push.UserIdB : push.UserIdA;
        return HomeMatchingResultMsg{partner, push.ImpId, push.ImpDetails};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

Routine HomeNet::OnMatchMsgReceive(std::string, Json param, Ref<ServiceResult>) {
    // Text that does not parse becomes a value that is no object, which ReadMatchPush answers with
    // nothing.
    if (param.is_string()) param = Json::parse(param.get<std::string>(), nullptr, false);
    const auto result = ReadMatchPush(param, DataCenter::Instance()->GetMyUid());
    if (result) Messenger::Broadcast<HomeMatchingResultMsg>(MsgType::HomeMatchSucceeded, *result);
    co_return;
}

}  // namespace diorama
