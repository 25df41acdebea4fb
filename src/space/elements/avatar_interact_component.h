#pragma once

#include "entity/cobject.h"
#include "space/elements/interact_component.h"

namespace diorama {

/// What an avatar sits on and holds.
class AvatarInteractComponent : public InteractComponent {};

/// A seated avatar is placed by its seat, and takes no room in the grid.
inline bool IsSeatedAvatar(const Ref<CObject>& element) {
    const auto interact = element->GetComp<AvatarInteractComponent>();
    return interact && !interact->Sit.empty();
}

}  // namespace diorama
