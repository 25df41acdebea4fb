/*
 * Lays out and colours the two pools of ground boxes under one root node. ShowColdPutBlocks fixes
 * which box stands for which position, and the indices given to SetGreenBox and SetRedBox refer to
 * that order. SetVisible switches the root alone, leaving layout and colours as they are.
 */
#include "features/zone/decoration/block_view.h"

namespace diorama {

using EnShowType = BlockSelectBox::EnShowType;

PersonalZoneBlockView::PersonalZoneBlockView(const Ref<engine::Node>& parent)
    : m_pRoot_(engine::Node::Create("MultiRoomSelectBox", parent)) {}

void PersonalZoneBlockView::ShowColdPutBlocks(std::span<const Vector3> positions,
                                              std::span<const Vector3> unplacablePositions) {
    // An early return leaves the previous layout untouched, unplaceable boxes included.
    if (positions.empty() || !m_pRoot_) return;
    const auto lay = [this](std::vector<Ref<BlockSelectBox>>& boxes, std::span<const Vector3> at,
                            EnShowType type) {
        while (boxes.size() < at.size()) {
            boxes.push_back(New<BlockSelectBox>(m_pRoot_, std::string(m_s_resPath)));
        }
        // Runs over the whole pool, so leftovers are hidden: with 5 boxes from before and 3
        // positions now, boxes 3 and 4 disappear.
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const bool used = i < at.size();
            if (used) boxes[i]->SetPos(at[i]);
            boxes[i]->SetShowType(type);
            boxes[i]->SetVisible(used);
        }
    };
    lay(m_l_selectBox_, positions, EnShowType::enBlack);
    lay(m_l_unplacableBox_, unplacablePositions, EnShowType::enNone);
    shownSelect_ = positions.size();
    shownUnplacable_ = unplacablePositions.size();
}

void PersonalZoneBlockView::SetGreenBox(int index) {
    for (std::size_t i = 0; i < m_l_selectBox_.size(); ++i) {
        m_l_selectBox_[i]->SetShowType(int(i) == index ? EnShowType::enGreen : EnShowType::enBlack);
    }
}

void PersonalZoneBlockView::SetRedBox(int index) {
    for (std::size_t i = 0; i < m_l_unplacableBox_.size(); ++i) {
        m_l_unplacableBox_[i]->SetShowType(int(i) == index ? EnShowType::enRed
                                                           : EnShowType::enNone);
    }
}

void PersonalZoneBlockView::SetVisible(bool show) {
    if (m_pRoot_) m_pRoot_->SetActive(show);
}

void PersonalZoneBlockView::Destroy() {
    m_l_selectBox_.clear();
    m_l_unplacableBox_.clear();
    // The root is emptied before it is destroyed, so a second call does nothing and later layouts
    // return early.
    if (const auto root = std::exchange(m_pRoot_, nullptr)) root->Destroy();
}

}  // namespace diorama
