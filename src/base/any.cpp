/*
 * Builds the error for a failed read, naming a held object by its runtime type, since the std::any
 * itself would just say Ref<Object>.
 */
#include "base/any.h"

#include "base/demangle.h"

namespace base {

void Any::ThrowNotA(const std::type_info& wanted) const {
    const auto* object = std::any_cast<Ref<Object>>(&value_);
    const std::string held = IsNull() ? "null"
                             : object ? (*object)->Type().FullName()
                                      : Demangle(value_.type());
    throw InvalidCastError("{} is not a {}", held, Demangle(wanted));
}

}  // namespace base
