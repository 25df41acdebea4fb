/*
 * Stores what the chat is told and then marks the component dirty, so that listeners find the new
 * value in place. Live and replayed events are kept apart: a replay never overwrites the live
 * event. SetBackGroundDefault and StopReplayData change data without announcing it.
 */
#include "features/chat/components.h"

#include "catalog/schema_tool.h"
#include "features/chat/avatars/avatar_components.h"

namespace diorama {

void ChatIMModuleDataComponet::SetAvatarState(int avatarState) {
    if (const auto& params = Value()) params->isShowAvatar = avatarState;
    SetBackGroundDefault();
    ForceDirty();
}

void ChatIMModuleDataComponet::SetBackGroundDefault() {
    if (const auto& params = Value()) params->IsShowDefaultBg = true;
}

void ChatIMStartInfoDataComponent::SetValue(Ref<StartPrivateChatInfo> info) {
    EditValue() = std::move(info);
    if (!isFirst) {
        isFirst = true;
        ForceDirty();
    }
}

const std::string& ChatIMStartInfoDataComponent::FriendId() const {
    static const std::string kNone;
    return Value() ? Value()->FriendId() : kNone;
}

void ChatIMAniOneDataComponent::SetData(Ref<ChatEventInfo> data) {
    // A null event also leaves the kept one in place, and the notice is still raised.
    if (data && !data->isReplay) newData_ = std::move(data);
    ForceDirty();
}

// The avatars' action components

void ChatImAvatarAniDataComponent::SetData(Ref<ChatEventInfo> event) {
    // The live event stays in newData_ during a replay; a null event takes the other branch and
    // clears it.
    if (event && event->isReplay) {
        replayData_ = std::move(event);
        MessageType = diorama::MessageType::Replay;
    } else {
        newData_ = std::move(event);
        MessageType = diorama::MessageType::NotReplay;
    }
    ForceDirtyNotice();
}

ChatResType ChatImAvatarAniDataComponent::GetResType() const {
    return newData_ ? newData_->ResType() : ChatResType::NONE;
}

std::optional<std::string> ChatImAvatarAniDataComponent::AssetIdOf(
    const Ref<ChatEventInfo>& event) {
    if (!event) return std::nullopt;
    // The event's own asset id wins; the schema is asked by pId only when that is empty.
    if (!event->assetInfo.assetId.empty()) return event->assetInfo.assetId;
    return SchemaTool::GetAssetId(event->pId);
}

void ChatImAvatarAniDataComponent::StopReplayData() {
    replayData_ = nullptr;
    MessageType = diorama::MessageType::NotReplay;
}

void ChatIMAvatarReplayDataComponent::SetValue(ChatResType resType, bool value) {
    ResType = resType;
    EditValue() = value;
    ForceDirtyNotice();
}

}  // namespace diorama
