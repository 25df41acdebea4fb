#pragma once

#include <span>
#include <vector>

#include "base/math.h"
#include "engine/scene/node.h"
#include "space/grid/views/block_select_box.h"

namespace diorama {

/// The boxes on the ground of a block drag: one for each cell where the block may go (black, and
/// green under the finger) and one for each cell of the ring around them where it may not (unseen,
/// and red under the finger). Boxes are made as they are needed and kept for later drags.
class PersonalZoneBlockView final : public Object {
public:
    static constexpr char m_s_resPath[] =
        "Assets/LocalShare/ExportBundle/ab_effect/ab_effect_zone/default/prefab/RoomPosBox.prefab";

    /// Makes the root "MultiRoomSelectBox" under `parent`.
    explicit PersonalZoneBlockView(const Ref<engine::Node>& parent);

    /// Lays the boxes at those world positions, relative to the parent; nothing at all without a
    /// drop cell.
    void ShowColdPutBlocks(std::span<const Vector3> positions,
                           std::span<const Vector3> unplacablePositions);
    /// Drop box n green and the others black; -1 for none.
    void SetGreenBox(int index);
    /// Unplaceable box n red and the others unseen; -1 for none.
    void SetRedBox(int index);
    void SetVisible(bool show);
    void Destroy();

    std::span<const Ref<BlockSelectBox>> SelectBoxes() const { return m_l_selectBox_; }
    std::span<const Ref<BlockSelectBox>> UnplacableBoxes() const { return m_l_unplacableBox_; }
    const Ref<engine::Node>& Root() const { return m_pRoot_; }

private:
    std::vector<Ref<BlockSelectBox>> m_l_selectBox_;
    std::vector<Ref<BlockSelectBox>> m_l_unplacableBox_;
    std::size_t shownSelect_ = 0;  ///< How many of each list the last layout used.
    std::size_t shownUnplacable_ = 0;
    Ref<engine::Node> m_pRoot_;
};

}  // namespace diorama
