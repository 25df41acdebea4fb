#pragma once

#include "entity/ability.h"

namespace diorama {

/// Told when a room's selection changes.
class ISelectCObject {
public:
    virtual void SelectCObject(const Ref<CObject>& spaceCObject,
                               const Ref<CObject>& selectCObject) = 0;

protected:
    ~ISelectCObject() = default;
};

/// On a room: the selected element, and the selected block, floor or wall, which is outlined in
/// green. A destroyed selection reads as none.
class SpaceSelectionAbility : public CSOAbilityComponent {
public:
    /// Clears, and announces, a selection that has been destroyed.
    Ref<CObject> SelectCSObject();
    void SetSelectCSObject(Ref<CObject> selected);
    /// The listener must outlive the room, or be replaced first.
    void SetSelectCObject(ISelectCObject* listener) { interfaceSelectCObject_ = listener; }
    void OnSetSelectCSO();

    Ref<CObject> SelectBlockCObject();
    void SetSelectBlockCObject(const Ref<CObject>& block);

private:
    ISelectCObject* interfaceSelectCObject_ = nullptr;
    Ref<CObject> curSelectCSObject_;
    Ref<CObject> curSelectBlockCObject_;
};

}  // namespace diorama
