#pragma once

#include <map>
#include <vector>

#include "host/peer/call.h"

namespace host {

/// Everything that the development host can answer, by name. Topics fill it; to give one name two
/// handlers throws std::logic_error.
class ServiceTable {
public:
    /// Returns the call's result, or throws a Refusal.
    using Handler = std::function<Json(const Call&)>;
    /// Must call `respond`, then or later. It too may throw a Refusal.
    using LateHandler = std::function<void(const Call&, ReplyHandler respond)>;
    using Listener = std::function<void(const Json& payload)>;

    /// `name` is "Service/action", or "Service/*" for all actions that have no handler.
    void Serve(const std::string& name, Handler handler);
    void ServeLate(const std::string& name, LateHandler handler);

    /// Answers with no result: for calls that the library only reports with.
    void Accept(const std::string& name);

    /// A path of the server, with or without its leading slash. The other method is refused.
    void Get(std::string_view path, Handler handler);
    void Post(std::string_view path, Handler handler);

    /// Hears the body of an event of the library, or the parameters of a scene's UI message.
    void Listen(const std::string& eventOrMessage, Listener listener);

    /// Something that a user or the server does outside the library, for a scenario to trigger.
    void Command(const std::string& name, Listener action);

    /// Null if there is none.
    const LateHandler* Find(const std::string& name) const;
    const Listener* FindCommand(const std::string& name) const;

    void Notify(const std::string& eventOrMessage, const Json& payload) const;

private:
    void Route(std::string method, std::string_view path, Handler handler);

    std::map<std::string, LateHandler> handlers_;
    std::map<std::string, Listener> commands_;
    std::multimap<std::string, Listener> listeners_;
};

/// A server path as the table names it.
std::string PathName(std::string_view path);

}  // namespace host
