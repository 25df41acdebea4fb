/*
 * Drives a marker node whose template loads asynchronously. Each setter records the wanted state
 * first and touches the node only if it exists; Apply replays the recorded state once the load
 * ends. So a caller may use the box straight after constructing it.
 */
#include "space/grid/views/block_select_box.h"

namespace diorama {

BlockSelectBox::BlockSelectBox(const Ref<engine::Node>& root, std::string path) {
    Load(std::move(path), root);
}

Task<> BlockSelectBox::Load(std::string path, Weak<engine::Node> root) {
    node_ = co_await EditTemplates::Instantiate(path, root);
    Apply();
}

void BlockSelectBox::SetShowType(EnShowType enType) {
    using enum EnShowType;
    // Grey owns two nodes, which switch together. enNone matches no row, so asking for it hides
    // all the variants.
    static constexpr std::pair<std::string_view, EnShowType> kVariants[] = {
        {"m_black", enBlack},    {"m_green", enGreen}, {"m_grey", enGrey},
        {"m_greyBlack", enGrey}, {"m_red", enRed},
    };
    showType_ = enType;
    const auto node = node_.Lock();
    if (!node) return;
    for (const auto& [name, type] : kVariants) {
        if (const auto variant = node->Find(name)) variant->SetActive(type == enType);
    }
}

void BlockSelectBox::SetPos(const Vector3& v3Pos) {
    position_ = v3Pos;
    if (const auto node = node_.Lock()) node->SetLocalPosition(v3Pos);
}

void BlockSelectBox::SetVisible(bool isShow) {
    visible_ = isShow;
    if (const auto node = node_.Lock()) node->SetActive(isShow);
}

void BlockSelectBox::Apply() {
    const auto node = node_.Lock();
    if (!node) return;
    node->SetLocalPosition(position_);
    node->SetActive(visible_);
    SetShowType(showType_);
}

}  // namespace diorama
