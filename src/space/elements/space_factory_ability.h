#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "entity/ability.h"
#include "entity/cso.h"

namespace diorama {

/// The root's ability that makes and destroys zones: root entities of a builder `T`, each known by
/// a space id.
///
///     const auto zone = factory->GetOrCreateSpace<PersonalZoneBuilder>(userId, isMe, {params});
///     zone->Active(true);
///     ...
///     factory->BackToDestory<PersonalZoneBuilder>(userId);
///
/// Those two make a zone for one visit. Apart from them, a pool keeps zones hidden until wanted.
class SpaceFactoryAbilityComponent final : public CSOAbilityComponent {
public:
    /// The number of parked zones at which TryUnloadSpace starts to drop some.
    static constexpr int PoolMaxSize = 3;

    struct SpaceData {
        Ref<CObject> spaceCObject;
        /// Unix milliseconds; the largest value for the user's own zone, so that it goes last.
        std::int64_t createTime = 0;
        const TypeInfo* type = nullptr;
        std::string spaceId;
    };

    // A zone for one visit

    /// Always a new zone, not yet active. An earlier one is forgotten, but not destroyed.
    template <class T>
    Ref<CObject> GetOrCreateSpace(const std::string& spaceId, bool /*isMe*/, const Args& args) {
        return spaceCObject_ = CreateSpaceCObjectNew<T>(spaceId, args);
    }

    /// Destroys the latest of those, whatever its id.
    template <class T>
    void BackToDestory(std::string_view /*spaceId*/) {
        if (const auto zone = std::exchange(spaceCObject_, nullptr)) zone->Destroy();
    }

    template <class T>
    Ref<CObject> GetCurrentLatestSpace() const {
        return spaceCObject_;
    }

    template <class T>
    static Ref<CObject> CreateSpaceCObjectNew(const std::string& spaceId, const Args& args) {
        return CSO::Create<T>(spaceId + "_" + TypeOf<T>().Name(), args);
    }

    // The pool

    template <class T>
    static SpaceData CreateSpaceCObject(const std::string& spaceId, bool isMe, const Args& args) {
        return {CreateSpaceCObjectNew<T>(spaceId, args), CreateTime(isMe), &TypeOf<T>(), spaceId};
    }

    template <class T>
    bool HasSpace(std::string_view spaceId) const {
        return GetSpaceFromPool<T>(spaceId) != nullptr;
    }

    /// It stays in the pool.
    template <class T>
    Ref<CObject> GetSpaceFromPool(std::string_view spaceId) const {
        const auto parked = Find(TypeOf<T>(), spaceId);
        return parked != pool_.end() ? parked->spaceCObject : nullptr;
    }

    /// Parks a new zone, which loads while it is hidden. Null if that one is parked already.
    template <class T>
    Ref<CObject> PreCreateSpace(const std::string& spaceId, bool isMe, const Args& args) {
        if (HasSpace<T>(spaceId)) return nullptr;
        return Preload(CreateSpaceCObject<T>(spaceId, isMe, args));
    }

    /// Takes a zone out of the pool, shows it, and has its builder refresh it with `args`.
    template <class T>
    std::optional<SpaceData> GetSpaceCObjectFromStack(std::string_view spaceId, bool isMe,
                                                      const Args& args) {
        auto space = TakeOut(TypeOf<T>(), spaceId, isMe);
        if (space) New<T>()->OnRefresh(space->spaceCObject, args);
        return space;
    }

    /// Hides and parks a zone, and with `deactivate` also stops it. Of two zones of one builder and
    /// id, the first stays parked.
    void BackSpace(const SpaceData& space, bool deactivate);

    /// Deactivates a parked zone.
    template <class T>
    void BackToPool(std::string_view spaceId) const {
        const auto zone = GetSpaceFromPool<T>(spaceId);
        if (zone && zone->Activated()) zone->Active(false);
    }

    /// Destroys a parked zone.
    template <class T>
    void Release(std::string_view spaceId) {
        Release(TypeOf<T>(), spaceId);
    }
    void Release(const TypeInfo& type, std::string_view spaceId);
    void ReleaseAll();

    /// Releases the oldest, until fewer than PoolMaxSize are left.
    void TryUnloadSpace();

    int GetPoolCount() const { return static_cast<int>(pool_.size()); }

private:
    using Pool = std::vector<SpaceData>;

    static std::int64_t CreateTime(bool isMe);
    Pool::const_iterator Find(const TypeInfo& type, std::string_view spaceId) const;
    Ref<CObject> Preload(const SpaceData& space);
    std::optional<SpaceData> TakeOut(const TypeInfo& type, std::string_view spaceId, bool isMe);

    Pool pool_;
    Ref<CObject> spaceCObject_;
};

}  // namespace diorama
