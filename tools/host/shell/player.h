#pragma once

#include "host/shell/session.h"
#include "host/shell/step.h"

namespace host {

/// What the steps of a running scenario act on, and what they remember between them.
class Player {
public:
    explicit Player(Session& session) : session(session), phone(session.phone) {}

    Session& session;
    Phone& phone;

    /// Where in the journal the last step that acted began. Expectations look from here on.
    std::size_t mark = 0;

    /// Moves the mark to the end of the journal, which forgets what came before: no step looks
    /// back past the mark, and the end of the scenario still sees the errors nothing claimed.
    void MoveMark();
    /// The record that the last expectation matched, for the steps that look into it.
    Json lastMatch;

    std::map<int, Point> fingers;
    std::map<std::string, Json> objectCounts;
    std::map<std::string, Picture> pictures;  ///< The screenshots so far, by name.
    std::vector<std::string> allowedErrors;

    /// Runs frames for that long; none for 0.
    void Wait(double seconds);

    /// Runs frames until `done`, and tells whether it came to that in time. With no limit given, it
    /// allows 30 seconds, and enough real time for downloads.
    bool WaitUntil(const std::function<bool()>& done, std::optional<double> seconds = {});

    /// The frontmost widget on the screen that matches, or null. `widget` is a name, the end of a
    /// path, or a pattern for a record of the inspection.
    Json FindWidget(const Json& widget) const;
};

using Action = std::function<void(Player&)>;

/// What a step does for the steps around it.
enum class StepKind {
    Prepares,  ///< Can come before the library has started.
    Acts,      ///< Moves the mark.
    Observes,
};

struct StepType {
    std::string_view verb;
    StepKind kind;
    /// Checks the step and returns what it does. An action throws if its step fails.
    Action (*read)(Step& step);
};

std::vector<StepType> HostSteps();
std::vector<StepType> TouchSteps();
std::vector<StepType> CheckSteps();
std::vector<StepType> MonkeySteps();

}  // namespace host
