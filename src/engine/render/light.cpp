/*
 * Lists a light for Lighting to find, from OnEnable until OnDisable.
 */
#include "engine/render/light.h"

#include "engine/render/active_list.h"

namespace engine {

REGISTER_TYPE(Light);

void Light::OnEnable() {
    ActiveList<Light>::Add(*this);
}

void Light::OnDisable() {
    ActiveList<Light>::Remove(*this);
}

}  // namespace engine
