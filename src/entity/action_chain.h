#pragma once

#include <functional>
#include <vector>

#include "base/connection.h"
#include "base/delegate.h"

namespace diorama {

/// Timed steps that are composed first and then run on the framework's frames, on scaled time. A
/// chain is a description: it can be started, and used in other chains, any number of times.
///
///     blinking_ = ActionChain::Delay(1).Then(ActionChain::Callback(blink)).Repeat().Start();
class ActionChain {
public:
    /// Called once a frame with the seconds since it began, until it answers true.
    using Step = Delegate<bool(float elapsed)>;

    static ActionChain Custom(Step step);
    static ActionChain Callback(Action<> callback);
    static ActionChain Delay(float seconds);
    static ActionChain DelayFrame(int frames);
    static ActionChain Lerp(float from, float to, float seconds, Action<float> onLerp);

    /// Each begins in the frame in which the one before it ends.
    static ActionChain Sequence(std::vector<ActionChain> chains);
    /// Ends when all have.
    static ActionChain Parallel(std::vector<ActionChain> chains);

    ActionChain Then(ActionChain next) const { return Sequence({*this, std::move(next)}); }

    /// `count` times, or for ever if that is negative. At most one round ends in a frame.
    ActionChain Repeat(int count = -1) const;

    /// Runs it from the next frame on, until it ends, fails, or the connection is dropped.
    Connection Start() const;

private:
    using Run = std::function<bool()>;  // One frame of one run; tells whether that is over.

    explicit ActionChain(std::function<Run()> begin) : begin_(std::move(begin)) {}

    std::function<Run()> begin_;
};

}  // namespace diorama
