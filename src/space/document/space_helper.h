#pragma once

#include <string>

#include "entity/forward.h"

namespace diorama::SpaceHelper {

/// Its avatar id, else its object id, else nothing.
std::string GetIdByCObject(const Ref<CObject>& obj);

}  // namespace diorama::SpaceHelper
