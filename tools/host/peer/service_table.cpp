/*
 * Keeps handlers, commands and listeners in maps by name. `Accept`, `Get` and `Post` go through
 * `Serve`, and `Serve` through `ServeLate`, so a handler that returns its result and one that
 * responds later are stored, found and called alike. A handler or command name is taken once,
 * while listeners may share a name.
 */
#include "host/peer/service_table.h"

namespace host {
namespace {

template <class T>
void AddOnce(std::map<std::string, T>& table, const std::string& name, T entry) {
    // `emplace` leaves an existing entry as it is, so the first topic's handler survives the
    // throw.
    if (!table.emplace(name, std::move(entry)).second) {
        throw std::logic_error("two topics of the host both answer " + name);
    }
}

template <class T>
const T* Lookup(const std::map<std::string, T>& table, const std::string& name) {
    // Map entries stay where they are when others are added, so the pointer holds across later
    // registrations.
    const auto found = table.find(name);
    return found == table.end() ? nullptr : &found->second;
}

}  // namespace

void ServiceTable::Serve(const std::string& name, Handler handler) {
    ServeLate(name, [handler = std::move(handler)](const Call& call, const ReplyHandler& respond) {
        // If `handler` throws, `respond` has not been called, and whoever called the late handler
        // gets the exception.
        respond({.result = handler(call)});
    });
}

void ServiceTable::ServeLate(const std::string& name, LateHandler handler) {
    AddOnce(handlers_, name, std::move(handler));
}

void ServiceTable::Accept(const std::string& name) {
    Serve(name, [](const Call&) { return Json(); });
}

void ServiceTable::Get(std::string_view path, Handler handler) {
    Route("GET", path, std::move(handler));
}

void ServiceTable::Post(std::string_view path, Handler handler) {
    Route("POST", path, std::move(handler));
}

void ServiceTable::Route(std::string method, std::string_view path, Handler handler) {
    Serve(PathName(path), [method, handler = std::move(handler)](const Call& call) {
        // The method is checked per call and is no part of the key, so one path cannot have both a
        // GET and a POST handler.
        if (Text(call.options, "method") != method) throw std::runtime_error("it takes " + method);
        return handler(call);
    });
}

void ServiceTable::Listen(const std::string& eventOrMessage, Listener listener) {
    listeners_.emplace(eventOrMessage, std::move(listener));
}

void ServiceTable::Command(const std::string& name, Listener action) {
    AddOnce(commands_, name, std::move(action));
}

const ServiceTable::LateHandler* ServiceTable::Find(const std::string& name) const {
    const LateHandler* handler = Lookup(handlers_, name);
    return handler ? handler : Lookup(handlers_, name.substr(0, name.find('/')) + "/*");
}

const ServiceTable::Listener* ServiceTable::FindCommand(const std::string& name) const {
    return Lookup(commands_, name);
}

void ServiceTable::Notify(const std::string& eventOrMessage, const Json& payload) const {
    for (auto [each, end] = listeners_.equal_range(eventOrMessage); each != end; ++each) {
        each->second(payload);
    }
}

std::string PathName(std::string_view path) {
    return std::string(path.substr(path.starts_with('/') ? 1 : 0));
}

}  // namespace host
