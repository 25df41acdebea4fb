#pragma once

#include "entity/forward.h"
#include "services/boot/task_load_home_resource.h"
#include "services/forward.h"

namespace diorama {

/// What the features add to the start, in the order in which it is asked for. A new feature gets a
/// line in one of these, and nothing else of the boot needs to know it.
namespace Composition {

/// Each is started as it is added; all become active afterwards.
void AddRootAbilities(CObject& root);

/// Before the host is first spoken to.
void InitManagers();
void RegisterModules(ModuleMgr& modules);

/// Once the packages are up.
HomeBackgrounds GetHomeBackgrounds();

/// Once the tables are loaded, and before a login is handled.
void ReadTables();

/// Once the first module's scene has loaded.
void WarmUp();

}  // namespace Composition
}  // namespace diorama
