#pragma once

#include <set>

#include "host/peer/json.h"

namespace host {

/// One step of a scenario as it is written: an object whose first key says what to do. Reading
/// something that is missing or of the wrong kind throws std::runtime_error, naming the key.
class Step {
public:
    explicit Step(const Json& json);

    const std::string& Verb() const { return json_.begin().key(); }

    bool Has(const std::string& key) const { return json_.contains(key); }

    /// What stands after the verb.
    template <class T>
    T Value() {
        return Need<T>(Verb());
    }

    Json ObjectValue() const;

    template <class T>
    T Need(const std::string& key) {
        if (!Has(key)) throw std::runtime_error('"' + key + "\" is missing");
        read_.insert(key);
        try {
            return json_[key].get<T>();
        } catch (const std::exception& error) {
            throw std::runtime_error('"' + key + "\": " + Problem(error));
        }
    }

    template <class T>
    T Get(const std::string& key, T otherwise = {}) {
        return Has(key) ? Need<T>(key) : otherwise;
    }

    /// One of the choices, or nothing if the key is absent.
    std::string OneOf(const std::string& key, std::initializer_list<std::string_view> choices);

    /// Throws if there is a key that nothing has read: most likely it is misspelt.
    void RejectUnread() const;

    /// An exception's message, without the JSON library's serial number.
    static std::string Problem(const std::exception& error);

private:
    const Json& json_;
    std::set<std::string> read_;
};

}  // namespace host
