#pragma once

#include "host/shell/player.h"

namespace host {

/// A script for the development host: see docs/scenarios.md. Whatever is wrong with it, in reading
/// or in playing, is thrown as a std::runtime_error that begins with the file and the line.
class Scenario {
public:
    /// Checks every step before any is played.
    explicit Scenario(const Path& file);

    /// Leaves the library running.
    void Play(Player& player) const;

    /// Stops the library, and throws if there was an error that no step expected.
    void Finish(Player& player) const;

private:
    Path file_;
    Action steps_;
};

}  // namespace host
