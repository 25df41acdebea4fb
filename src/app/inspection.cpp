#include "app/inspection.h"

#include "base/type_info.h"

namespace diorama {

Json InspectObjects() {
    return LiveObjects();
}

Json InspectWidgets() {
    return Json::array();
}

}  // namespace diorama
