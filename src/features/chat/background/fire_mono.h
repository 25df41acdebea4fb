#pragma once

#include <deque>
#include <optional>
#include <string>
#include <utility>

#include "avatar/animation/animation_player.h"
#include "base/cancellation.h"
#include "base/ordered_map.h"
#include "catalog/forward.h"
#include "engine/scene/behaviour.h"

namespace diorama {

class ChatIMBackgroundFireViewComponent;
struct FireInfoModel;

/// The states of the friendship fire. Their names are the keys of the fire's animation map.
enum class ChatFireAniState {
    None = 0,
    no_fire = 1,
    normal_fire = 2,
    unawake_fire = 3,
    interrupt_fire = 4,
    rekindle_fire = 5,
    none_fire_to_normal_fire = 11,
    unawake_fire_to_normal_fire = 12,
    interrupt_fire_to_rekindle_fire = 13,
    rekindle_fire_to_normal_fire = 14,
    normal_fire_sub_1 = 21,
    normal_fire_sub_2 = 22,
    normal_fire_sub_3 = 23,
};
BOOST_DESCRIBE_ENUM(ChatFireAniState, None, no_fire, normal_fire, unawake_fire, interrupt_fire,
                    rekindle_fire, none_fire_to_normal_fire, unawake_fire_to_normal_fire,
                    interrupt_fire_to_rekindle_fire, rekindle_fire_to_normal_fire,
                    normal_fire_sub_1, normal_fire_sub_2, normal_fire_sub_3)

/// The state a fire status of the friendship record shows: "2" normal, "3" interrupted, "4"
/// rekindled, "999" unawakened, anything else none.
ChatFireAniState FireStateOf(const std::string* fireStatus);

/// Plays the friendship fire on its instance: states are queued, each plays its animation to the
/// end, and the last one loops until another is queued. The last queued state is remembered on
/// the device for each friend, so that the next chat with them starts without a transition.
class FireMono final : public engine::Behaviour {
public:
    /// Frames that a state without an animation (`no_fire`) waits before it counts as played.
    static constexpr int kNoFireFrames = 30;

    /// The preference that holds the last queued state for that friend.
    static std::string PreferenceKey(std::string_view userId) {
        return std::string(userId) + "Fire";
    }

    /// The instance, its animations and the friend. The animation map is read once.
    void Init(const Ref<engine::Node>& target, const ::Asset::CommonAnimation* commonAnimation,
              std::string userId, ChatIMBackgroundFireViewComponent* view);

    /// Queues what it takes to show `toState`. The first application starts from the remembered
    /// state; later ones from the last state that is queued or playing.
    void ChangeToState(ChatFireAniState toState, const Ref<FireInfoModel>& record, bool isInited);

    /// Stops, and forgets what is queued.
    void ClearAll();

    ChatFireAniState CurrentState() const { return currState_; }
    /// The state whose animation runs now, or None.
    ChatFireAniState PlayingState() const {
        return isPlaying_ ? playingState_ : ChatFireAniState::None;
    }
    std::size_t Queued() const { return targetStateQueue_.size(); }

private:
    using Pending = std::pair<ChatFireAniState, Ref<FireInfoModel>>;

    void Wake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void DoChangeToState(ChatFireAniState from, ChatFireAniState to,
                         const Ref<FireInfoModel>& record);
    void AddToQueue(ChatFireAniState state, const Ref<FireInfoModel>& record);
    int LoadLocalState();
    void SaveLocalState(ChatFireAniState state);
    void CheckQueue();
    void PlayAnimation(ChatFireAniState state, bool advance);
    /// A state with nothing to play: a pause, then the next state.
    Task<> WaitNoFire(ChatFireAniState state, bool advance, int version);
    void OnAnimationComplete(const ::Asset::Animation& animation, const Ref<engine::Node>& obj);
    void Finish(ChatFireAniState state, bool advance);

    Ref<IAnimationPlayer> propAnimPlayer_;
    /// What the end of the playing animation does: the state it shows, and whether it advances.
    struct FinishAnimAction {
        const ::Asset::Animation* animation = nullptr;
        ChatFireAniState state = ChatFireAniState::None;
        bool advance = false;
    };
    std::optional<FinishAnimAction> finishAnimActions_;  ///< One at most: each play drops the last.
    const ::Asset::CommonAnimation* currFireConf_ = nullptr;
    Weak<engine::Node> currFireGobj_;
    Ref<engine::Node> currFireHandlesGobj_;
    Ref<engine::Node> currFireStaticsGobj_;
    std::string currUserId_;
    ChatFireAniState currState_ = ChatFireAniState::None;
    ChatFireAniState playingState_ = ChatFireAniState::None;
    std::deque<Pending> targetStateQueue_;
    OrderedMap<ChatFireAniState, const ::Asset::Animation*> animationsDic_;
    int localState_ = -1;
    bool isPlaying_ = false;
    bool isPlayFireIdle_ = false;
    float idleTimeSum_ = 0;
    float maxIdleTime_ = 20;  ///< Seconds; nothing reads it.
    bool cleared_ = false;    ///< Until the next Init, after ClearAll.
    int playVersion_ = 0;     ///< Of the last play; an older wait that ends does nothing.
    std::optional<CancellationSource> cancellationToken_;
};

}  // namespace diorama
