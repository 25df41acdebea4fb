/*
 * Turns taps on the chat's avatars into tips and double taps into pokes. The ability polls the
 * dispatcher each frame, and the dispatcher calls the receiver. The receiver casts a ray from the
 * chat camera, finds the avatar's object by the user id on the tag it hit, and acts through the
 * chat's abilities. It holds the chat weakly, so both tap handlers first check that the chat is
 * still there and not being destroyed.
 */
#include "features/chat/touch/gesture_ability.h"

#include "bridge/business_track_helper.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "entity/entity.h"
#include "features/chat/actions/chat_ability.h"
#include "features/chat/actions/chat_conf.h"
#include "features/chat/avatars/avatar_ability.h"
#include "features/chat/camera/camera_scene_view.h"
#include "features/chat/components.h"
#include "features/chat/states/chat_builder.h"
#include "features/chat/tips/avatar_ui_ability.h"
#include "services/data/data_center.h"
#include "services/root/im_ability.h"
#include "services/root/my_app.h"
#include "services/users/avatar_info.h"
#include "space/document/element_components.h"
#include "space/document/pick_tags.h"
#include "space/gestures/layer_helper.h"

namespace diorama {
namespace {

constexpr std::string_view kStrangerPage = "PageStrangerChat";
constexpr std::string_view kFriendPage = "PagePrivateLetterChat";
constexpr std::string_view kFriendCard = "virtual_image_friend_card";

// An avatar without the id component gives an empty id, which both tap handlers treat like a miss.
std::string UserIdOf(const Ref<CObject>& avatar) {
    const auto uid = avatar->GetComp<AvatarUserIdComponent>();
    return uid ? uid->UserId() : std::string();
}

}  // namespace

// The cache is weak: once the camera is gone, the next call looks it up again through the scene
// context. A null result does not block later lookups either.
Ref<engine::Camera> ChatIMGesture::Camera() {
    if (auto cached = camera_.Lock()) return cached;
    const auto chat = chatImCobject_.Lock();
    const auto scene = chat ? chat->GetContext<ChatIMSceneContext>() : nullptr;
    const auto view = scene ? scene->ChatImCameraSceneView() : nullptr;
    Ref<engine::Camera> camera = view ? view->controlCamera : nullptr;
    camera_ = camera;
    return camera;
}

Ref<CObject> ChatIMGesture::SelectCsObject(const Vector2& position,
                                           const Ref<engine::Camera>& camera,
                                           const Ref<CObject>& chatImCobject) {
    if (!camera || !chatImCobject) return nullptr;
    const auto hit =
        engine::Physics::Raycast(camera->ScreenPointToRay(position), LayerHelper::PlayerLayer());
    if (!hit) return nullptr;
    const auto tag = hit->node->GetComponentInChildren<BoxGetAvatar>();
    if (!tag) return nullptr;
    return chatImCobject->GetChildByKey<AvatarUserIdComponent>(tag->m_strAvatarUid);
}

void ChatIMGesture::ProcessClick(const Vector2& pos) {
    const auto chat = chatImCobject_.Lock();
    if (!chat || chat->Destroying()) return;
    const auto tips = chat->GetAbility<ChatIMAvatarUIAbility>();
    if (!tips) return;
    const auto avatar = SelectCsObject(pos, Camera(), chat);
    const std::string uid = avatar ? UserIdOf(avatar) : std::string();
    if (uid.empty()) {
        tips->CloseAllAvatarIndicate();
        tips->CloseAvatarAllBubbleTip();
        return;
    }
    // Only the tapped user's bubble makes way for the indicator; the bubbles of others stay. That
    // user's own indicator must not be closed here, because OpenAvatarIndicate toggles: closed
    // beforehand, it would open again on a second tap instead of going away.
    tips->CloseAvatarBubbleTip(uid);
    tips->CloseOtherAvatarndicate(uid);
    tips->OpenAvatarIndicate(uid);
}

void ChatIMGesture::ProcessDoubleClick(const Vector2& pos) {
    const auto chat = chatImCobject_.Lock();
    if (!chat || chat->Destroying()) return;
    const auto avatar = SelectCsObject(pos, Camera(), chat);
    const std::string uid = avatar ? UserIdOf(avatar) : std::string();
    if (uid.empty()) return;
    DataCenter& data = *DataCenter::Instance();
    if (data.IsMe(uid)) {
        // The user's own avatar flinches here only; nobody is told.
        if (const auto acting = chat->GetAbility<ChatIMChatAbility>()) {
            acting->Produce(ChatIMChatConfMgr::Instance()->GetEventInfo(PassiveAniTrigger::Poke,
                                                                        data.MyUserId));
        }
        return;
    }
    // Sent before the record is looked up, so a user without a record is still poked and only the
    // tracking is left out.
    SendToNaPoke(uid);
    const auto info = data.GetUserAvatarInfo(uid);
    if (!info) return;
    const auto params = chat->GetComp<ChatIMModuleDataComponet>();
    const bool stranger = info->relationshipInfo.relationType == RelationType::Stranger;
    BusinessTrackHelper::DoubleClick(
        BusinessTrackHelper::Builder()
            .SetPage(stranger ? kStrangerPage : kFriendPage)
            .SetCard(kFriendCard)
            .SetFriend_id(uid)
            .SetPreviousPage(params && params->Value() ? params->Value()->previousPage : ""));
}

// The poked user is both the receiver and the operated id, while the name and picture are the
// sender's. Without a record of the signed-in user the picture is left unset, and without an IM
// ability nothing is sent.
void ChatIMGesture::SendToNaPoke(const std::string& userId) {
    DataCenter& data = *DataCenter::Instance();
    PokeContent content;
    content.nickName = data.GetMyName();
    if (const auto me = data.GetMyAvatarInfo()) content.profile = me->avatarUrl;
    content.receiverId = userId;
    content.operatedId = userId;
    if (const auto im = MyApp::IMAbility()) im->SendPrivateMsg(content);
}

// With the chat reference cleared, a tap that still arrives returns at the handler's first check.
void ChatIMGesture::Dispose() {
    chatImCobject_ = nullptr;
    camera_ = nullptr;
}

void ChatImGestureAbility::OnAdd() {
    // Made first, since the dispatcher is constructed from a reference to it.
    gesture_ = New<ChatIMGesture>(cso);
    playerInputGesture_ = New<PlayerInputGesture>(*gesture_);
}

void ChatImGestureAbility::OnUpdate() {
    if (playerInputGesture_) playerInputGesture_->UpdateInput();
}

void ChatImGestureAbility::OnRemove() {
    // The dispatcher calls into the receiver until it is disposed itself.
    if (gesture_) gesture_->Dispose();
    if (playerInputGesture_) std::exchange(playerInputGesture_, nullptr)->Dispose();
    // Dropped last, once the dispatcher built on it has been disposed.
    gesture_ = nullptr;
}

}  // namespace diorama
