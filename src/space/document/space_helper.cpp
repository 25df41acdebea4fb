/*
 * Checks a space id against this device's user, and looks up the id that an entity carries.
 */
#include "space/document/space_helper.h"

#include "entity/cobject.h"
#include "services/data/data_center.h"
#include "space/document/element_components.h"

namespace diorama::SpaceHelper {

bool IsOwner(std::string_view spaceId) {
    return DataCenter::Instance()->IsMe(spaceId);
}

std::string GetIdByCObject(const Ref<CObject>& obj) {
    // An entity with both components gives its avatar id.
    if (const auto avatar = obj->GetComp<AvatarUserIdComponent>()) return avatar->UserId();
    if (const auto object = obj->GetComp<ObjectIdComponent>()) return object->ObjId();
    return {};
}

}  // namespace diorama::SpaceHelper
