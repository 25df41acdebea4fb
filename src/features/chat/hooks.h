#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "features/chat/records.h"

namespace diorama {

class CObject;

/// One place where a part built apart from the chat plugs into it. Empty, it does nothing.
template <class... A>
struct ChatHook {
    std::function<void(A...)> Function;

    void Raise(A... args) const {
        if (Function) Function(args...);
    }
};

/// A question that a part built apart from the chat answers. Unanswered, it is `fallback`.
template <class R, class... A>
struct ChatQuery {
    std::function<R(A...)> Function;

    R Ask(R fallback, A... args) const { return Function ? Function(args...) : fallback; }
};

/// The places of the chat builder's list where the abilities of the chat actions and of the taps
/// and tips go, in the builder's order.
enum class ChatAbilitySlot {
    NetIMMsg,        ///< The private chat's instant messages.
    WhatsUp,         ///< After the camera.
    OfflineToPoke,   ///< The friend's online state, actions, typing and pokes.
    GestureAndTips,  ///< Taps on the avatars and their tips.
    ReplayAndPoses,  ///< After the UI messages: replays, cancels and the pose memory.
    Count,
};

/// What the chat asks of the parts that come later, filled from app/ at start-up. Until a part
/// registers, the chat goes on without it.
struct ChatHooks {
    /// Adds that place's abilities to a chat object that is being built.
    ChatHook<const Ref<CObject>&> AddAbilities[static_cast<int>(ChatAbilitySlot::Count)];

    // The Chat state.
    ChatHook<const Ref<CObject>&> SetDefaultAnimation;  ///< Restores the pair's saved poses.
    /// Replays what the stored actions left; false lets the online rules greet.
    ChatQuery<bool, const Ref<CObject>&> OnReceiveOfflineEventList;

    // The destroy state, and the host's UI messages (the message's text, where it has one).
    ChatHook<const Ref<CObject>&> ClearAllUI;
    ChatHook<const Ref<CObject>&> CloseAllAvatarTips;  ///< "clickNaRect".
    ChatHook<const Ref<CObject>&, std::string> AvatarPlayOnceResume;
    ChatHook<const Ref<CObject>&, std::string> CancelOldPoseMessage;

    /// Appends a line to an open developer log panel; false when none is open.
    ChatQuery<bool, std::string_view> AppendDebugLine;

    static ChatHooks& Get();
};

}  // namespace diorama
