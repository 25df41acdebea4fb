#include "space/grid/views/block_select_box.h"

namespace diorama {

BlockSelectBox::BlockSelectBox(const Ref<engine::Node>& root, std::string path) {
    Load(std::move(path), root);
}

Task<> BlockSelectBox::Load(std::string path, Weak<engine::Node> root) {
    node_ = co_await EditTemplates::Instantiate(path, root);
    SetShowType(EnShowType::enBlack);
}

void BlockSelectBox::SetShowType(EnShowType enType) {
    using enum EnShowType;
    static constexpr std::pair<std::string_view, EnShowType> kVariants[] = {
        {"m_black", enBlack},    {"m_green", enGreen}, {"m_grey", enGrey},
        {"m_greyBlack", enGrey}, {"m_red", enRed},
    };
    if (!node_) return;
    showType_ = enType;
    for (const auto& [name, type] : kVariants) {
        if (const auto variant = node_->Find(name)) variant->SetActive(type == enType);
    }
}

void BlockSelectBox::SetPos(const Vector3& v3Pos) {
    if (node_) node_->SetLocalPosition(v3Pos);
}

void BlockSelectBox::SetVisible(bool isShow) {
    if (node_) node_->SetActive(isShow);
}

}  // namespace diorama
