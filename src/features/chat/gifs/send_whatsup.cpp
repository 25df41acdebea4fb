/*
 * Plays a sent count: for each step between the last count and the new one, PlayGif waits, adds a
 * gif and pops the counter, and at the end it lets the counter fade and asks the manager to save.
 * SetHeadAndUidWithSpaceType comes first, as it gives the head position and the friend whose
 * stored counter is the start. PushBack moves older gifs back in depth behind the new one, and
 * LateUpdate turns the node and the counter with the camera.
 */
#include "features/chat/gifs/send_whatsup.h"

#include "engine/canvas/canvas_tweens.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/camera.h"
#include "engine/tween/node_tweens.h"
#include "features/chat/gifs/image_ani.h"
#include "features/chat/gifs/whatsup_mgr.h"
#include "kit/local_storage.h"

namespace diorama {
namespace {

constexpr float kCounterShowSeconds = 0.05f;
constexpr float kCounterPopSeconds = 0.05f;
constexpr float kCounterPopScale = 1.5f;
constexpr float kCounterHoldSeconds = 0.8f;
constexpr float kCounterFadeSeconds = 0.3f;
/// How far above the head the counter hangs, in world units.
constexpr float kCounterAboveHead = 0.9f;

std::string PreferenceKey(std::string_view friendId) {
    return std::string(ChatIMSendWhatsUp::_pfSendWhatsUpGifCount) + std::string(friendId);
}

// A reference can outlive the node it names, so a destroyed node counts as missing just as null
// does.
bool Gone(const Ref<engine::Node>& node) {
    return !node || node->Destroyed();
}

}  // namespace

REGISTER_TYPE(ChatIMSendWhatsUp);

void ChatIMSendWhatsUp::SetHeadAndUidWithSpaceType(const Vector3& head, const std::string& friendId,
                                                   SpaceType spaceType) {
    head_ = head;
    friendId_ = friendId;
    currentSpaceType_ = spaceType;
    ReadLastCount();
}

void ChatIMSendWhatsUp::ReadLastCount() {
    LastTextCount = LocalStorage::GetString(PreferenceKey(friendId_), "x1");
}

void ChatIMSendWhatsUp::SaveLastCount() const {
    if (!friendId_.empty()) LocalStorage::SetString(PreferenceKey(friendId_), LastTextCount);
}

void ChatIMSendWhatsUp::MakeCounter() {
    if (txtCount_ || !TemplateTextCount || Gone(TemplateTextCount->GetNode())) return;
    const Ref<engine::Node> pattern = TemplateTextCount->GetNode();
    const Ref<engine::Node> node = pattern->Instantiate(pattern->Parent());
    node->SetActive(true);
    txtCount_ = node->GetComponent<engine::Text>();
}

Vector3 ChatIMSendWhatsUp::GetTxtCountHangPoint(const Vector3& head) {
    const auto mgr = chatWhatsUpMgr.Lock();
    const auto parent = txtCount_ ? txtCount_->GetNode()->Parent() : nullptr;
    if (!mgr || !parent) return Vector3(0);
    return mgr->GetUIPos(parent->GetComponent<engine::RectTransform>(),
                         head + Vector3(0, kCounterAboveHead, 0));
}

Routine ChatIMSendWhatsUp::PlayGif(int count, Vector3 bodyUIPos, Vector3 /*headUIPos*/,
                                   Weak<ChatIMWhatsUpMgr> mgr) {
    if (Gone(GetNode())) co_return;
    GetNode()->SetActive(true);
    MakeCounter();
    // The last play's fade may still be running. It is killed first, or it would go on pulling the
    // alpha down while this tween raises it.
    if (txtCount_ && txtCount_->GetColor().a < 1) {
        engine::Tween::KillTarget(txtCount_);
        engine::TweenAlpha(txtCount_, 1, kCounterShowSeconds);
    }

    if (count == 1 || LastTextCount.empty()) LastTextCount = _defTextCount;
    const std::optional<int> start = WhatsUpCount::Read(LastTextCount);
    // With nothing to count up, no gif is shown and the new count is simply kept: after "x5" a
    // count of 3 is saved, and a later 4 has one step to play.
    if (!start || *start >= count) {
        LastTextCount = WhatsUpCount::Format(count);
        if (const auto owner = mgr.Lock()) owner->SaveWhatsUpLastCount();
        co_return;
    }

    for (int i = *start + 1; i <= count; ++i) {
        co_yield WaitForGameSeconds{IntervalWaitForSeconds};
        // The manager or this node may go during the wait. Leaving here saves nothing and keeps
        // LastTextCount where the play started.
        if (!mgr.Lock() || Gone(GetNode())) co_return;
        if (!GifTemplates.empty()) {
            const Ref<engine::Node>& pattern = GifTemplates[curIndex_ % GifTemplates.size()];
            if (!Gone(pattern)) {
                const Ref<engine::Node> gif = pattern->Instantiate(GetNode());
                GetNode()->SetPosition(bodyUIPos);
                PushBack(gif);
                gif->SetActive(true);
                gif->AddComponent<ImageAni>();
                std::erase_if(currAllGIf_, Gone);
                currAllGIf_.push_back(gif);
            }
            // The index lives on between plays, so the templates keep taking turns; a template
            // that is gone uses up its turn without a gif.
            curIndex_ = (curIndex_ + 1) % GifTemplates.size();
        }
        ShowCount(i);
    }

    FadeCounterOut();
    LastTextCount = WhatsUpCount::Format(count);
    if (const auto owner = mgr.Lock()) owner->SaveWhatsUpLastCount();
}

void ChatIMSendWhatsUp::PushBack(const Ref<engine::Node>& gif) {
    // One pass over the queue as it stood at the start: a gif is taken from the front and, if
    // kept, put back at the end, so the oldest stays first and none is visited twice.
    for (std::size_t left = gifQueue_.size(); left > 0; --left) {
        const Ref<engine::Node> older = std::move(gifQueue_.front());
        gifQueue_.pop_front();
        if (Gone(older)) continue;
        const float z = older->LocalPosition().z;
        // The limit is tested before the step, so a gif may come to rest past it by up to
        // kBackStep, and is destroyed on the next push.
        if (z > kBackLimit) {
            older->Destroy();
            continue;
        }
        older->SetLocalPosition(Vector3(0, 0, z + kBackStep));
        gifQueue_.push_back(older);
    }
    gifQueue_.push_back(gif);
}

void ChatIMSendWhatsUp::ShowCount(int count) {
    if (!txtCount_ || Gone(txtCount_->GetNode())) return;
    const Ref<engine::Node> node = txtCount_->GetNode();
    node->SetLocalPosition(GetTxtCountHangPoint(head_));
    txtCount_->SetText(count < 2 ? std::string() : WhatsUpCount::Shown(count));
    engine::Sequence::Create()
        ->Append(engine::TweenScale(node, Vector3(kCounterPopScale), kCounterPopSeconds)
                     ->SetEase(engine::Ease::InOutBounce))
        ->Append(engine::TweenScale(node, Vector3(1), kCounterPopSeconds)
                     ->SetEase(engine::Ease::InOutBounce))
        ->SetTarget(node);
}

void ChatIMSendWhatsUp::FadeCounterOut() {
    const auto mgr = chatWhatsUpMgr.Lock();
    if (!txtCount_ || !mgr) return;
    // The fades end after the routine; they are the manager's, and find the counter gone or not.
    const Weak<engine::Text> counter = txtCount_;
    // On a counter that is already opaque this first tween is a 0.8 second hold; the 0.3 second
    // fade starts when it completes, so the text is cleared about 1.1 seconds after the call.
    engine::TweenAlpha(txtCount_, 1, kCounterHoldSeconds)
        ->OnComplete({mgr.get(), [counter, mgr = Weak<ChatIMWhatsUpMgr>(mgr)] {
                          const auto text = counter.Lock();
                          const auto owner = mgr.Lock();
                          if (!text || !owner) return;
                          engine::TweenAlpha(text, 0, kCounterFadeSeconds)
                              ->OnComplete({owner.get(), [counter] {
                                                if (const auto faded = counter.Lock()) {
                                                    faded->SetText("");
                                                }
                                            }});
                      }});
}

void ChatIMSendWhatsUp::LateUpdate() {
    if (static_cast<std::size_t>(GetNode()->ChildCount()) <= GifTemplates.size()) return;
    auto camera = curCamera_.Lock();
    // The camera is held weakly and looked up again once it is gone; while there is none,
    // positions are still updated but rotations are left alone.
    if (!camera) {
        camera = engine::Camera::Main();
        curCamera_ = camera;
    }
    const Vector3 anchor = ChatIMWhatsUpMgr::GetHeadUIPos(head_);
    GetNode()->SetLocalPosition(anchor);
    // Copying the camera's rotation keeps the gifs parallel to the view, however the camera is
    // turned.
    if (camera) GetNode()->SetRotation(camera->GetNode()->Rotation());
    if (!txtCount_ || Gone(txtCount_->GetNode())) return;
    const Ref<engine::Node> counter = txtCount_->GetNode();
    counter->SetLocalPosition(GetTxtCountHangPoint(anchor));
    if (camera) counter->SetRotation(camera->GetNode()->Rotation());
}

}  // namespace diorama
