/*
 * Turns the host page's requests into calls on the dress-up controller or into broadcasts, and
 * sends analytics events. A request arrives in OnEquipmentNetService, which parses its params
 * once, matches the action by name and checks what that action needs with the small helpers at the
 * top; a failed check throws before the controller is called. The constructor registers the
 * handler and Dispose removes it, with serving_ pairing the two. The analytics methods are static
 * and use no state of the service.
 */
#include "features/dressup/service/user_avatar_net.h"

#include <fmt/ranges.h>

#include "bridge/business_track_helper.h"
#include "bridge/native_manager.h"
#include "bridge/service_params.h"
#include "features/dressup/edits/user_avatar_dressup.h"
#include "features/portraits/stickers/doll_sticker_helper.h"
#include "kit/messenger.h"
#include "kit/msg_type.h"
#include "services/cards/avatar_cards.h"
#include "services/data/data_center.h"

namespace diorama {
namespace {

using Kind = UICardOrItemType;

/// The params as JSON: an object as it came, or what its text holds. Null when there are none or
/// the text is empty. Throws JsonError for text that is no JSON.
Json GetJObject(const Json& param) {
    if (!param.is_string()) return param;
    const std::string& text = param.get_ref<const std::string&>();
    if (text.empty()) return nullptr;
    return ParseJson(text);
}

// Rejects null alone. A number or an array passes here and fails later in Key, because Has is
// false for anything but an object.
const Json& Params(const Json& object, std::string_view action) {
    if (object.is_null()) throw Error("\"{}\" needs its params", action);
    return object;
}

bool Has(const Json& object, std::string_view key) {
    return object.is_object() && object.contains(key);
}

const Json& Key(const Json& object, std::string_view key, std::string_view action) {
    if (!Has(object, key)) throw Error("\"{}\" needs \"{}\"", action, key);
    return object[key];
}

/// The longest picture path that is taken, in bytes, as a file system allows.
constexpr std::size_t kMaxPathBytes = 4096;

/// The member, which must be a text. Any other value is refused, naming it.
const std::string& TextMember(const Json& object, std::string_view key) {
    // The key must be present: callers ask Has first, since indexing a const object does not add a
    // missing member.
    const Json& value = object[key];
    if (!value.is_string()) RefuseParam(key, value, "a text");
    return value.get_ref<const std::string&>();
}

/// "toy_card_path" whenever it is there, even empty; else "collocation_path". Throws Error for
/// neither, and refuses a path that is no text or is longer than kMaxPathBytes.
std::string OutfitPath(const Json& object, std::string_view action) {
    // The first key present decides, with no fallback on an empty value: an empty "toy_card_path"
    // beside a "collocation_path" of "a.png" gives "", and the caller then saves nothing.
    for (const std::string_view key : {"toy_card_path", "collocation_path"}) {
        if (!Has(object, key)) continue;
        const std::string& path = TextMember(object, key);
        // A path of exactly 4096 bytes still passes; 4097 is refused.
        if (path.size() > kMaxPathBytes) {
            throw ServiceException(
                ErrorCode::PaseError,
                fmt::format("{}: a path of {} bytes, more than the {} that one may have", key,
                            path.size(), kMaxPathBytes),
                "");
        }
        return path;
    }
    throw Error("\"{}\" needs \"toy_card_path\" or \"collocation_path\"", action);
}

// Both checkpoints share one op_name, so the session id is what ties together the two that belong
// to the same save.
void PerformanceCheckpoint(std::string_view name, const std::string& sessionId) {
    BusinessTrackHelper::CustomPerformanceEvent(BusinessTrackHelper::Builder()
                                                    .SetParam("op_name", "dressSave")
                                                    .SetParam("op_session_id", sessionId),
                                                name);
}

}  // namespace

UserAvatarNet::UserAvatarNet(const Ref<UserAvatarDressup>& dressupCtrl)
    : dressupCtrl_(dressupCtrl) {
    NativeManager::AddNativeService(DressupNetService,
                                    {this, &UserAvatarNet::OnEquipmentNetService});
    serving_ = true;
}

void UserAvatarNet::Dispose() {
    // The flag is cleared before the removal, so a second call cannot remove a service registered
    // since under the same name.
    if (!std::exchange(serving_, false)) return;
    NativeManager::RemoveNativeService(DressupNetService);
}

// The request and result are taken by value so that they live in the coroutine's frame: action
// refers into request and must stay valid across each co_yield.
Routine UserAvatarNet::OnEquipmentNetService(ServiceRequest request, Ref<ServiceResult> result) {
    // The strong reference is held until the routine ends, so the controller object outlives any
    // task yielded below, even if its other owners let go meanwhile.
    const Ref<UserAvatarDressup> ctrl = dressupCtrl_.Lock();
    if (!ctrl) co_return;
    const std::string& action = request.action;
    // Parsed before the action is matched, so text that is no JSON fails even an action that takes
    // no params, such as LookAtHead.
    const Json object = GetJObject(request.param);

    if (action == InitSprite) {
        co_yield ctrl->InitNative(result);
    } else if (action == LookAtHead) {
        Messenger::Broadcast<int>(MsgType::LookAtAvatar, 1);
    } else if (action == LookAtBody) {
        Messenger::Broadcast<int>(MsgType::LookAtAvatar, 0);
    } else if (action == FullScreen) {
        // Null params are sent as an empty text, because dumping them would give the word "null".
        Messenger::Broadcast<std::string>(MsgType::FullScreen,
                                          object.is_null() ? "" : DumpJson(object));
        result->Value = Json{{"is_own", true}};
    } else if (action == FullScreenToBefore) {
        Messenger::Broadcast<std::string>(MsgType::FullScreenToBefore,
                                          object.is_null() ? "" : DumpJson(object));
    } else if (action == SetQxModelSwitch) {
        ctrl->SetQXModel(Params(object, action), result);
    } else if (action == SetDressupItemAction) {
        ctrl->SetDressup(Params(object, action));
    } else if (action == SaveCollocation) {
        const std::string path = OutfitPath(Params(object, action), action);
        if (!path.empty()) co_yield ctrl->SaveCollocation(path, result);
    } else if (action == NewSaveDress) {
        // Refused before anything is bought or taken.
        if (Has(object, "sessionId")) TextMember(object, "sessionId");
        BoolParam(object, "isRegister");
        co_yield ctrl->SaveDressup(object, result);
    } else if (action == UpdateCollocation) {
        const Json& params = Params(object, action);
        const std::string path = OutfitPath(params, action);
        // Called only for its throw: a missing id is an error, while an empty id or path ends the
        // action normally with nothing updated.
        Key(params, "collocation_id", action);
        const std::string id = TextParam(params, "collocation_id");
        if (!path.empty() && !id.empty()) co_yield ctrl->UpdateCollocation(path, id);
    } else if (action == SnapShoot) {
        Key(Params(object, action), "snapImages", action);
        co_yield ctrl->SnapShoot(object, result);
    } else if (action == RemoveAllClothesAction) {
        co_yield ctrl->RemoveAllClothesAction();
    }
    // "DeleteCollocation" and unknown actions do nothing.
}

std::string UserAvatarNet::GetFinalId(const DressUpUIItemInfo& info) {
    // A suit or outfit is known by its card, as its first asset would name just one piece. Another
    // card with the assets "a1" and "a2" gives "a1".
    if (info.cardType == Kind::Suit || info.cardType == Kind::Collocation) return info.cardId;
    const auto ids = info.GetAssetIds();
    return ids.empty() ? "" : ids.front();
}

// Sends nothing for a null card or one whose id comes out empty.
void UserAvatarNet::SelectItemBusinessTrack(const DressUpUIItemInfo* info, int menu_id) {
    if (!info) return;
    const std::string goodsId = GetFinalId(*info);
    if (goodsId.empty()) return;
    BusinessTrackHelper::ClickCard(
        BusinessTrackHelper::Builder()
            .SetPage(TrackPage)
            .SetCard("goods_card")
            .SetParam("user_is_vip", DataCenter::Instance()->IsVip() ? "1" : "-1")
            .SetParam("menu", menu_id)
            .SetParam("goods_id", goodsId));
}

// The ids go out as one text: "12" and "40" become "12,40", and an empty list becomes "".
void UserAvatarNet::SaveDressBusinessTrack(const std::vector<std::string>& ids, bool isGlossy,
                                           bool isSaved, bool isRegister) {
    BusinessTrackHelper::ClickWidget(
        BusinessTrackHelper::Builder()
            .SetPage(TrackPage)
            .SetCard("finish_card")
            .SetActionID(isSaved ? "save" : "click")
            .SetParam("is_new", isRegister ? 1 : 0)
            .SetParam("glossy_status", isGlossy)
            .SetParam("image_function_use", fmt::to_string(fmt::join(ids, ","))));
    DollStickerHelper::NotifyAllExcelData(DollStickerHelper::NotifyType::Delete);
}

void UserAvatarNet::OpcpDressSaveCP1(const std::string& sessionId) {
    PerformanceCheckpoint("opcp_dressSaveCP1", sessionId);
}

void UserAvatarNet::OpcpDressSaveCP2(const std::string& sessionId) {
    PerformanceCheckpoint("opcp_dressSaveCP2", sessionId);
}

}  // namespace diorama
