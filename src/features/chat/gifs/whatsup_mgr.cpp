/*
 * Keeps one send root per friend id and plays gif bursts on it. PlaySendGif finds or makes the
 * root, gives it the friend and the head position, and starts its routine on this manager.
 * Look-ups go through SendRootOf, which treats a root with a destroyed node as absent, so a dead
 * entry can stay in the map until that friend's next burst replaces it. Saving walks the same map
 * and skips such entries.
 */
#include "features/chat/gifs/whatsup_mgr.h"

#include "avatar/model/actor.h"
#include "base/log.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/camera.h"
#include "features/chat/gifs/receive_whatsup.h"
#include "features/chat/gifs/send_whatsup.h"

namespace diorama {

REGISTER_TYPE(ChatIMWhatsUpMgr);

void ChatIMWhatsUpMgr::Wake() {
    if (receiveWhatsUp_) receiveWhatsUp_->chatWhatsUpMgr = this;
}

Ref<engine::Camera> ChatIMWhatsUpMgr::Camera() {
    auto camera = curCamera_.Lock();
    // The main camera taken here is remembered, so later calls return it until it goes or is
    // disabled.
    if (!camera || !camera->Enabled()) {
        camera = engine::Camera::Main();
        curCamera_ = camera;
    }
    return camera;
}

Vector3 ChatIMWhatsUpMgr::GetUIPos(const Ref<engine::RectTransform>& rect, const Vector3& world) {
    const auto camera = Camera();
    if (!rect || !camera) return Vector3(0);
    const Vector3 screen = camera->WorldToScreenPoint(world);
    const auto local = engine::Canvas::ScreenToLocal(rect->GetNode(), Vector2(screen));
    // A failed conversion gives the same zero vector as a point at the rectangle's origin.
    return local ? Vector3(*local, 0) : Vector3(0);
}

Ref<ChatIMSendWhatsUp> ChatIMWhatsUpMgr::SendRootOf(std::string_view friendId) const {
    const auto found = sendWhatsUpGifDic_.find(friendId);
    if (found == sendWhatsUpGifDic_.end()) return nullptr;
    const Ref<ChatIMSendWhatsUp>& root = found->second;
    return root && root->GetNode() && !root->GetNode()->Destroyed() ? root : nullptr;
}

Ref<ChatIMSendWhatsUp> ChatIMWhatsUpMgr::GetOrMakeSendRoot(const std::string& friendId) {
    if (auto alive = SendRootOf(friendId)) return alive;
    if (!SendRoot) return nullptr;
    const auto node = SendRoot->Instantiate(GetNode());
    const auto root = node->GetComponent<ChatIMSendWhatsUp>();
    if (!root) {
        Log::Error("The WhatsUp send root {} has no ChatIMSendWhatsUp", SendRoot->Name());
        // The clone is not in the map yet, so nothing else here would destroy it.
        node->Destroy();
        return nullptr;
    }
    root->chatWhatsUpMgr = this;
    // A root that went with its scene is replaced, never used again.
    sendWhatsUpGifDic_.erase(friendId);
    sendWhatsUpGifDic_.insert({friendId, root});
    return root;
}

void ChatIMWhatsUpMgr::PlaySendGif(int count, const Ref<Actor>& friendActor) {
    if (!friendActor || friendActor->IsDestoryed()) return;
    const auto body = friendActor->GetBody();
    const auto head = friendActor->GetHead();
    const std::string& friendId = friendActor->UserId();
    if (!body || !head || friendId.empty()) return;
    const auto root = GetOrMakeSendRoot(friendId);
    if (!root) return;
    const Vector3 headPosition = head->Position();
    // Comes before the burst starts, because it also loads the friend's last counter.
    root->SetHeadAndUidWithSpaceType(headPosition, friendId,
                                     ChatIMSendWhatsUp::SpaceType::PrivateChat);
    // Taken from the head, not from the body: a head at z 3 gives z 2.5, with x and y unchanged.
    const Vector3 bodyUIPos = headPosition + Vector3(0, 0, -0.5f);
    StartRoutine(root->PlayGif(count, bodyUIPos, headPosition, this));
}

void ChatIMWhatsUpMgr::HideWhatsUp() {
    if (receiveWhatsUp_) receiveWhatsUp_->HideGif();
}

void ChatIMWhatsUpMgr::SaveWhatsUpLastCount() {
    for (const auto& [friendId, root] : sendWhatsUpGifDic_) {
        if (root && root->GetNode() && !root->GetNode()->Destroyed()) root->SaveLastCount();
    }
    if (receiveWhatsUp_) receiveWhatsUp_->SaveLastCount();
}

}  // namespace diorama
