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

/// What the chat asks of the parts that come later, filled from app/ at start-up. Until a part
/// registers, the chat goes on without it.
struct ChatHooks {
    /// Adds the abilities of the taps on the avatars and of their tips to a chat object that is
    /// being built, after the poke.
    ChatHook<const Ref<CObject>&> AddGestureAndTips;

    // The destroy state, and the host's UI messages (the message's text, where it has one).
    ChatHook<const Ref<CObject>&> ClearAllUI;
    ChatHook<const Ref<CObject>&> CloseAllAvatarTips;  ///< "clickNaRect".

    /// Appends a line to an open developer log panel; false when none is open.
    ChatQuery<bool, std::string_view> AppendDebugLine;

    static ChatHooks& Get();
};

}  // namespace diorama
