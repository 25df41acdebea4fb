/*
 * Keeps the tips that float over the chat's avatars: at most one indicator menu and one bubble per
 * user id, in two maps. Opening goes through the tips root of ChatIMTipContext, then the tip is
 * made to follow the avatar's head and fades in. Closing takes a tip out of its map first and only
 * then closes it, so code that runs during the close sees the map up to date. A camera framing
 * other than Normal and the removal of the ability both clear everything. The button functions at
 * the end hand over to host pages or to another module.
 */
#include "features/chat/tips/avatar_ui_ability.h"

#include "bridge/engine_to_native.h"
#include "bridge/host_names.h"
#include "bridge/native_manager.h"
#include "entity/entity.h"
#include "features/chat/avatars/avatar_ability.h"
#include "features/chat/camera/camera_builder.h"
#include "features/chat/chat_module.h"
#include "features/chat/components.h"
#include "features/chat/states/chat_builder.h"
#include "features/chat/tips/avatar_indicate_tip.h"
#include "features/chat/tips/bubble_tip.h"
#include "features/zone/records.h"
#include "services/data/data_center.h"
#include "services/modules/module_mgr.h"
#include "services/users/user_info.h"
#include "space/interaction/avatar_components.h"
#include "space/tips/ui_tips.h"

namespace diorama {
namespace {

constexpr std::string_view kSpaceScene = "SpaceScene";
/// The zone's full-screen preview.
constexpr int kFullScreenFov = 1;

/// Makes the tip follow the point above the avatar's head, which it holds weakly: the avatar may
/// go before the tip, which then stays where it was.
void FollowHead(UITipsFollower& tip, const Ref<CObject>& avatar) {
    const Weak<AvatarPosInfoComponent> head =
        avatar ? avatar->GetComp<AvatarPosInfoComponent>() : nullptr;
    tip.Follow(
        [head]() -> std::optional<Vector3> {
            // The head is looked up anew on each call, so the tip moves with the avatar;
            // kHeadOffset lifts it along y only.
            const auto info = head.Lock();
            if (!info) return std::nullopt;
            return info->GetHeadPoint() + Vector3(0, ChatIMAvatarUIAbility::kHeadOffset, 0);
        },
        Vector3(0));
}

/// Takes every tip out of the map before closing any, so that a tip that closes the others from
/// its own handler finds the map whole and empty.
template <class Tip>
std::vector<Ref<Tip>> TakeAll(OrderedMap<std::string, Ref<Tip>>& tips) {
    std::vector<Ref<Tip>> taken;
    taken.reserve(tips.size());
    // Moving the references out leaves null entries behind until the map is cleared, so nothing
    // may read the map between these two steps.
    for (auto& [uid, tip] : tips) taken.push_back(std::move(tip));
    tips.clear();
    return taken;
}

}  // namespace

void ChatIMAvatarUIAbility::OnAdd() {
    cameraCollection_ = cso->GetCollection<ChatIMCameraParamInfoDataComponent>();
}

void ChatIMAvatarUIAbility::OnStart() {
    tipContext_ = cso->GetContext<ChatIMTipContext>();
}

// Drops the old connection first, so activating twice leaves one listener. Deactivating only stops
// the listening; tips that are open stay open.
void ChatIMAvatarUIAbility::OnActive(bool active) {
    framings_ = {};
    if (!active || !cameraCollection_) return;
    framings_ = cameraCollection_->OnDirty.Connect(
        {this, [this](const Ref<CObject>&, const Ref<CSODirtyComponent<>>& component) {
             const auto framing = component.As<ChatIMCameraParamInfoDataComponent>();
             if (!framing || !framing->Value()) return;
             // A change to the Normal framing keeps the tips; a change to another one closes them
             // all.
             if (framing->Value()->cameraFovType != static_cast<int>(ChatCameraType::Normal)) {
                 ClearAllUI();
             }
         }});
}

void ChatIMAvatarUIAbility::OnRemove() {
    framings_ = {};
    ClearAllUI();
}

// Any id that is not the user's own is taken for the friend's, as the chat has just these two
// avatars.
Ref<CObject> ChatIMAvatarUIAbility::AvatarOf(const std::string& uid) const {
    const auto avatars = cso->GetAbility<ChatIMAvatarAbility>();
    if (!avatars) return nullptr;
    return DataCenter::Instance()->IsMe(uid) ? avatars->GetSelfAvatarCObject()
                                             : avatars->GetFriendAvatarCObject();
}

// Closes through the tips root when there is one. Without it, for example when the context was
// never set, the tip's node is destroyed directly, unless that has already happened.
void ChatIMAvatarUIAbility::Close(const Ref<UITipsViewBase>& tip) const {
    if (!tip) return;
    const auto root = tipContext_ ? tipContext_->Tips2d() : nullptr;
    if (root) {
        root->Close(tip);
    } else if (const auto node = tip->GetNode(); node && !node->Destroyed()) {
        node->Destroy();
    }
}

// Indicators

void ChatIMAvatarUIAbility::OpenAvatarIndicate(const std::string& uid) {
    // Works as a toggle: the first call for an id opens the menu, and a second call with the menu
    // still open closes it and opens nothing.
    const Ref<CObject> target = AvatarOf(uid);
    if (avatarIndicates_.contains(uid)) {
        CloseAvatarIndicate(uid);
        return;
    }
    const auto root = tipContext_ ? tipContext_->Tips2d() : nullptr;
    if (!root) return;
    const auto tip = root->Open<CSOIMAvatarIndicateTip>(TipsLayer::Normal, 0, {cso, uid, target});
    avatarIndicates_.insert({uid, tip});
    FollowHead(*tip, target);
    tip->FadeIn();
}

void ChatIMAvatarUIAbility::CloseAvatarIndicate(const std::string& uid) {
    const auto found = avatarIndicates_.find(uid);
    if (found == avatarIndicates_.end()) return;
    // This copy keeps the tip alive: erasing the entry drops the map's reference before Close gets
    // to use it.
    const Ref<CSOIMAvatarIndicateTip> tip = found->second;
    avatarIndicates_.erase(found);
    Close(tip);
}

// Collects the tips while erasing and closes them afterwards, so no close handler runs while the
// map is being walked. With menus open for A and B, a call with A closes B's and leaves A's.
void ChatIMAvatarUIAbility::CloseOtherAvatarndicate(const std::string& uid) {
    std::vector<Ref<CSOIMAvatarIndicateTip>> others;
    avatarIndicates_.EraseIf([&](auto& entry) {
        if (entry.first == uid) return false;
        others.push_back(entry.second);
        return true;
    });
    for (const auto& tip : others) Close(tip);
}

void ChatIMAvatarUIAbility::CloseAllAvatarIndicate() {
    // The loop runs over the returned list, not over the map, which is already empty when the
    // first tip closes.
    for (const auto& tip : TakeAll(avatarIndicates_)) Close(tip);
}

// Bubbles

void ChatIMAvatarUIAbility::CloseAvatarBubbleTip(const std::string& uid) {
    const auto found = bubbleTips_.find(uid);
    if (found == bubbleTips_.end()) return;
    // Copied before the erase for the same reason as with the indicators.
    const Ref<CSOIMBubbleTip> tip = found->second;
    bubbleTips_.erase(found);
    Close(tip);
}

void ChatIMAvatarUIAbility::CloseAvatarAllBubbleTip() {
    for (const auto& tip : TakeAll(bubbleTips_)) Close(tip);
}

void ChatIMAvatarUIAbility::ClearAllUI() {
    CloseAllAvatarIndicate();
    CloseAvatarAllBubbleTip();
}

// Resolves the side to a user id, the user's own or the one in the start record. Before the chat
// has started the friend's id is empty, and the call then shows nothing.
void ChatIMAvatarUIAbility::OpenAvatarBubbleTip(bool isMe, const std::string& text,
                                                const std::string& path, Action<> callBack) {
    std::string uid;
    if (isMe) {
        uid = DataCenter::Instance()->MyUserId;
    } else if (const auto start = cso->GetComp<ChatIMStartInfoDataComponent>()) {
        uid = start->FriendId();
    }
    if (uid.empty()) return;
    OpenAvatarBubbleTip(uid, AvatarOf(uid), text, path, std::move(callBack));
}

// Reuses the bubble already open for this id. Two messages in a row from the same user give one
// bubble: the first opens it and fades it in, the second only replaces its text, path and
// callback.
void ChatIMAvatarUIAbility::OpenAvatarBubbleTip(const std::string& uid, const Ref<CObject>& target,
                                                const std::string& text, const std::string& path,
                                                Action<> callBack) {
    Ref<CSOIMBubbleTip> tip;
    if (const auto found = bubbleTips_.find(uid); found != bubbleTips_.end()) {
        tip = found->second;
    } else {
        const auto root = tipContext_ ? tipContext_->Tips2d() : nullptr;
        if (!root) return;
        tip = root->Open<CSOIMBubbleTip>(TipsLayer::Normal, 0, {cso});
        FollowHead(*tip, target);
        // Held weakly, since the tip would otherwise own a callback that owns the tip. The bubble
        // may also be closed before the fade has finished.
        const Weak<CSOIMBubbleTip> bubble = tip;
        tip->FadeIn({tip.get(), [bubble] {
                         const auto shown = bubble.Lock();
                         const auto node = shown ? shown->GetNode() : nullptr;
                         // The wave plays on the bubble's first child, so a node that is gone or
                         // has no children ends the callback here.
                         if (!node || node->ChildCount() == 0) return;
                         shown->PlayWave(node->Child(0)->GetComponent<engine::RectTransform>());
                     }});
        bubbleTips_.insert({uid, tip});
    }
    // Reached by new and reused bubbles alike; this is where the content is set.
    tip->OnRefresh(text, path, std::move(callBack));
}

// Buttons

void ChatIMAvatarUIAbility::GoToCloth() {
    NativeManager::SendNativeService(
        HostApi::PageRouterService::kPush,
        PageRouterObjParams{std::string(HostRoute::kVirtualImageEditPage), Json::object()});
}

// Opens the host's note-name page with the names known so far. Without a user record it returns
// early, and the tips stay open.
void ChatIMAvatarUIAbility::GoToReMark(const std::string& firendUserId) {
    const auto record = DataCenter::Instance()->GetUserInfo(firendUserId);
    if (!record) return;
    // A user without a friends entry gets an empty note name, so the page still receives the
    // parameter.
    const std::string notename = record->friends ? record->friends->notename : std::string();
    NativeManager::SendNativeService(HostApi::PageRouterService::kPush,
                                     PageRouterObjParams{std::string(HostRoute::kRemarkFriendPage),
                                                         {{"userid", firendUserId},
                                                          {"nickname", record->GetNickName()},
                                                          {"notename", notename}}});
    // Done last, because closing may destroy the tip whose click led here, and with it a string
    // that firendUserId might refer to.
    CloseAllAvatarIndicate();
    CloseAvatarAllBubbleTip();
}

// Opens the given user's space as a new module on the space scene, in the full-screen framing.
void ChatIMAvatarUIAbility::EnterSpace(const std::string& uid) {
    PersonalZoneModuleParams params;
    params.userId = uid;
    params.cameraFovType = kFullScreenFov;
    ModuleMgr::PushModule(kSpaceScene, params);
}

}  // namespace diorama
