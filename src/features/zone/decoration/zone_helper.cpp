#include "features/zone/decoration/zone_helper.h"

#include "entity/entity.h"
#include "space/document/element_components.h"

namespace diorama {

OrderedMap<std::string, int> ZoneHelper::GetAllAssetIdAndNum(const Ref<CObject>& spaceCObject) {
    OrderedMap<std::string, int> counts;
    if (!spaceCObject) return counts;
    for (const auto& element : spaceCObject->GetCollection<AssetIdComponent>()->ObjectList()) {
        if (!element->Destroyed()) ++counts[element->GetComp<AssetIdComponent>()->AssetId()];
    }
    return counts;
}

}  // namespace diorama
