/*
 * Keeps one look-at configuration in a global slot that `Init` fills or replaces; `Instance` only
 * peeks at it, giving null before that.
 */
#include "avatar/model/head_look_config.h"

#include "base/global.h"

namespace diorama {
namespace {

struct Registered {
    Ref<HeadLookConfig> instance;
};

}  // namespace

Ref<HeadLookConfig> HeadLookConfig::Instance() {
    const Registered* registered = Global<Registered>::Peek();
    return registered ? registered->instance : nullptr;
}

void HeadLookConfig::Init() {
    Global<Registered>::Get().instance = Ref(this);
}

REGISTER_TYPE(HeadLookConfig);

}  // namespace diorama
