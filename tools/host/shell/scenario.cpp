/*
 * Turns a JSON list of steps into one nested function and plays it. Reading is finished first: the
 * parser builds the tree while noting the line of each object, the reader pairs those lines with
 * the tree, and each step becomes an action wrapped with its place. Playing then calls these
 * actions in order. An error gains its place at the innermost step and passes outward unchanged.
 * After Play, Finish stops the library and holds the journal's errors against the patterns that
 * the steps allowed.
 */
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

// Returns the action's result, or puts the place in front of the message of what it throws, but
// only once. A step inside a repeat fails within two of these calls, and the inner place, the more
// exact one, is kept.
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

// The table is built at the first call and lives until the program ends, so the returned reference
// stays valid.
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

/// The library refuses JSON that is nested deeper; the host would run out of stack on much more.
constexpr int kMaxNesting = 128;

/// Builds the tree of a scenario's text, noting the line of each object, in order, and refusing
/// what is nested too deep. Lines are counted as the parser goes, which only ever moves on; the
/// parser's own callbacks would look over every earlier step at the end of each.
class LineNotingBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
    LineNotingBuilder(Json& root, const std::string& file, const std::string& text,
                      std::istringstream& stream)
        : json_sax_dom_parser(root), file_(file), text_(text), stream_(stream) {}

    bool start_object(std::size_t size) {
        lines.push_back(Enter());
        return json_sax_dom_parser::start_object(size);
    }
    bool start_array(std::size_t size) { return Enter(), json_sax_dom_parser::start_array(size); }
    bool end_object() { return --depth_, json_sax_dom_parser::end_object(); }
    bool end_array() { return --depth_, json_sax_dom_parser::end_array(); }

    std::vector<std::ptrdiff_t> lines;

private:
    std::ptrdiff_t Enter() {
        // The parser has just consumed the opening bracket, so the stream stands right behind it,
        // and only the newlines since the last count are added. When the first step opens after
        // one newline, line_ goes from 1 to 2.
        const auto here = text_.begin() + std::max<std::streamoff>(stream_.tellg(), 0);
        line_ += std::count(counted_, here, '\n');
        counted_ = here;
        // The top level is the list; its items are the steps.
        if (++depth_ == 2) stepLine_ = line_;
        if (depth_ > kMaxNesting) {
            throw PlacedError(fmt::format("{}:{}: a value is nested more than {} deep", file_,
                                          stepLine_, kMaxNesting));
        }
        return line_;
    }

    const std::string& file_;
    const std::string& text_;
    std::istringstream& stream_;
    std::string::const_iterator counted_ = text_.begin();
    std::ptrdiff_t line_ = 1;
    std::ptrdiff_t stepLine_ = 1;
    int depth_ = 0;
};

/// Turns the text of a scenario into what it does.
class Reader {
public:
    explicit Reader(const Path& file) : file_(file.string()) {
        const std::string text = ReadFile(file);
        std::istringstream stream(text);
        LineNotingBuilder builder(root_, file_, text, stream);
        At(file_, [&] {
            Json::sax_parse(stream, &builder, nlohmann::detail::input_format_t::json, true,
                            /*ignore_comments=*/true);
        });
        NumberObjects(root_, builder.lines);
    }

    Action Read() const { return ReadList(root_, file_); }

private:
    // The pairing rests on this walk meeting the objects in the order in which the parser opened
    // them: lines_.size() is the index of the next unused line. The keys are addresses within
    // root_, so root_ must not change afterwards.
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
            // While playing, the place also quotes the step itself, cut to 120 characters.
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
        // Has to follow the reader, since that is what reads the step's fields.
        step.RejectUnread();
        return action;
    }

    Action ReadRepeat(Step& step, const Json& json, const std::string& place) const {
        // The lookup of "steps" in a const value below does not check that the key exists, so the
        // step is asked for it first. The inner list is read once and played that many times; 0 or
        // less plays nothing.
        step.Need<Json>("steps");
        return [times = step.Value<int>(), steps = ReadList(json["steps"], place)](Player& player) {
            for (int i = 0; i < times; ++i) steps(player);
        };
    }

    static Action ReadPlain(Step& step) {
        const StepType& type = TypeOf(step.Verb());
        return [kind = type.kind, action = type.read(step)](Player& player) {
            // The mark moves before a start that this step brings about, so that the records of
            // the start lie after the mark too.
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
    // Nothing has started the library yet if the list is empty or holds only steps that prepare.
    if (!player.session.Running()) At(file_.string(), [&] { player.session.Start({}); });
}

void Scenario::Finish(Player& player) const {
    // Stopping can record errors of its own, such as objects left over, so it comes before the
    // errors are taken.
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
