#pragma once

#include "entity/dirty_component.h"

namespace diorama {

/// Only wall containers have one.
struct ContainerSettingInfoComponent : CSODirtyComponent<> {};

}  // namespace diorama
