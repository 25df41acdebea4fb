#pragma once

#include <optional>
#include <vector>

#include "base/connection.h"
#include "base/math.h"
#include "entity/ability.h"

namespace diorama {

class ClearStand;
class CSOCollection;

/// On a hive room: once every element of the room is created, and again whenever one comes or
/// changes, moves each standing member to where the camera shows them whole, as the own room
/// keeps its owner on free floor. A member stays where the room's document put them while their
/// box meets no piece's box (what the renderers show, not only the grid's footprints) and no piece
/// in front hides their face in the camera's one direction, Far and Near alike; otherwise they go
/// to the nearest free spot of the floor where both hold, and stay put when there is none.
///
/// Seated members, and one whose box is not a standing avatar's (the trial's first-sight walk),
/// are left alone. The move is the room's own: nothing is sent to the server.
class HiveSpaceAvatarStandView final : public CSOViewComponent {
private:
    void OnStart() override;
    void OnRemove() override;
    void OnUpdate() override;

    /// The camera's base rotation, from the zone's camera entity; none before it exists.
    std::optional<Quaternion> ViewRotation() const;
    void StandClear(const ClearStand& view);
    void StandClear(const ClearStand& view, const Ref<CObject>& avatar,
                    const std::vector<Bounds>& others);

    Ref<CSOCollection> elements_;
    Connection subscription_;
    bool pending_ = true;
};

}  // namespace diorama
