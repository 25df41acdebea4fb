#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "entity/ability.h"
#include "entity/cso.h"
#include "entity/pools/cso_pool.h"

namespace diorama {

/// The root's ability that makes and destroys zones: root entities of a builder `T`, each known by
/// a space id, and named "<space id>_<T's short name>".
///
///     const auto zone = factory->GetOrCreateSpace<PersonalZoneBuilder>(userId, isMe, {params});
///     zone->Active(true);
///     ...
///     factory->BackToDestory<PersonalZoneBuilder>(userId);
///
/// Those two make a zone for one visit. Apart from them, a pool keeps zones hidden until wanted:
///
///     factory->PreCreateSpace<PersonalZoneBuilder>(id, isMe, {params});  // Loads, hidden.
///     const auto space = factory->GetSpaceCObjectFromStack<PersonalZoneBuilder>(id, isMe, {});
///     factory->RegisterCurrentSpace<PersonalZoneBuilder>(*space);        // In use.
///     factory->BackToPool<PersonalZoneBuilder>(id);                      // Hidden and stopped.
///
/// Records are keyed by builder type and space id. A zone that was destroyed elsewhere counts as
/// gone: no operation hands it out, counts it or destroys it again.
class SpaceFactoryAbilityComponent final : public CSOAbilityComponent {
public:
    /// The number of parked zones at which TryUnloadSpace starts to drop some.
    static constexpr int PoolMaxSize = 3;

    struct SpaceData {
        Ref<CObject> spaceCObject;
        /// Unix milliseconds when made or last taken out; the largest value for the user's own
        /// zone, so that it is trimmed last.
        std::int64_t createTime = 0;
        const TypeInfo* type = nullptr;
        std::string spaceId;
    };

    // A zone for one visit

    /// Always a new zone, built but not active; the pool is not consulted. An earlier one is
    /// forgotten, not destroyed, so pair each call with BackToDestory.
    template <class T>
    Ref<CObject> GetOrCreateSpace(const std::string& spaceId, bool isMe, const Args& args) {
        return spaceCObject_ = CreateSpaceCObjectNew<T>(spaceId, isMe, args);
    }

    /// Destroys the latest of those, whatever its id, and forgets it.
    template <class T>
    void BackToDestory(std::string_view /*spaceId*/) {
        if (const auto zone = std::exchange(spaceCObject_, nullptr)) zone->Destroy();
    }

    /// The latest zone of GetOrCreateSpace, or null.
    template <class T>
    Ref<CObject> GetCurrentLatestSpace() const {
        return spaceCObject_;
    }

    /// A new root of `T`, built with `args`; `isMe` does not matter to it.
    template <class T>
    static Ref<CObject> CreateSpaceCObjectNew(const std::string& spaceId, bool /*isMe*/,
                                              const Args& args) {
        return CSO::Create<T>(spaceId + "_" + TypeOf<T>().Name(), args);
    }

    template <class T>
    static SpaceData CreateSpaceCObject(const std::string& spaceId, bool isMe, const Args& args) {
        return {CreateSpaceCObjectNew<T>(spaceId, isMe, args), CreateTime(isMe), &TypeOf<T>(),
                spaceId};
    }

    // The pool

    template <class T>
    bool HasSpace(std::string_view spaceId) const {
        return Find(spaceDicPool_, TypeOf<T>(), spaceId) != nullptr;
    }

    /// The parked zone, which stays in the pool; or null.
    template <class T>
    Ref<CObject> GetSpaceFromPool(std::string_view spaceId) const {
        const SpaceData* parked = Find(spaceDicPool_, TypeOf<T>(), spaceId);
        return parked ? parked->spaceCObject : nullptr;
    }

    /// Parks a new zone, active, which loads while it is hidden and knows it by its
    /// SpacePreLoadComponent. Null, and nothing made, if that one is parked already.
    template <class T>
    Ref<CObject> PreCreateSpace(const std::string& spaceId, bool isMe, const Args& args) {
        if (HasSpace<T>(spaceId)) return nullptr;
        return Preload(CreateSpaceCObject<T>(spaceId, isMe, args));
    }

