#pragma once

#include <string>

#include "entity/forward.h"

namespace diorama::SpaceHelper {

/// Whether that is the personal space of this device's user.
bool IsOwner(std::string_view spaceId);

/// Its avatar id, else its object id, else nothing.
std::string GetIdByCObject(const Ref<CObject>& obj);

}  // namespace diorama::SpaceHelper
