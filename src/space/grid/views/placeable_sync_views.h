#pragma once

#include "entity/ability.h"

namespace diorama {

/// Moves the nodes of the elements below its entity whenever their placements change.
class PlaceableSyncView : public CSOViewComponent {
public:
    virtual void SyncPos(const Ref<CObject>& element) const = 0;

protected:
    void Follow(const Ref<CSOCollection>& elements);

private:
    void OnRemove() override { subscriptions_.clear(); }

    std::vector<Connection> subscriptions_;
};

/// On a room. Seated avatars and held props are left to their seats and holders.
class SpacePlaceableObjSyncView final : public PlaceableSyncView {
public:
    void SyncPos(const Ref<CObject>& element) const override;

    /// Whether the element's model hangs under the avatar that holds it.
    static bool CheckIsUnderAvatar(const Ref<CObject>& element);

private:
    void OnStart() override;
};

/// On a zone, for the elements of the world grid.
class WorldPlaceableObjSyncView final : public PlaceableSyncView {
public:
    void SyncPos(const Ref<CObject>& element) const override;

private:
    void OnStart() override;
};

}  // namespace diorama
