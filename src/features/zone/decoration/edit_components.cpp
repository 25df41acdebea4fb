/*
 * Moves an index through the zone's undo snapshots and hands a waiting gift to the decoration
 * panel once.
 */
#include "features/zone/decoration/edit_components.h"

#include "base/error.h"

namespace diorama {

void PersonalZoneModelStackDataComponent::Push(Ref<ZoneDataModel> data) {
    // With three snapshots and index_ 0, the resize keeps one; the push then makes two and index_
    // becomes 1.
    if (index_ < Count() - 1) stack_.resize(static_cast<std::size_t>(index_) + 1);
    stack_.push_back(std::move(data));
    index_ = Count() - 1;
}

const Ref<ZoneDataModel>& PersonalZoneModelStackDataComponent::Back() {
    if (stack_.empty()) throw Error("The undo history is empty");
    index_ = std::clamp(index_ - 1, 0, Count() - 1);
    return stack_[static_cast<std::size_t>(index_)];
}

const Ref<ZoneDataModel>& PersonalZoneModelStackDataComponent::Forward() {
    if (stack_.empty()) throw Error("The undo history is empty");
    index_ = std::clamp(index_ + 1, 0, Count() - 1);
    return stack_[static_cast<std::size_t>(index_)];
}

EnterEditPanelParams PersonalZoneEditParamComponent::GetPanelParams() {
    EnterEditPanelParams params;
    if (TopGiftId.empty()) return params;
    params.defalutMenu = MenuType::MenuTypeSpaceMyDiyGift;
    // The exchange empties TopGiftId, so the next call returns default parameters.
    params.topCardId = std::exchange(TopGiftId, {});
    params.topCardType = "user_gift";
    return params;
}

}  // namespace diorama
