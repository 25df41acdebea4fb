#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "host/peer/json.h"

namespace host {

/// The objects of the host's own classes that the library holds by handle through its native-call
/// interface: it makes an object with a class's parameterless constructor, takes a class, calls an
/// instance or static method by name, reads the current activity and disposes a handle. The host
/// knows two classes: "diorama.sample.Counter", which the tests call, and the activity's.
///
/// A missing class, method or handle, or wrong arguments, answer the call with an error, which the
/// library raises to its caller.
class NativeObjects {
public:
    /// The answer to one of its methods, or none when the method is not one of them.
    std::optional<Json> Answer(std::string_view method, const Json& arguments);

    /// Drops every handle, as when the library stops.
    void Clear() { objects_.clear(); }

    std::size_t LiveHandles() const { return objects_.size(); }

private:
    struct Object {
        std::string className;
        bool isClass = false;
        std::int64_t total = 0;  ///< The counter's state.
    };

    std::int64_t Add(Object object);
    Object& Find(const Json& handle);
    static Json Invoke(Object& target, const std::string& method, bool isStatic,
                       const Json& arguments);

    std::map<std::int64_t, Object> objects_;
    std::int64_t next_ = 1;
};

}  // namespace host
