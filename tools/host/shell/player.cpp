#include "host/shell/player.h"

#include <thread>

namespace host {
namespace {

constexpr double kPatienceSeconds = 30;

// Headless frames take next to no time, while downloads take real time. A wait that has gone on
// this long is slowed down, so that they can keep up.
constexpr double kHurriedSeconds = 1;
constexpr std::chrono::milliseconds kUnhurriedPause{6};

}  // namespace

void Player::MoveMark() {
    mark = phone.journal.End();
    phone.journal.Forget(mark);
}

void Player::Wait(double seconds) {
    WaitUntil([] { return false; }, seconds);
}

bool Player::WaitUntil(const std::function<bool()>& done, std::optional<double> seconds) {
    const double began = phone.Time();
    while (!done()) {
        const double waited = phone.Time() - began;
        if (waited + kFrameSeconds / 2 > seconds.value_or(kPatienceSeconds)) return false;
        if (!seconds && waited > kHurriedSeconds) std::this_thread::sleep_for(kUnhurriedPause);
        session.RunFrame();
    }
    return true;
}

Json Player::FindWidget(const Json& widget) const {
    const Json widgets = session.Inspect("widgets");
    const Json ending = "*/" + Text(widget);
    for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
        const Json& each = *it;
        if (widget.is_string() ? Matches('/' + Text(each, "path"), ending)
                               : Matches(each, widget)) {
            return each;
        }
    }
    return nullptr;
}

}  // namespace host
