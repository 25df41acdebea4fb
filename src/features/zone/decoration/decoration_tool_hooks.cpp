/*
 * Returns the shared hook set that Global holds for DecorationToolHooks.
 */
#include "features/zone/decoration/decoration_tool_hooks.h"

#include "base/global.h"

namespace diorama {

DecorationToolHooks& DecorationToolHooks::Get() {
    return Global<DecorationToolHooks>::Get();
}

}  // namespace diorama
