#pragma once

#include <deque>
#include <string>
#include <vector>

namespace host {

/// The phone's transient notices: toasts, and what stands for the sheets and dialogs that the host
/// answers by itself. Each shows for a while over whatever is on the screen, and then goes.
class Toasts {
public:
    /// How long one shows, in seconds of the phone's clock.
    static constexpr double kSeconds = 2.5;
    /// How many show at once; an older one makes way for a new one.
    static constexpr std::size_t kMost = 3;

    void Add(std::string text, double now);

    /// The texts shown at `now`, the oldest first.
    std::vector<std::string> Shown(double now);

    void Clear() { shown_.clear(); }

private:
    struct Toast {
        std::string text;
        double until = 0;
    };

    std::deque<Toast> shown_;
};

}  // namespace host
