#pragma once

#include <vector>

#include "entity/dirty_component.h"
#include "features/chat/records.h"

// The chat object's data: what the host has said, where the chat is in its start, and the pair's
// shared events. The avatars' own data is in avatars/avatar_components.h.

namespace diorama {

/// The module's parameters, shared with the module and the avatars (never copied).
class ChatIMModuleDataComponet final : public CSODirtyComponent<Ref<ChatIMModuleParams>> {
public:
    /// 1 hides the avatars. The parameters are changed in place, so the module keeps them for the
    /// chat objects of later resumes; nothing writes 0 back.
    void SetAvatarState(int avatarState);
    /// Does nothing without parameters.
    void SetBackGroundDefault();

    /// `isShowAvatar`, or 0 without parameters.
    int IsShowAvatar() const { return Value() ? Value()->isShowAvatar : 0; }
};

/// The host's start record. Only the first record is announced: it moves the chat out of its Init
/// state, and a later one replaces it silently.
class ChatIMStartInfoDataComponent final : public CSODirtyComponent<Ref<StartPrivateChatInfo>> {
public:
    void SetValue(Ref<StartPrivateChatInfo> info) override;

    bool isFirst = false;  ///< A record has come.

    /// The friend's user id, or empty before the start record.
    const std::string& FriendId() const;
};

struct ChatIMEnterAnimatonDataComponent final : CSODirtyComponent<ChatIMEnterAnimationState> {};

/// True once the chat has reached its Chat state.
struct ChatIMEnterChatDataComponent final : CSODirtyComponent<bool> {};

struct ChatIMInputDataComponent final : CSODirtyComponent<ChatInputState> {};

/// The friend's input state as the host last reported it: a new record each time, so a repeated
/// state is announced too.
struct ChatIMInputMsgInfoDataComponent final : CSODirtyComponent<Ref<ChatInputStateChangeInfo>> {};

/// The friend's online state and the conversation's stored actions.
class ChatIMOfflineDataComponent final : public CSODirtyComponent<> {
public:
    int OfflineSeconds = 300;  ///< Seconds without a status message after which they are away.
    bool FriendOnline = false;
    bool receiveOfflineMsg = false;  ///< The host has handed over the stored actions.
    std::vector<Ref<ChatEventInfo>> OfflineMsgList;  ///< In the host's order.
    Ref<ChatEventInfo> OfflineEventInfo;  ///< The stored action replayed when the chat opened.
    int offlineIdleIndex = 0;

    void SetFriendOnline(bool friendOnline) {
        FriendOnline = friendOnline;
        ForceDirty();
    }
    void SetReceiveOfflineMsg(bool receive) {
        receiveOfflineMsg = receive;
        ForceDirty();
    }
    void CustomForceDirty() { ForceDirty(); }
};

/// Whether the shared two-seat prop is up.
struct ChatIMDoubleDataComponent final : CSODataComponent<bool> {};

/// Raised to re-centre the camera and the background on the pair.
struct ChatIMCameraCenterDataComponent final : CSODirtyComponent<> {
    void Raise() { ForceDirty(); }
};

/// One event of the pair, which a replay never replaces.
class ChatIMAniOneDataComponent : public CSODirtyComponent<> {
public:
    const Ref<ChatEventInfo>& Data() const { return newData_; }

    /// Keeps a live event; a replay only raises the notice, on the next dirty pass.
    void SetData(Ref<ChatEventInfo> data);
    /// Announces now, so that the event is acted out again.
    void ReForceDirty() { ForceDirtyNotice(); }

private:
    Ref<ChatEventInfo> newData_;
};

struct ChatIMAniTogetherDataComponent final : ChatIMAniOneDataComponent {};
struct ChatIMAniHurryDataComponent final : ChatIMAniOneDataComponent {};

}  // namespace diorama
