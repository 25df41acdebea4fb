#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/canvas/text.h"
#include "engine/render/forward.h"
#include "engine/scene/behaviour.h"
#include "features/chat/gifs/whatsup_count.h"

namespace diorama {

class ChatIMWhatsUpMgr;
/// One friend's send root: the gifs of a WhatsUp burst, each a copy of the next of its templates,
/// and the counter that counts them up. Its routine runs on the manager.
class ChatIMSendWhatsUp final : public engine::Behaviour {
public:
    /// Where a gif counter plays.
    enum class SpaceType { ZorSpace = 0, PrivateChat = 1, GroupChat = 2 };

    static constexpr std::string_view _pfSendWhatsUpGifCount = "pfSendWhatsUpGifCount";
    static constexpr std::string_view _defTextCount = "x0";
    /// Local z past which an older gif is dropped, and how far each new one pushes the others back.
    static constexpr float kBackLimit = 0.9f;
    static constexpr float kBackStep = 0.1f;

    /// The counter's template; the counter is made from it, beside it, on first use.
    Ref<engine::Text> TemplateTextCount;
    std::vector<Ref<engine::Node>> GifTemplates;  ///< Used in turn.
    float IntervalWaitForSeconds = 0.1f;          ///< Between two gifs.

    FIELDS(TemplateTextCount, GifTemplates, IntervalWaitForSeconds)

    std::string LastTextCount;  ///< The counter last shown or stored, such as "x5".

    /// Stores the head, the friend and the space, then reads the friend's last counter.
    void SetHeadAndUidWithSpaceType(const Vector3& head, const std::string& friendId,
                                    SpaceType spaceType);
    /// The friend's stored counter, "x1" when there is none.
    void ReadLastCount();
    /// Writes the counter under the friend, unless there is no friend.
    void SaveLastCount() const;

    /// The burst up to `count`, one gif each `IntervalWaitForSeconds`; the manager runs it, and the
    /// routine ends when the manager, this root or its node goes.
    Routine PlayGif(int count, Vector3 bodyUIPos, Vector3 headUIPos, Weak<ChatIMWhatsUpMgr> mgr);

    /// Where the counter hangs over a head, on the counter's canvas.
    Vector3 GetTxtCountHangPoint(const Vector3& head);

    const Ref<engine::Text>& TxtCount() const { return txtCount_; }
    const std::string& FriendId() const { return friendId_; }
    const Vector3& Head() const { return head_; }
    /// The gifs shown, which their ImageAni destroys in time.
    const std::vector<Ref<engine::Node>>& CurrAllGif() const { return currAllGIf_; }

    Weak<ChatIMWhatsUpMgr> chatWhatsUpMgr;

private:
    void LateUpdate() override;
    void OnDisable() override { curCamera_ = nullptr; }

    void MakeCounter();
    /// Pushes the gifs shown back by one step, dropping those past the limit, and queues `gif`.
    void PushBack(const Ref<engine::Node>& gif);
    void ShowCount(int count);
    void FadeCounterOut();

    Ref<engine::Text> txtCount_;
    std::size_t curIndex_ = 0;
    std::string friendId_;
    std::vector<Ref<engine::Node>> currAllGIf_;
    Vector3 head_{0};
    std::deque<Ref<engine::Node>> gifQueue_;
    SpaceType currentSpaceType_ = SpaceType::ZorSpace;
    Weak<engine::Camera> curCamera_;
};

}  // namespace diorama
