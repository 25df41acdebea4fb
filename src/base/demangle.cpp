/*
 * Turns compiler type names into readable ones, falling back to the raw name if demangling fails.
 */
#include "base/demangle.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace base {

std::string Demangle(const std::type_info& type) {
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    return name ? name.get() : type.name();
}

std::string_view Unqualified(std::string_view name) {
    // Searching before the first '<' skips scopes inside template arguments:
    // "std::vector<base::Any>" gives "vector<base::Any>".
    const auto scope = name.substr(0, name.find('<')).rfind("::");
    return scope == std::string_view::npos ? name : name.substr(scope + 2);
}

}  // namespace base
