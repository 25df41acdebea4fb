#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/record.h"
#include "services/users/equipment_conf.h"

// The records of the private chat: the module's parameters, what the host's chat page sends
// through "InteractiveZoneService", and the kinds of action and of anchor point that the scene
// knows. JSON keys are the field names; a null or missing member keeps its default.

namespace diorama {

/// The kind of an action, and of the animation an avatar was last told to play.
enum class ChatResType {
    Emotional = 0,
    Pose = 1,
    Hurry = 2,
    Together = 3,
    Passive = 4,
    GroupChatHammer = 5,
    ErrorType = 6,
    NONE = 7,
};

/// Which event an avatar's action component heard last.
enum class MessageType { None = 0, Replay = 1, NotReplay = 2 };

/// The two sides of the chat scene: the friend stands on the left, the user on the right.
BOOST_DEFINE_ENUM_CLASS(PrivateTrapSide, Left, Right)

/// An anchor point's role: where an avatar is first put, and where it stands.
BOOST_DEFINE_ENUM_CLASS(PrivateTrapType, Init, Default, Interactive)

/// What the friend is doing in the host's input bar.
enum class ChatInputState { Free = 0, Type = 1, Voice = 2, Photo = 3, Image = 4 };

/// The walk-in at the start of a chat.
enum class ChatIMEnterAnimationState { NONE = 0, Start = 1, End = 2 };

/// The framings of the chat camera, as the host sends them in `cameraFovType`.
enum class ChatCameraType {
    Normal = 0,
    PopupKeyboard = 1,
    OpenInteractivePanel = 2,
    OpenMorePanel = 3,
    ViewChatRecords = 4,
};

/// The module's parameters. The module, its chat object and every avatar share one instance, so
/// "avatarHidden", which changes it in place, reaches the chat objects of later resumes too.
struct ChatIMModuleParams : Object {
    std::string previousPage;  ///< The host page the user came from.
    std::string opSessionId;
    int isShowAvatar = 0;  ///< 0 shows the avatars, 1 hides them.
    bool IsShowDefaultBg = false;

    FIELDS(previousPage, opSessionId, isShowAvatar, IsShowDefaultBg)
};

/// How the host wants the chat framed; only the type is read.
struct CameraParamInfo : Object {
    int cameraFovType = 0;  ///< A ChatCameraType.
    float chatAreaHeightMax = 0;
    float chatAreaHeightMin = 0;
    float keyboardHeight = 0;

    FIELDS(cameraFovType, chatAreaHeightMax, chatAreaHeightMin, keyboardHeight)
};

/// The payload of "ChangePrivateChatCameraFov".
struct CameraParamMsg {
    Ref<CameraParamInfo> cameraParam;

    FIELDS(cameraParam)
};

struct PrivateChatAccountInfo {
    std::string userId;  ///< The friend; every look-up of the friend uses it.
    int accountState = 0;

    FIELDS(userId, accountState)
};

/// The chat's background as the host's start record names it; not read.
struct ChatBackGroundMsg {
    std::string bgId;
    std::string bgPath;
    std::string bgOwnerId;

    FIELDS(bgId, bgPath, bgOwnerId)
};

/// The payload of "StartPrivateChat": who the friend is and how to frame the pair.
struct StartPrivateChatInfo : Object {
    std::string privateChatId;  ///< The friend's user id: their avatar is made for it.
    PrivateChatAccountInfo chatFriend;
    Ref<CameraParamInfo> cameraParam;
    ChatBackGroundMsg chatBackGround;

    FIELDS(privateChatId, chatFriend, cameraParam, (chatBackGround, "chatBackGround"))

    const std::string& FriendId() const { return chatFriend.userId; }
};

/// One stored action of the conversation, as "PlayPrivateChatEvent" hands them over.
struct ChatEventMsg {
    std::string senderUserId;
    std::string itemId;   ///< The message item that carried it.
    std::string assetId;  ///< The action's catalogue asset.
    std::string showName;
    std::string actionDesc;
    std::string thumbPath;
    std::string operateId;
    int count = 0;

    FIELDS(senderUserId, itemId, assetId, showName, actionDesc, thumbPath, operateId, count)
};

/// The payload of "PrivateChatBackgroundAction".
struct ChatBackgroundMsg {
    std::string bgId;

    FIELDS(bgId)
};

/// The payload of "ChatInputStateChange": "QX:TxtMsg", "QX:VcMsg", "QX:PhotoMsg", "QX:ImgMsg" or
/// "QX:End".
struct ChatInputStateChangeMsg {
    std::string actionType;

    FIELDS(actionType)
};

/// The friend's input state, as the chat keeps it.
struct ChatInputStateChangeInfo : Object {
    std::string userId;
    ChatInputState actionType = ChatInputState::Free;
};

/// "showOpenHeart": the share of the screen above the pair.
struct HearOffsetData {
    float offset = 0;

    FIELDS(offset)
};

/// One action for the chat scene to act out. It is also kept as JSON text on the device.
struct ChatEventInfo : Object {
    int Index = -1;
    std::string userId;   ///< Whose avatar acts.
    std::string eventId;  ///< The action's asset id, or the row id of a passive animation.
    std::string itemId;   ///< The message item that carried it.
    int actionType = static_cast<int>(ChatResType::NONE);  ///< A ChatResType.
    bool disposable = false;
    EquipmentInfo assetInfo;  ///< What to play; when its id is empty, the asset of `pId`.
    std::int64_t pId = 0;     ///< The animation's catalogue pid, for an empty asset id.
    bool defaultAnimation = false;
    float autoKillTime = 0;
    bool randomTime = false;
    int poseIndex = 0;
    bool isReplay = false;  ///< It replays an older message, which changes no remembered state.
    bool isMirror = false;

    FIELDS(Index, userId, eventId, itemId, actionType, disposable, assetInfo, pId, defaultAnimation,
           autoKillTime, randomTime, poseIndex, isReplay, isMirror)

    ChatResType ResType() const { return static_cast<ChatResType>(actionType); }
};

/// The input state that an "actionType" of the host names; anything unknown is Free.
ChatInputState CastActionType2InputState(std::string_view actionType);

}  // namespace diorama
