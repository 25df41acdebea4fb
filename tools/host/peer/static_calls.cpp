/*
 * Answers the library's static calls by method name. Frames and log lines are handled first and
 * return null; other names go through AnswerQuery, which tries fixed names, then the key-value
 * store, then native objects, and throws if none answers. A call answered there is journaled with
 * its result, so one that throws leaves no such entry.
 */
#include "host/peer/static_calls.h"

#include "host/peer/phone.h"

namespace host {
namespace {

constexpr int kErrorLevel = 3;

/// The part of a storage method's name after "Save" or "Get", and the values that it fits.
const std::map<std::string_view, bool (Json::*)() const noexcept> kStoredTypes = {
    {"Boolean", &Json::is_boolean},     {"String", &Json::is_string},
    {"Float", &Json::is_number},        {"Int", &Json::is_number_integer},
    {"Long", &Json::is_number_integer},
};

// An empty optional means that the name is no storage method and the search goes on; a save or
// delete gives a present null, which ends it.
std::optional<Json> AnswerStorage(Json& storage, std::string_view method, const Json& arguments) {
    if (method == "DeleteAll") {
        storage.clear();
    } else if (method == "DeleteValue") {
        storage.erase(Text(arguments.at(0)));
    } else if (method.starts_with("Save") && kStoredTypes.contains(method.substr(4))) {
        storage[Text(arguments.at(0))] = arguments.at(1);
    } else if (method.starts_with("Get") && kStoredTypes.contains(method.substr(3))) {
        // The type is checked on reading, not on saving: after SaveFloat of 2.5, GetInt gives the
        // caller's default, while GetFloat accepts a stored 3.
        const Json& stored = Member(storage, Text(arguments.at(0)));
        const bool fits = (stored.*kStoredTypes.at(method.substr(3)))();
        return std::optional<Json>(std::in_place, fits ? stored : arguments.at(1));
    } else {
        return std::nullopt;
    }
    return std::optional<Json>(std::in_place);
}

Json AnswerQuery(Phone& phone, std::string_view method, const Json& arguments) {
    if (method == "unityEngineInitSuc") return nullptr;
    if (method == "enabledLogLevel") return phone.Sample("device").at("logLevel");
    if (method == "fetchNaTotalMemory") return phone.Sample("device").at("memoryMb");
    if (method == "fetchNaUsedMemory") return phone.Sample("device").at("usedMemoryMb");
    if (auto result = AnswerStorage(phone.storage, method, arguments)) return *result;
    if (auto result = phone.nativeObjects.Answer(method, arguments)) return *result;
    throw std::runtime_error("the host has no such method");
}

}  // namespace

Json AnswerStaticCall(Phone& phone, std::string_view method, const Json& arguments) {
    if (method == "UnityCallNativeWithJson") {
        phone.fromLibrary.Send(arguments.at(0));
        return nullptr;
    }
    if (method == "unityLog") {
        const int level = arguments.at(0);
        // Level 3 and above is filed under "error", level 2 under "log".
        phone.journal.Add({{level >= kErrorLevel ? "error" : "log", arguments.at(1)},
                           {"from", "library"},
                           {"level", level}});
        return nullptr;
    }
    Json result = AnswerQuery(phone, method, arguments);
    phone.journal.Add({{"static", method}, {"arguments", arguments}, {"result", result}});
    return result;
}

}  // namespace host
