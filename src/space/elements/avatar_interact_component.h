#pragma once

#include "entity/cobject.h"
#include "space/elements/interact_component.h"

namespace diorama {

/// What an avatar sits on and holds, keyed by the furniture's object id, and the entities of the
/// props in its hands. Its first sit entry is the seat that it occupies.
class AvatarInteractComponent : public InteractComponent {
public:
    bool IsOnMoveState = false;  ///< Read by the zone's indicator panel; nothing here sets it.
    OrderedMap<std::string, Ref<CObject>> holdFurniture;

    bool ShowOutLine() const { return showOutLine_; }
    void SetShowOutLineValue(bool show) { showOutLine_ = show; }
    /// Announces only a change.
    void SetShowOutLine(bool show) {
        if (show == showOutLine_) return;
        showOutLine_ = show;
        ForceDirty();
    }

    void SetHoldObj(std::string_view objId, Ref<CObject> obj) {
        holdFurniture.insert_or_assign(objId, std::move(obj));
        ForceDirty();
    }
    /// Announces a change even when there was no such prop.
    void RemoveHoldObj(std::string_view objId) {
        holdFurniture.erase(objId);
        ForceDirty();
    }
    void ClearHoldObj() {
        holdFurniture.clear();
        ForceDirty();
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
