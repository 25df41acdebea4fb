#pragma once

#include <functional>
#include <string>
#include <vector>

#include "entity/ability.h"
#include "space/document/space_models.h"

namespace diorama {

/// Creates, fetches, updates and removes the avatars of a room. An avatar starts loading its actor
/// once its user's record is in place; one whose record does not come is complete without an
/// actor, so that the room does not wait for it. Operations named with `uid` take the avatar id,
/// "<space id>_<user id>"; records carry the user id.
class SpaceAvatarAbility : public CSOAbilityComponent {
public:
    /// Creates all avatars of a document, then fetches their records in one request.
    void LoadAvatars(const ModelList<SpaceAvatarModel>& avatarList);
    /// Creates one avatar at once, and calls `callBack` once its record has come.
    Ref<CObject> LoadAvatar(const Ref<SpaceAvatarModel>& userAvatarInfo,
                            std::function<void(const Ref<CObject>&)> callBack,
                            bool isEventColider) const;
    /// Builds the avatar under `parent` and places it: on the grid unless it sits or is an event
    /// collider, which only hears of what is placed over it.
    Ref<CObject> CreateAvatar(const Ref<SpaceAvatarModel>& avatarModel, const Ref<CObject>& parent,
                              bool isEventColider) const;
    void CreateAvatar(const std::string& userId,
                      std::function<void(const Ref<CObject>&)> callBack) const;
    /// Fetches the missing records, then starts every avatar that has one.
    void LoadAvatarIfNeeded();

    Ref<CObject> GetAvatar(std::string_view uid) const;
    /// Those whose sit map names the furniture.
    std::vector<Ref<CObject>> GetAvatarSitOnFurniture(const Ref<CObject>& furniture) const;
    /// Applies a record in place, and puts the avatar back on the grid.
    void UpdateAvatar(const Ref<SpaceAvatarModel>& avatarModel, const Ref<CObject>& avatar) const;
    void AvatarRemove(std::string_view uid) const;
    void AvatarRemoveAll() const;

    /// "opcp_spaceLoadCP4" with the space id.
    void TrackAvatarLoadStart(bool success, std::string_view error) const;

    /// The room's avatars, in the order they came.
    std::vector<Ref<CObject>> Avatars() const;

private:
    std::string SpaceId() const;
};

}  // namespace diorama
