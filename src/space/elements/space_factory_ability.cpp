#include "space/elements/space_factory_ability.h"

#include <algorithm>
#include <limits>

#include "engine/scene/node.h"
#include "kit/timer_utility.h"
#include "space/document/element_components.h"

namespace diorama {

void SpaceFactoryAbilityComponent::BackSpace(const SpaceData& space, bool deactivate) {
    const Ref<CObject> zone = space.spaceCObject;
    if (!zone) return;
    if (Find(*space.type, space.spaceId) == pool_.end()) pool_.push_back(space);
    zone->Transform()->SetActive(false);
    if (deactivate && zone->Activated()) zone->Active(false);
}

void SpaceFactoryAbilityComponent::Release(const TypeInfo& type, std::string_view spaceId) {
    const auto parked = Find(type, spaceId);
    if (parked == pool_.end()) return;
    const Ref<CObject> zone = parked->spaceCObject;
    pool_.erase(parked);
    zone->Destroy();
}

void SpaceFactoryAbilityComponent::ReleaseAll() {
    for (const SpaceData& space : std::exchange(pool_, {})) space.spaceCObject->Destroy();
}

void SpaceFactoryAbilityComponent::TryUnloadSpace() {
    while (GetPoolCount() >= PoolMaxSize) {
        const SpaceData oldest = std::ranges::min(pool_, {}, &SpaceData::createTime);
        Release(*oldest.type, oldest.spaceId);
    }
}

std::int64_t SpaceFactoryAbilityComponent::CreateTime(bool isMe) {
    return isMe ? std::numeric_limits<std::int64_t>::max() : TimerUtility::GetTimeStamp();
}

auto SpaceFactoryAbilityComponent::Find(const TypeInfo& type, std::string_view spaceId) const
    -> Pool::const_iterator {
    return std::ranges::find_if(pool_, [&](const SpaceData& space) {
        return space.type == &type && space.spaceId == spaceId;
    });
}

Ref<CObject> SpaceFactoryAbilityComponent::Preload(const SpaceData& space) {
    const Ref<CObject>& zone = space.spaceCObject;
    zone->Active(true);
    if (const auto preLoad = zone->GetComp<SpacePreLoadComponent>()) preLoad->Value = true;
    BackSpace(space, false);
    return zone;
}

auto SpaceFactoryAbilityComponent::TakeOut(const TypeInfo& type, std::string_view spaceId,
                                           bool isMe) -> std::optional<SpaceData> {
    const auto parked = Find(type, spaceId);
    if (parked == pool_.end()) return std::nullopt;
    SpaceData space = *parked;
    pool_.erase(parked);
    space.spaceCObject->Transform()->SetActive(true);
    space.createTime = CreateTime(isMe);
    return space;
}

}  // namespace diorama
