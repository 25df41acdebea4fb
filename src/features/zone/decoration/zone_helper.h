#pragma once

#include <string>

#include "base/ordered_map.h"
#include "entity/cobject.h"

namespace diorama {

/// Small questions about a zone's objects.
struct ZoneHelper {
    /// Each asset id below the object, with how many descendants carry it, in the order met.
    static OrderedMap<std::string, int> GetAllAssetIdAndNum(const Ref<CObject>& spaceCObject);
};

}  // namespace diorama
