#pragma once

#include <functional>
#include <string_view>

namespace diorama {

/// A question that a part built apart from the chat answers. Unanswered, it is `fallback`.
template <class R, class... A>
struct ChatQuery {
    std::function<R(A...)> Function;

    R Ask(R fallback, A... args) const { return Function ? Function(args...) : fallback; }
};

/// What the chat asks of the parts that come later, filled from app/ at start-up. Until a part
/// registers, the chat goes on without it.
struct ChatHooks {
    static ChatHooks& Get();
};

}  // namespace diorama
