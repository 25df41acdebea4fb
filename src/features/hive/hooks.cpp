/*
 * Hands out the one HiveHooks table that `Global` keeps.
 */
#include "features/hive/hooks.h"

#include "base/global.h"

namespace diorama {

HiveHooks& HiveHooks::Get() {
    return Global<HiveHooks>::Get();
}

}  // namespace diorama
