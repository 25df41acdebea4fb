/*
 * Keeps track of zones so that a room once left can be shown again without being rebuilt. Two
 * maps, keyed by type and then by space id, split them into zones in use and zones parked in the
 * pool. RegisterCurrentSpace records a zone as in use, BackSpace moves it to the pool and TakeOut
 * hands a parked one back. TryUnloadSpace trims the pool, oldest first. Zones can also be
 * destroyed elsewhere, so lookups ignore dead records and DropDestroyed sweeps them out.
 */
#include "space/elements/space_factory_ability.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include "engine/scene/node.h"
#include "kit/timer_utility.h"
#include "space/document/element_components.h"

namespace diorama {

void SpaceFactoryAbilityComponent::RegisterCurrentSpace(const TypeInfo& type,
                                                        const SpaceData& space) {
    if (!Alive(space)) return;
    // An id that is already recorded keeps its record; try_emplace does not replace it.
    spaceCurrent_[&type].try_emplace(space.spaceId, space);
}

void SpaceFactoryAbilityComponent::BackToPool(const TypeInfo& type, std::string_view spaceId) {
    if (const SpaceData* inUse = Find(spaceCurrent_, type, spaceId)) {
        // The record is copied into the optional parameter, so BackSpace can erase it from the map
        // while still using the argument.
        BackSpace(type, spaceId, *inUse, true);
    } else if (const SpaceData* parked = Find(spaceDicPool_, type, spaceId)) {
        // A preloaded zone is parked while still activated; this is where it is switched off.
        if (parked->spaceCObject->Activated()) parked->spaceCObject->Active(false);
    }
}

void SpaceFactoryAbilityComponent::BackSpace(const TypeInfo& type, std::string_view spaceId,
                                             const std::optional<SpaceData>& space,
                                             bool isSetActive) {
    if (!space || !Alive(*space)) return;
    // Without this sweep, a dead record in the pool under the same id would make try_emplace keep
    // it and drop the living zone.
    DropDestroyed();
    const Ref<CObject> zone = space->spaceCObject;
    spaceDicPool_[&type].try_emplace(spaceId, *space);
    // A preloaded zone may never have been in use; the erase then finds nothing.
    if (SpaceMap* inUse = spaceCurrent_.Find(&type)) inUse->erase(spaceId);
    zone->Transform()->SetActive(false);
    if (isSetActive && zone->Activated()) zone->Active(false);
}

void SpaceFactoryAbilityComponent::BackDestroySpace(const TypeInfo& type, std::string_view spaceId,
                                                    const std::optional<SpaceData>& /*space*/,
                                                    bool /*isSetActive*/) {
    // Only a zone in use is destroyed; a parked one under the same id stays. The record leaves the
    // map before the destruction starts.
    if (const auto inUse = Take(spaceCurrent_, type, spaceId)) inUse->spaceCObject->Destroy();
}

void SpaceFactoryAbilityComponent::Release(const TypeInfo& type, std::string_view spaceId) {
    // The pool is searched first, and the zone in use is taken only when nothing is parked under
    // that id.
    auto space = Take(spaceDicPool_, type, spaceId);
    if (!space) space = Take(spaceCurrent_, type, spaceId);
    // Destroying what was destroyed elsewhere does nothing.
    if (space) space->spaceCObject->Destroy();
}

void SpaceFactoryAbilityComponent::ReleaseAll() {
    // Out of the maps first, for a zone's destruction may come back here.
    for (TypeMap maps : {std::exchange(spaceDicPool_, {}), std::exchange(spaceCurrent_, {})}) {
        for (const auto& [type, records] : maps) {
            for (const auto& [spaceId, space] : records) space.spaceCObject->Destroy();
        }
    }
}

void SpaceFactoryAbilityComponent::TryUnloadSpace() {
    DropDestroyed();
    const int count = GetPoolCount();
    if (count < PoolMaxSize) return;

    struct Parked {
        const TypeInfo* type;
        std::string spaceId;
        std::int64_t createTime;
        std::size_t order;
    };
    std::vector<Parked> parked;
    for (const auto& [type, records] : spaceDicPool_) {
        for (const auto& [spaceId, space] : records) {
            parked.push_back({type, spaceId, space.createTime, parked.size()});
        }
    }
    // Stable: of two zones of one age, the one parked first goes first.
    std::ranges::sort(parked, [](const Parked& a, const Parked& b) {
        return std::tie(a.createTime, a.order) < std::tie(b.createTime, b.order);
    });
    // Two zones stay in the pool: with five parked, the three oldest are released. The sweep above
    // makes the list as long as count, and PoolMaxSize must be at least 2 to keep this size from
    // going negative.
    parked.resize(count - 2);
    for (const Parked& oldest : parked) {
        // Destroying one zone may have changed the pool, so the record is looked up again. If it
        // were gone, Release would turn to the zones in use and destroy one of those.
        if (Find(spaceDicPool_, *oldest.type, oldest.spaceId))
            Release(*oldest.type, oldest.spaceId);
    }
}

int SpaceFactoryAbilityComponent::GetPoolCount() const {
    int count = 0;
    for (const auto& [type, records] : spaceDicPool_) {
        count += static_cast<int>(std::ranges::count_if(
            records, [](const auto& record) { return Alive(record.second); }));
    }
    return count;
}

std::int64_t SpaceFactoryAbilityComponent::CreateTime(bool isMe) {
    // The largest possible time sorts the user's own zone behind those with a real timestamp, so
    // it is the last to be unloaded.
    return isMe ? std::numeric_limits<std::int64_t>::max() : TimerUtility::GetTimeStamp();
}

bool SpaceFactoryAbilityComponent::Alive(const SpaceData& space) {
    return space.spaceCObject && !space.spaceCObject->Destroying();
}

auto SpaceFactoryAbilityComponent::Find(const TypeMap& maps, const TypeInfo& type,
                                        std::string_view spaceId) -> const SpaceData* {
    const SpaceMap* records = maps.Find(&type);
    const SpaceData* space = records ? records->Find(spaceId) : nullptr;
    // A dead record counts as not found but stays in the map. The pointer leads into the map and
    // is good only until that record is erased.
    return space && Alive(*space) ? space : nullptr;
}

auto SpaceFactoryAbilityComponent::Records(const TypeMap& maps, const TypeInfo& type)
    -> std::optional<std::vector<SpaceData>> {
    const SpaceMap* records = maps.Find(&type);
    // No value means that the type has no map at all; an empty list means that it has one without
    // living zones, as after DropDestroyed, which keeps emptied maps.
    if (!records) return std::nullopt;
    std::vector<SpaceData> live;
    for (const auto& [spaceId, space] : *records) {
        if (Alive(space)) live.push_back(space);
    }
    return live;
}

void SpaceFactoryAbilityComponent::DropDestroyed() {
    for (TypeMap* maps : {&spaceDicPool_, &spaceCurrent_}) {
        for (auto& [type, records] : *maps) {
            records.EraseIf([](const auto& record) { return !Alive(record.second); });
        }
    }
}

Ref<CObject> SpaceFactoryAbilityComponent::Preload(const SpaceData& space) {
    const Ref<CObject> zone = space.spaceCObject;
    zone->Active(true);
    if (const auto preLoad = zone->GetComp<SpacePreLoadComponent>()) preLoad->Value = true;
    // Passing false parks the zone with its transform off but still activated.
    BackSpace(*space.type, space.spaceId, space, false);
    return zone;
}

auto SpaceFactoryAbilityComponent::TakeOut(const TypeInfo& type, std::string_view spaceId)
    -> std::optional<SpaceData> {
    auto space = Take(spaceDicPool_, type, spaceId);
    // A dead record has been taken out of the pool by this point, even though the caller gets
    // nothing. A living zone is not entered as in use here.
    if (!space || !Alive(*space)) return std::nullopt;
    space->spaceCObject->Transform()->SetActive(true);
    return space;
}

auto SpaceFactoryAbilityComponent::Take(TypeMap& maps, const TypeInfo& type,
                                        std::string_view spaceId) -> std::optional<SpaceData> {
    SpaceMap* records = maps.Find(&type);
    const SpaceData* space = records ? records->Find(spaceId) : nullptr;
    if (!space) return std::nullopt;
    // The copy has to come before the erase, which invalidates the pointer. Dead records are
    // returned as well, so callers that need a living zone must test it.
    SpaceData taken = *space;
    records->erase(spaceId);
    return taken;
}

}  // namespace diorama
