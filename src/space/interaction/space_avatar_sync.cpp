/*
 * Turns furniture about to be removed into records that outlive it, each an export with a flag for
 * held props.
 */
#include "space/interaction/space_avatar_sync.h"

#include "entity/cobject.h"
#include "space/elements/cso_faster.h"
#include "space/elements/furniture_builder.h"
#include "space/elements/prop_conf_component.h"

namespace diorama {

std::vector<RemovedFurniture> RemovedFurniture::Capture(
    const std::vector<Ref<CObject>>& furnitures) {
    std::vector<RemovedFurniture> captured;
    captured.reserve(furnitures.size());
    for (const auto& furniture : furnitures) {
        // Null and dying entries are skipped, so the result can be shorter than the input.
        if (!furniture || furniture->Destroying()) continue;
        const auto conf = FastFurniture(furniture).PropConf();
        captured.push_back({FurnitureBuilder::Export(furniture, false), conf && conf->IsHold()});
    }
    return captured;
}

}  // namespace diorama
