/*
 * Hands out the shared HomeHooks object that Global holds.
 */
#include "features/home/hooks.h"

#include "base/global.h"

namespace diorama {

HomeHooks& HomeHooks::Get() {
    return Global<HomeHooks>::Get();
}

}  // namespace diorama
