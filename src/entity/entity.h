#pragma once

// All that a feature needs to define and create entities. See docs/entity.md.

#include "engine/scene/node.h"
#include "entity/ability.h"
#include "entity/builder.h"
#include "entity/cobject.h"
#include "entity/cso.h"
#include "entity/data_component.h"
#include "entity/dirty_component.h"
#include "entity/state.h"
#include "entity/uniq_key_component.h"
