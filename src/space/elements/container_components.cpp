/*
 * Keeps the feed list of a container or ornament, and the current request and track of its music
 * wall. Whole-list loads and single additions both mark the list as present before they hand the
 * change to the base class, so a listener told of it already finds HasList true.
 */
#include "space/elements/container_components.h"

#include <algorithm>

namespace diorama {

void FeedContentInfoComponent::SetValue(ContentList list) {
    hasList_ = true;
    CSOListDirtyComponent::SetValue(std::move(list));
}

void FeedContentInfoComponent::ContentAdded(const Ref<new_content_info>& info) {
    hasList_ = true;
    Add(info);
}

void FeedContentInfoComponent::ContentInsert(const Ref<new_content_info>& info, int index) {
    hasList_ = true;
    Insert(info, index);
}

void FeedContentInfoComponent::ContentDeleted(std::string_view contentId) {
    const auto& list = Value();
    const auto found = std::ranges::find_if(
        list, [&](const auto& info) { return info && info->content_id == contentId; });
    if (found != list.end()) Remove(*found);
}

bool FeedContentInfoComponent::IsExistContentId(std::string_view contentId) const {
    return std::ranges::any_of(Value(), [&](const auto& info) {
        return info && !info->content_id.empty() && info->content_id == contentId;
    });
}

Ref<new_content_info> FeedContentInfoComponent::GetLastContentInfo() const {
    return Value().empty() ? nullptr : Value().back();
}

// ForceDirty runs unconditionally, so asking for the same action twice announces it twice.
void ContainerActionComponent::SetActionDirty(ActionName action) {
    CurActionName = action;
    ForceDirty();
}

void ContainerActionComponent::SetMusicDirty(Ref<new_content_info> info) {
    CurContentInfo = std::move(info);
    CurActionName = ActionName::RefreshPlayingMusic;
    ForceDirty();
}

std::string ContainerActionComponent::GetCurPlayingMusic() const {
    // This check also covers a null CurContentInfo, so the lines below can dereference it.
    if (!CheckIsPlaying()) return {};
    if (!CurContentInfo->content_id.empty()) return CurContentInfo->content_id;
    return CurContentInfo->current_music ? CurContentInfo->current_music->content_id : "";
}

}  // namespace diorama
