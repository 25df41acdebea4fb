/*
 * Edits the sit and hold maps and the highlight flags, then raises the dirty signal through
 * ForceDirty, so a listener reads the finished state. Removing an entry that isn't there stays
 * silent, while ClearSitInfo and the highlight setters announce even when nothing differs.
 */
#include "space/elements/interact_component.h"

namespace diorama {

void InteractComponent::SetValue(std::optional<SpaceSitMap> sitBy,
                                 std::optional<SpaceHoldMap> holdBy) {
    Hold = std::move(holdBy).value_or(SpaceHoldMap());
    Sit = std::move(sitBy).value_or(SpaceSitMap());
    ForceDirty();
}

void InteractComponent::SetSit(std::string_view id, int posIndex, int animIndex) {
    if (id.empty()) return;
    // A second sit under the same id overwrites its seat and animation, so an id never has two
    // entries.
    Sit.insert_or_assign(id, {.PosIndex = posIndex, .AnimIndex = animIndex});
    ForceDirty();
}

std::optional<std::pair<std::string, SpaceSitModel>> InteractComponent::GetFirstSitInfo() const {
    if (Sit.empty()) return std::nullopt;
    // The pair is a copy, so later edits of the map leave it unchanged.
    return *Sit.begin();
}

void InteractComponent::SitRemove(std::string_view id) {
    if (Sit.erase(id)) ForceDirty();
}

void InteractComponent::ClearSitInfo() {
    Sit.clear();
    ForceDirty();
}

void InteractComponent::SetHold(std::string_view id, int animIndex) {
    Hold.insert_or_assign(id, {.AnimIndex = animIndex});
    ForceDirty();
}

void InteractComponent::HoldRemove(std::string_view id) {
    if (Hold.erase(id)) ForceDirty();
}

void FurnitureInteractComponent::SetShowOutLine(bool show, bool red) {
    ShowOutLine = show;
    isRed = red;
    ForceDirty();
}

void FurnitureInteractComponent::SetShowSitView(bool show) {
    ShowSitView = show;
    ForceDirty();
}

void FurnitureInteractComponent::SetShowSitIndex(int index) {
    ShowSitIndex = index;
    ForceDirty();
}

}  // namespace diorama
