#pragma once

#include <optional>

#include "base/cancellation.h"
#include "base/connection.h"
#include "base/task.h"
#include "entity/collection.h"
#include "entity/state.h"

// The chat object's flow: Init -> Create -> EnterAnim -> Chat, the last for good, and the destroy
// state. Each wait of a state ends when the state is left, which the chat object's destruction
// does too.

namespace diorama {

/// Makes the background and the camera, and waits for the host's start record and the friend's
/// user record.
class ChatIMInitState final : public CSOState {
    void OnEnter(const Args& args) override;
    void OnExit() override;

    Task<> OnInitDataLoadDone();

    Connection startInfo_;
    std::optional<CancellationSource> cancel_;
};

/// Makes the friend's avatar and then the user's, and waits until both have loaded.
class ChatIMCreateState final : public CSOState {
    void OnEnter(const Args& args) override;
    void OnUpdate() override;

    Ref<CSOCollection> avatars_;
    bool loadEnd_ = false;
};

/// Starts the walk-in and waits for the chat view to say that both avatars have arrived.
class ChatIMEnterAnimState final : public CSOState {
    void OnEnter(const Args& args) override;
    void OnExit() override;

    void OnEnterAnimComplete();

    Connection enterAnim_;
};

/// The chat proper: restores the pair's poses and, once the host has handed over the stored
/// actions, replays what they left.
class ChatIMChatState final : public CSOState {
    void OnEnter(const Args& args) override;
    void OnExit() override;

    Task<> OnEnterChat();

    std::optional<CancellationSource> cancel_;
};

/// Closes every tip of the chat as it is destroyed.
class ChatIMDestoryState final : public CSOState {
    void OnEnter(const Args& args) override;
};

/// Never entered.
class ChatIMEexceptionState final : public CSOState {};

}  // namespace diorama
