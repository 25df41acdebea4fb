#include "kit/ref_count_callback_wait.h"

#include <chrono>

#include "engine/platform/clock.h"

namespace diorama {

void RefCountCallbackWait::Reference() {
    ++refCount_;
}

void RefCountCallbackWait::Release(bool /*hardMode*/) {
    if (--refCount_ > 0) return;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    lastUnlock_ = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

DateTime RefCountCallbackWait::LastUnlock() const {
    const std::int64_t instant = lastUnlock_;
    if (instant == 0) return {};
    return DateTime::FromUnixMilliseconds(instant, engine::Time::ZoneOffset(instant));
}

}  // namespace diorama