    /// Takes a zone out of the pool, shows it, and has a builder of `T` refresh it with `args`.
    /// The record is not in use until the caller registers it.
    template <class T>
    std::optional<SpaceData> GetSpaceCObjectFromStack(std::string_view spaceId, bool isMe,
                                                      const Args& args) {
        auto space = TakeOut(TypeOf<T>(), spaceId);
        if (!space) return std::nullopt;
        CSOPool::Get<T>()->OnRefresh(space->spaceCObject, args);
        space->createTime = CreateTime(isMe);
        return space;
    }

    /// Enters a record in the in-use list of `T`, under its space id, for BackToPool,
    /// BackDestroySpace and Release to find. A record there already keeps its place.
    template <class T>
    void RegisterCurrentSpace(const SpaceData& space) {
        RegisterCurrentSpace(TypeOf<T>(), space);
    }
    void RegisterCurrentSpace(const TypeInfo& type, const SpaceData& space);

    /// The zone in use under that id goes back to the pool, hidden and deactivated; or else the
    /// parked one of that id is deactivated.
    template <class T>
    void BackToPool(std::string_view spaceId) {
        BackToPool(TypeOf<T>(), spaceId);
    }

    /// Parks `space` under `spaceId`, unless that id is parked already, takes the id out of use,
    /// and hides the zone; with `isSetActive` also deactivates it. A missing record does nothing.
    template <class T>
    void BackSpace(std::string_view spaceId, const std::optional<SpaceData>& space,
                   bool isSetActive) {
        BackSpace(TypeOf<T>(), spaceId, space, isSetActive);
    }
    void BackSpace(const TypeInfo& type, std::string_view spaceId,
                   const std::optional<SpaceData>& space, bool isSetActive);

    /// Destroys the zone in use under that id, and drops its record. The record and flag are
    /// there to match BackSpace, and do not matter.
    template <class T>
    void BackDestroySpace(std::string_view spaceId, const std::optional<SpaceData>& space = {},
                          bool isSetActive = false) {
        BackDestroySpace(TypeOf<T>(), spaceId, space, isSetActive);
    }
    void BackDestroySpace(const TypeInfo& type, std::string_view spaceId,
                          const std::optional<SpaceData>& space = {}, bool isSetActive = false);

    /// Destroys the zone of that id, parked or else in use, and drops its record.
    template <class T>
    void Release(std::string_view spaceId) {
        Release(TypeOf<T>(), spaceId);
    }
    void Release(const TypeInfo& type, std::string_view spaceId);

    /// Destroys every zone, parked and in use.
    void ReleaseAll();

    /// From PoolMaxSize parked zones on, destroys the oldest until two are left.
    void TryUnloadSpace();

    /// Parked zones of every builder type.
    int GetPoolCount() const;

    /// The records of `T` in use, or none if `T` never had one in use.
    template <class T>
    std::optional<std::vector<SpaceData>> GetCurrentSpaces() const {
        return Records(spaceCurrent_, TypeOf<T>());
    }

private:
    using SpaceMap = OrderedMap<std::string, SpaceData>;
    using TypeMap = OrderedMap<const TypeInfo*, SpaceMap>;

    static std::int64_t CreateTime(bool isMe);
    static bool Alive(const SpaceData& space);
    static const SpaceData* Find(const TypeMap& maps, const TypeInfo& type,
                                 std::string_view spaceId);
    static std::optional<std::vector<SpaceData>> Records(const TypeMap& maps, const TypeInfo& type);
    /// Forgets the records of zones that were destroyed elsewhere.
    void DropDestroyed();

    void BackToPool(const TypeInfo& type, std::string_view spaceId);
    Ref<CObject> Preload(const SpaceData& space);
    std::optional<SpaceData> TakeOut(const TypeInfo& type, std::string_view spaceId);
    /// Removes the record, alive or not, and gives it.
    static std::optional<SpaceData> Take(TypeMap& maps, const TypeInfo& type,
                                         std::string_view spaceId);

    TypeMap spaceDicPool_;       ///< Parked.
    TypeMap spaceCurrent_;       ///< Handed out from the pool, and registered in use.
    Ref<CObject> spaceCObject_;  ///< The latest of GetOrCreateSpace.
};

}  // namespace diorama
