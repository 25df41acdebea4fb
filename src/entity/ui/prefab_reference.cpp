/*
 * Reports an empty class name in the template as no name.
 */
#include "entity/ui/prefab_reference.h"

namespace diorama {

REGISTER_TYPE(PrefabReference);

std::optional<std::string> PrefabReference::GetRefClassName() const {
    return refClassName_.empty() ? std::nullopt : std::optional(refClassName_);
}

}  // namespace diorama
