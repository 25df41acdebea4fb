#include "host/peer/toasts.h"

#include <algorithm>

namespace host {

void Toasts::Add(std::string text, double now) {
    if (text.empty()) return;
    shown_.push_back({std::move(text), now + kSeconds});
    while (shown_.size() > kMost) shown_.pop_front();
}

std::vector<std::string> Toasts::Shown(double now) {
    std::erase_if(shown_, [&](const Toast& toast) { return toast.until <= now; });
    std::vector<std::string> texts;
    for (const Toast& toast : shown_) texts.push_back(toast.text);
    return texts;
}

}  // namespace host
