/*
 * Keeps one notice with its end time, which Shown checks lazily: added at 10 by default, it is
 * gone at 12.
 */
#include "host/peer/toasts.h"

namespace host {

void Toasts::Add(std::string text, double now, double seconds) {
    if (text.empty()) return;
    shown_ = Toast{std::move(text), now + (seconds > 0 ? seconds : kSeconds)};
}

std::optional<std::string> Toasts::Shown(double now) {
    if (shown_ && shown_->until <= now) shown_.reset();
    if (!shown_) return std::nullopt;
    return shown_->text;
}

}  // namespace host
