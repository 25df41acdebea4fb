#pragma once

#include "entity/cobject.h"
#include "space/elements/interact_component.h"

namespace diorama {

/// What an avatar sits on and holds, and whether it is outlined.
class AvatarInteractComponent : public InteractComponent {
public:
    bool ShowOutLine() const { return showOutLine_; }
    /// Announces a real change.
    void SetShowOutLine(bool show) {
        if (std::exchange(showOutLine_, show) != show) ForceDirty();
    }

private:
    bool showOutLine_ = false;
};

/// A seated avatar is placed by its seat, and takes no room in the grid.
inline bool IsSeatedAvatar(const Ref<CObject>& element) {
    const auto interact = element->GetComp<AvatarInteractComponent>();
    return interact && !interact->Sit.empty();
}

}  // namespace diorama
