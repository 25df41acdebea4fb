#pragma once

#include "base/connection.h"
#include "engine/scene/routine_runner.h"
#include "entity/ability.h"
#include "features/chat/records.h"

namespace diorama {

class ChatIMOfflineDataComponent;

/// The friend's online state from the conversation's status messages, the greeting when they are
/// here, and the replay of the pose that the stored actions left when the chat opens.
class ChatIMOfflineAbility final : public CSOAbilityComponent {
public:
    /// The friend is active: online until `OfflineSeconds` after the last call.
    void Online();
    /// Online(), once the chat has started.
    void FriendEnter();
    void Offline();
    void SayHello();
    /// Replays the stored pose; false when there is none, which lets the online rules greet.
    bool OnReceiveOfflineEventList();

private:
    void OnStart() override;
    void OnActive(bool active) override;
    void OnRemove() override;

    void OnFriendOnline_Notify();

    Ref<ChatIMOfflineDataComponent> chatImOfflineData_;
    engine::RoutineHandle offline_;
    Connection notify_;
};

/// The friend's typing, voice, photo and image states as passive animations on their avatar, and
/// their pose again when they stop.
class ChatIMInputAbility final : public CSOAbilityComponent {
public:
    ChatInputState CurrentChatInputState = ChatInputState::Free;
    Ref<ChatEventInfo> CurrentChatInputEventInfo;
    bool lastIsDouble = false;  ///< The shared prop was up at the last voice, photo or image.
    Ref<ChatEventInfo> LastPosEventInfo;

private:
    void OnActive(bool active) override;

    void OnFriendInputStateChange();

    Connection input_;
};

}  // namespace diorama
