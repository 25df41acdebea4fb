#pragma once

#include <vector>

#include "base/connection.h"
#include "entity/ability.h"
#include "space/grid/views/wall_view.h"

namespace diorama {

/// Puts a block's node at its position under the room, and takes the outlines of its floor and
/// walls away when the block's outline colour returns to none. Removing it destroys the block's
/// floor and walls.
class BlockViewComponent final : public CSOViewComponent {
public:
    /// Puts the walls' outlines right again on the next frame.
    void Refresh();

private:
    void OnStart() override;
    void OnRemove() override;
    void OnActive(bool active) override;
    void OnUpdate() override;
    void OnShowView() override { Transform()->SetActive(true); }
    void OnHideView() override { Transform()->SetActive(false); }
    void OnDestroyView() override { RemoveOutlines(); }

    void RemoveOutlines() const;

    std::vector<Connection> subscriptions_;
    bool posDirty_ = false;
    bool outlineDirty_ = false;
};

/// A floor's view: the wall's, for the default floor's colour and the floor's outline.
class FloorViewComponent final : public WallViewComponent {
protected:
    bool TakesRoomColor(const std::string& assetId) const override;
    EmWallType OutlineType() const override { return EmWallType::NewFloor; }
};

}  // namespace diorama
