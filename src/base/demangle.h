#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

namespace base {

/// The type's name as the source spells it: "engine::Node".
std::string Demangle(const std::type_info& type);

/// The name without its namespaces and enclosing classes: "Node".
std::string_view Unqualified(std::string_view name);

}  // namespace base
