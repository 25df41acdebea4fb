#pragma once

#include <vector>

#include "entity/state.h"
#include "space/document/space_models.h"

namespace diorama {

/// Makes the rooms and the environment, and waits until every element has been created. The
/// rooms are not drawn until then, so that the loading card stands over the background alone and
/// the room shows whole at once, not as a bare shell that fills piece by piece.
class PersonalZoneCreateSpaceState final : public CSOState {
public:
    std::vector<Ref<ZoneSpaceModel>> SpaceList;

private:
    void OnEnter(const Args& args) override;
    void OnUpdate() override;
    void OnExit() override;
    void CreationFinished();
    /// Draws the zone's rooms or not, with everything in them.
    void ShowRooms(bool shown) const;

    Ref<CSOCollection> allObjs_;
};

}  // namespace diorama
