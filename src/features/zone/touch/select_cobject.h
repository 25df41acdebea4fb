#pragma once

#include <vector>

#include "base/event.h"
#include "entity/ability.h"
#include "space/document/kind_markers.h"
#include "space/gestures/space_selection_ability.h"

namespace diorama {

/// The zone's selection rule: the indicate panel over what is selected, and the zone's notice of
/// each change.
class PersonalZoneSelectCObject final : public ISelectCObject {
public:
    void SelectCObject(const Ref<CObject>& zoneCsoProxy,
                       const Ref<CObject>& selectCObject) override;
    /// Whether the indicate panel serves that element.
    static bool IsShowSelectUI(const Ref<CObject>& zoneCsoProxy, const Ref<CObject>& selectCObject);

    /// The rule that every zone shares; it keeps no state.
    static PersonalZoneSelectCObject& Instance();
};

}  // namespace diorama
