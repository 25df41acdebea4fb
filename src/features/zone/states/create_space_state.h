#pragma once

#include <vector>

#include "entity/state.h"
#include "space/document/space_models.h"

namespace diorama {

/// Makes the rooms and the environment, and waits until every element has been created, the
/// rooms' avatars too. The rooms are not drawn until then, so that the loading card stands over
/// the background alone and the room shows whole at once, with the people in it, not as a bare
/// shell that fills piece by piece.
class PersonalZoneCreateSpaceState final : public CSOState {
public:
    std::vector<Ref<ZoneSpaceModel>> SpaceList;

private:
    void OnEnter(const Args& args) override;
    void OnUpdate() override;
    /// Whether every avatar of the rooms has shown, or given up; or they have had their time.
    bool AvatarsReady();
    void OnExit() override;
    void CreationFinished();
    /// Draws the zone's rooms or not, with everything in them.
    void ShowRooms(bool shown) const;

    Ref<CSOCollection> allObjs_;
    Ref<CSOCollection> avatars_;
    float avatarWait_ = 0;
};

}  // namespace diorama
