/*
 * Attaches click actions, either replacing the existing listeners or adding one with an initial
 * quiet time.
 */
#include "kit/button_extension.h"

#include "engine/platform/clock.h"

namespace diorama::ButtonExtension {

void AddListenerGracefully(const Ref<engine::Button>& button, Action<> action) {
    button->onClick.Clear();
    button->onClick += std::move(action);
}

void AddListener(Event<>& clicked, Action<> action, float interval) {
    // `added` is fixed at registration: added at 10 with interval 0.5, it ignores clicks up to
    // 10.5.
    clicked += [action = std::move(action), interval, added = engine::Time::Now()] {
        if (action && engine::Time::Now() - added > interval) action();
    };
}

}  // namespace diorama::ButtonExtension
