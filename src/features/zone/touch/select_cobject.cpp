/*
 * Turns a change of selection into what the user sees, then tells the zone. A null selection
 * closes the indicate panel and hides the room's placing view, while an element opens the panel
 * only if its type and the zone's state allow it. The SelectedCSOEntity event goes out in every
 * case, after the panel work, and carries null when the selection was cleared.
 */
#include "features/zone/touch/select_cobject.h"

#include "entity/cobject.h"
#include "features/zone/posing/indicate_panel.h"
#include "features/zone/touch/input_type.h"
#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "space/document/space_evt.h"
#include "space/grid/views/space_grid_view_ability.h"

namespace diorama {

PersonalZoneSelectCObject& PersonalZoneSelectCObject::Instance() {
    static PersonalZoneSelectCObject rule;
    return rule;
}

void PersonalZoneSelectCObject::SelectCObject(const Ref<CObject>& zoneCsoProxy,
                                              const Ref<CObject>& selectCObject) {
    const auto indicate = zoneCsoProxy->GetAbility<PersonalZoneIndicateUIAbility>();
    if (!selectCObject) {
        if (indicate) indicate->CloseIndicateUI();
        for (const auto& room : zoneCsoProxy->GetCollection<SpaceIdDataComponent>()->ObjectList()) {
            // Only the first room that is not destroyed is handled: the break ends the walk there
            // even if that room has no grid view.
            if (room->Destroyed()) continue;
            if (const auto view = room->GetAbility<SpaceGridViewAbility>()) view->HidePlace();
            break;
        }
    } else if (IsShowSelectUI(zoneCsoProxy, selectCObject)) {
        if (indicate) indicate->ShowPersonalZoneIndicateUI(selectCObject);
    }
    zoneCsoProxy->SendEvt(CSOSpaceEvt::SelectedCSOEntity, {selectCObject});
}

bool PersonalZoneSelectCObject::IsShowSelectUI(const Ref<CObject>& zoneCsoProxy,
                                               const Ref<CObject>& selectCObject) {
    const auto kind = selectCObject ? selectCObject->GetComp<SpaceCSOTypeComponent>() : nullptr;
    if (!kind) return false;
    switch (kind->CSOType()) {
        case CSOType::DIY: return false;
        case CSOType::Container: return ZoneStateOf(zoneCsoProxy) != ZoneToolState::Preview;
        default: return true;
    }
}

}  // namespace diorama
