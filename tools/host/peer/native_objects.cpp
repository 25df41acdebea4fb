/*
 * Answers the library's native calls from a table of objects keyed by handle. Answer picks the
 * operation, Add hands out handles, Find turns one back into its object and Invoke runs the method
 * by name. Failures are thrown, while an empty optional means that the method belongs to someone
 * else.
 */
#include "host/peer/native_objects.h"

#include <fmt/format.h>

#include <stdexcept>

namespace host {
namespace {

constexpr std::string_view kCounter = "diorama.sample.Counter";
constexpr std::string_view kActivity = "diorama.host.MainActivity";

bool Known(std::string_view className) {
    return className == kCounter || className == kActivity;
}

std::runtime_error Missing(std::string_view what, std::string_view name) {
    return std::runtime_error(fmt::format("there is no {} {}", what, name));
}

}  // namespace

std::optional<Json> NativeObjects::Answer(std::string_view method, const Json& arguments) {
    if (method == "newObject" || method == "findClass") {
        const std::string className = Text(arguments.at(0));
        if (!Known(className)) throw Missing("class", className);
        return Add({className, method == "findClass"});
    }
    if (method == "currentActivity") return Add({std::string(kActivity), false});
    if (method == "disposeHandle") {
        // Called for its check alone: disposing of an unknown handle, or of the same one twice,
        // throws.
        Find(arguments.at(0));
        objects_.erase(arguments.at(0).get<std::int64_t>());
        // A null answer, unlike the empty optional at the end, says that the call was handled.
        return Json();
    }
    if (method == "callMethod") {
        Object& target = Find(arguments.at(0));
        // The first three arguments are the handle, the method's name and whether it is static;
        // the rest go to the method. [1, "add", false, 5] calls "add" on handle 1 with [5].
        return Invoke(target, Text(arguments.at(1)), arguments.at(2).get<bool>(),
                      Json(arguments.begin() + 3, arguments.end()));
    }
    return std::nullopt;
}

std::int64_t NativeObjects::Add(Object object) {
    // Numbers start at 1 and are not reused, even after Clear, so a stale handle is reported
    // instead of reaching a newer object.
    objects_.emplace(next_, std::move(object));
    return next_++;
}

NativeObjects::Object& NativeObjects::Find(const Json& handle) {
    const auto found =
        handle.is_number_integer() ? objects_.find(handle.get<std::int64_t>()) : objects_.end();
    if (found == objects_.end()) throw Missing("handle", handle.dump());
    return found->second;
}

Json NativeObjects::Invoke(Object& target, const std::string& method, bool isStatic,
                           const Json& arguments) {
    // "twice" also works through a class handle, but "add" and "describe" need an object, as they
    // use its total. On a new counter, adding 5 and then 3 answers 5 and 8, and "describe" then
    // gives "counter at 8".
    if (target.className == kCounter) {
        // static int twice(int); int add(int), which keeps a running total; String describe()
        if (isStatic && method == "twice") return 2 * arguments.at(0).get<std::int64_t>();
        if (!isStatic && !target.isClass && method == "add") {
            return target.total += arguments.at(0).get<std::int64_t>();
        }
        if (!isStatic && !target.isClass && method == "describe") {
            return fmt::format("counter at {}", target.total);
        }
    }
    if (target.className == kActivity && !isStatic && method == "getPackageName") {
        return "diorama.host";
    }
    throw Missing("method", fmt::format("{}.{}", target.className, method));
}

}  // namespace host
