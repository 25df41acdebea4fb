/*
 * Raises a gif's counter from the last count held to a new one, with one scale pulse queued for
 * each step. LastTextCount is the state between plays: a pulse writes it as it shows, the next
 * play reads its start from it, and SaveLastCount stores it under the friend's id. Meanwhile
 * LateUpdate keeps the gif and the counter above the avatar's head.
 */
#include "features/chat/gifs/receive_whatsup.h"

#include "avatar/model/actor.h"
#include "engine/canvas/rect_transform.h"
#include "engine/tween/node_tweens.h"
#include "features/chat/gifs/whatsup_mgr.h"
#include "kit/local_storage.h"
#include "widgets/controls/buttons.h"

namespace diorama {
namespace {

constexpr float kPulseSeconds = 0.1f;
/// Where the gif and the counter stand from the point they follow: world units up, then the
/// counter's offset on its canvas.
constexpr Vector3 kGifAbove{0, 0.8f, 0};
constexpr Vector3 kCounterAbove{0, 1.8f, 0};
constexpr Vector3 kCounterOffset{17, -140, 0};

std::string PreferenceKey(std::string_view friendId) {
    return std::string(ChatIMReceiveWhatsUp::_pfLastReceiveWhatsUpCount) + std::string(friendId);
}

}  // namespace

REGISTER_TYPE(ChatIMReceiveWhatsUp);

void ChatIMReceiveWhatsUp::Start() {
    if (CallNativeCameraBtn) {
        CallNativeCameraBtn->onClick += {this, &ChatIMReceiveWhatsUp::OnCameraClick};
    }
}

void ChatIMReceiveWhatsUp::OnCameraClick() {
    if (callNativeCamera_) callNativeCamera_();
}

void ChatIMReceiveWhatsUp::SetCurrentFriendUid(const std::string& friendId) {
    friendId_ = friendId;
    if (LastTextCount.empty()) {
        LastTextCount = LocalStorage::GetString(PreferenceKey(friendId_), _defTextCount);
    }
}

void ChatIMReceiveWhatsUp::SaveLastCount() const {
    if (!friendId_.empty()) LocalStorage::SetString(PreferenceKey(friendId_), LastTextCount);
}

void ChatIMReceiveWhatsUp::PlayReceiveWhatsUp(int count, FromType /*fromType*/, Action<> onClick,
                                              Vector3 position) {
    callNativeCamera_ = std::move(onClick);
    GetNode()->SetActive(true);
    if (gif) gif->SetActive(true);
    UpdatePosition(position);
    pulses_ = engine::Sequence::Create();
    // HideGif kills by target, so the sequence carries the gif as its target.
    if (gif) pulses_->SetTarget(gif);

    if (LastTextCount.empty()) LastTextCount = _defTextCount;
    // From "x5", a count of 8 queues steps 6, 7 and 8, about 0.3 seconds in all; a count of 3
    // queues the single step 3, which sets the counter back. A counter that cannot be read queues
    // nothing.
    if (const std::optional<int> start = WhatsUpCount::Read(LastTextCount)) {
        if (*start < count) {
            for (int n = *start + 1; n <= count; ++n) AddStep(n);
        } else if (count != 1) {
            AddStep(count);
        }
    }
    pulses_->Play();
}

void ChatIMReceiveWhatsUp::AddStep(int n) {
    if (!gif) return;
    // From 2 to 99 the gif swells to 1.15 and drops back to 1; from 100 on it swells to 1.3 and
    // rests at 1.15, so it stays larger.
    const float grow = n == 1 ? 1 : n < 100 ? 1.15f : 1.3f;
    const float settle = n == 1 ? 0 : n < 100 ? 1 : 1.15f;
    const Weak<engine::Text> counter = countText;
    pulses_->Append(engine::TweenScale(gif, Vector3(grow), kPulseSeconds));
    // This tween has no length: it starts when the growth has ended, and there the text changes,
    // in step with the pulse. The text may be gone by then, hence the weak reference.
    pulses_->Append(
        engine::TweenScale(gif, Vector3(settle), 0)->OnStart({this, [this, n, counter] {
                                                                  const std::string shown =
                                                                      n <= 1
                                                                          ? std::string()
                                                                          : WhatsUpCount::Shown(n);
                                                                  if (const auto text =
                                                                          counter.Lock())
                                                                      text->SetText(shown);
                                                                  LastTextCount = shown;
                                                              }}));
    if (countText) countText->GetNode()->SetActive(true);
}

void ChatIMReceiveWhatsUp::UpdatePosition(const Vector3& p) {
    GetNode()->SetLocalPosition(p + kGifAbove);
    if (!countText) return;
    const auto mgr = chatWhatsUpMgr.Lock();
    const auto parent = countText->GetNode()->Parent();
    if (!mgr || !parent) return;
    countTextUIPos_ =
        mgr->GetUIPos(parent->GetComponent<engine::RectTransform>(), p + kCounterAbove) +
        kCounterOffset;
    countText->GetNode()->SetLocalPosition(countTextUIPos_);
}

void ChatIMReceiveWhatsUp::LateUpdate() {
    const auto actor = avatar_.Lock();
    if (!actor || actor->IsDestoryed()) return;
    // From here on the head replaces the position given to PlayReceiveWhatsUp; without an actor or
    // a head that position stays.
    if (const auto head = actor->GetHead()) UpdatePosition(head->Position());
}

void ChatIMReceiveWhatsUp::HideGif() {
    if (!GetNode()->ActiveSelf()) return;
    GetNode()->SetActive(false);
    // Pulses still queued are dropped without running, so LastTextCount stays at the last step
    // shown and the next play goes on from there.
    if (gif) engine::Tween::KillTarget(gif, /*complete=*/false);
    if (countText) countText->SetText("");
}

}  // namespace diorama
