/*
 * Keeps a record of the keys that are read from a step, so that RejectUnread, called after the
 * reads, can throw on a key that nobody asked for.
 */
#include "host/shell/step.h"

#include <fmt/format.h>

#include <algorithm>

namespace host {

Step::Step(const Json& json) : json_(json) {
    if (!json.is_object() || json.empty()) {
        throw std::runtime_error(R"(a step is an object, such as {"wait": 1})");
    }
    // ObjectValue records nothing, so the verb counts as read from the start.
    read_.insert(Verb());
}

Json Step::ObjectValue() const {
    if (json_.front().is_object()) return json_.front();
    throw std::runtime_error('"' + Verb() + "\" takes an object");
}

std::string Step::OneOf(const std::string& key, std::initializer_list<std::string_view> choices) {
    auto choice = Get<std::string>(key);
    // An absent key gives an empty string, which passes without being compared with the choices.
    if (!Has(key) || std::ranges::count(choices, choice) > 0) return choice;
    throw std::runtime_error(fmt::format("\"{}\" is one of {}", key, fmt::join(choices, ", ")));
}

void Step::RejectUnread() const {
    for (const auto& [key, _] : json_.items()) {
        if (read_.contains(key)) continue;
        throw std::runtime_error('"' + Verb() + "\" takes no \"" + key + '"');
    }
}

std::string Step::Problem(const std::exception& error) {
    const std::string message = error.what();
    return message.starts_with("[json.") ? message.substr(message.find("] ") + 2) : message;
}

}  // namespace host
