#pragma once

#include <optional>
#include <string>

#include "entity/dirty_component.h"
#include "features/chat/records.h"

// What the chat logic tells one avatar to act out, and where the avatar is in its walk-in.

namespace diorama {

/// The base of an avatar's four action components: its latest live event, and the older message
/// it replays, if any. Every change is announced at once.
class ChatImAvatarAniDataComponent : public CSODirtyComponent<> {
public:
    diorama::MessageType MessageType = diorama::MessageType::None;  ///< Which came last.

    /// A replay is kept apart from the live event.
    void SetData(Ref<ChatEventInfo> event);

    /// The replay while there is one, else the live event.
    const Ref<ChatEventInfo>& Data() const { return replayData_ ? replayData_ : newData_; }
    const Ref<ChatEventInfo>& CurrentData() const { return newData_; }
    const Ref<ChatEventInfo>& ReplayData() const { return replayData_; }

    virtual ChatResType GetResType() const;

    /// The animation asset of Data(): its asset id, else that of its pid; none without an event.
    std::optional<std::string> GetDataAssetId() const { return AssetIdOf(Data()); }
    std::optional<std::string> GetRealDataAssetId() const { return AssetIdOf(newData_); }
    std::optional<std::string> GetReplayDataID() const { return AssetIdOf(replayData_); }

    /// Forgets the replay, silently.
    void StopReplayData();
    void ClearData() { newData_ = nullptr; }
    /// Announces now, so that the event is acted out again.
    void ReForceDirtyData() { ForceDirtyNotice(); }

private:
    static std::optional<std::string> AssetIdOf(const Ref<ChatEventInfo>& event);

    Ref<ChatEventInfo> replayData_;
    Ref<ChatEventInfo> newData_;
};

struct ChatIMAvatarEmotionDataComponent final : ChatImAvatarAniDataComponent {
    ChatResType GetResType() const override { return ChatResType::Emotional; }
};
struct ChatIMAvatarPosDataComponent final : ChatImAvatarAniDataComponent {
    ChatResType GetResType() const override { return ChatResType::Pose; }
};
struct ChatImAvatarTogetherDataComponet final : ChatImAvatarAniDataComponent {
    ChatResType GetResType() const override { return ChatResType::Together; }
};
struct ChatIMAvatarPassiveDataComponent final : ChatImAvatarAniDataComponent {
    ChatResType GetResType() const override { return ChatResType::Passive; }
};

struct ChatIMAvatarSideDataComponent final : CSODirtyComponent<PrivateTrapSide> {};

/// True once the walk-in has ended.
struct ChatIMAvatarMoveXDataComponent final : CSODirtyComponent<bool> {};

/// The kind of animation the avatar was last told to play, that animation's asset, and the message
/// item and sender of a live message, whose loading indicator the host is to end.
struct ChatIMAvatarAniStateDataComponent final : CSODataComponent<ChatResType> {
    std::string AssetId;
    std::string ItemId;
    std::string userId;
};

/// The kind (Pose or Together) of the pair's latest live pose.
struct ChatIMAvatarActiveResType final : CSODataComponent<ChatResType> {};

/// True while a replayed message is acted out.
class ChatIMAvatarReplayDataComponent final : public CSODirtyComponent<bool> {
public:
    ChatResType ResType = ChatResType::NONE;

    using CSODirtyComponent::SetValue;
    /// Announces now.
    void SetValue(ChatResType resType, bool value);
};

/// Whether the avatar is shown.
struct ChatIMAvatarVisibleDataComponent final : CSODirtyComponent<bool> {};

}  // namespace diorama
