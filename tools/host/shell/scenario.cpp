#include "host/shell/scenario.h"

#include <fmt/format.h>

#include <algorithm>
#include <sstream>

namespace host {
namespace {

/// A problem that has been given its place already.
class PlacedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class F>
auto At(const std::string& place, F&& action) {
    try {
        return action();
    } catch (const PlacedError&) {
        throw;
    } catch (const std::exception& error) {
        throw PlacedError(place + ": " + Step::Problem(error));
    }
}

const StepType& TypeOf(const std::string& verb) {
    static const std::vector<StepType> types = [] {
        std::vector<StepType> all;
        for (const auto& family : {HostSteps(), TouchSteps(), CheckSteps(), MonkeySteps()}) {
            all.insert(all.end(), family.begin(), family.end());
        }
        return all;
    }();
    const auto found = std::ranges::find(types, verb, &StepType::verb);
    if (found == types.end()) throw std::runtime_error("there is no step \"" + verb + '"');
    return *found;
}

/// Turns the text of a scenario into what it does.
class Reader {
public:
    explicit Reader(const Path& file) : file_(file.string()) {
        const std::string text = ReadFile(file);
        std::istringstream stream(text);
        std::vector<std::ptrdiff_t> lines;
        const auto noteLine = [&](int, Json::parse_event_t event, Json&) {
            if (event == Json::parse_event_t::object_start) {
                lines.push_back(1 + std::count(text.begin(), text.begin() + stream.tellg(), '\n'));
            }
            return true;
        };
        root_ = At(file_,
                   [&] { return Json::parse(stream, noteLine, true, /*ignore_comments=*/true); });
        NumberObjects(root_, lines);
    }

    Action Read() const { return ReadList(root_, file_); }

private:
    void NumberObjects(const Json& json, const std::vector<std::ptrdiff_t>& lines) {
        if (json.is_object()) lines_.emplace(&json, lines[lines_.size()]);
        if (!json.is_structured()) return;
        for (const Json& each : json) NumberObjects(each, lines);
    }

    Action ReadList(const Json& list, const std::string& listPlace) const {
        if (!list.is_array()) throw PlacedError(listPlace + ": a list of steps is expected");
        std::vector<Action> actions;
        for (const Json& json : list) {
            const std::string place =
                json.is_object() ? fmt::format("{}:{}", file_, lines_.at(&json))
                                 : fmt::format("{}: step {}", listPlace, actions.size() + 1);
            const Action action = At(place, [&] { return ReadStep(json, place); });
            actions.push_back([action, place = fmt::format("{}: {:.120}", place, Dump(json))](
                                  Player& player) { At(place, [&] { action(player); }); });
        }
        return [actions](Player& player) {
            for (const Action& action : actions) action(player);
        };
    }

    Action ReadStep(const Json& json, const std::string& place) const {
        Step step(json);
        const Action action =
            step.Verb() == "repeat" ? ReadRepeat(step, json, place) : ReadPlain(step);
        step.RejectUnread();
        return action;
    }

    Action ReadRepeat(Step& step, const Json& json, const std::string& place) const {
        step.Need<Json>("steps");
        return [times = step.Value<int>(), steps = ReadList(json["steps"], place)](Player& player) {
            for (int i = 0; i < times; ++i) steps(player);
        };
    }

    static Action ReadPlain(Step& step) {
        const StepType& type = TypeOf(step.Verb());
        return [kind = type.kind, action = type.read(step)](Player& player) {
            if (kind == StepKind::Acts) player.MoveMark();
            if (kind != StepKind::Prepares && !player.session.Running()) player.session.Start({});
            action(player);
        };
    }

    std::string file_;
    Json root_;
    std::map<const Json*, std::ptrdiff_t> lines_;
};

}  // namespace

Scenario::Scenario(const Path& file) : file_(file), steps_(Reader(file).Read()) {}

void Scenario::Play(Player& player) const {
    steps_(player);
    if (!player.session.Running()) At(file_.string(), [&] { player.session.Start({}); });
}

void Scenario::Finish(Player& player) const {
    player.session.Stop();
    std::string unexpected;
    for (const std::string& error : player.phone.journal.TakeErrors()) {
        const auto allows = [&](const std::string& pattern) { return Matches(error, pattern); };
        if (std::ranges::none_of(player.allowedErrors, allows)) unexpected += "\n  " + error;
    }
    if (unexpected.empty()) return;
    throw std::runtime_error(file_.string() + ": no step expects these errors:" + unexpected);
}

}  // namespace host
