#pragma once

#include <optional>
#include <string>

namespace host {

/// The phone's transient notice: a toast, or what stands for a sheet or a dialog that the host
/// answers by itself. One shows at a time, over whatever is on the screen, and then goes; a new
/// one takes the place of the one that shows.
class Toasts {
public:
    /// How long one shows unless its call asks for another time, in seconds of the phone's clock.
    static constexpr double kSeconds = 2;

    /// `seconds` above 0 is the time that the call asked for; otherwise it shows for kSeconds.
    void Add(std::string text, double now, double seconds = 0);

    /// The text shown at `now`, if one is.
    std::optional<std::string> Shown(double now);

    void Clear() { shown_.reset(); }

private:
    struct Toast {
        std::string text;
        double until = 0;
    };

    std::optional<Toast> shown_;
};

}  // namespace host
