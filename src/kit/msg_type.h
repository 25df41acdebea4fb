#pragma once

#include <cstdint>
#include <limits>

namespace diorama {

/// Ids of the event bus that the timelines use. They lie at the two ends of the range, apart from
/// the application's ids and from the space event ids, which count from 1.
struct SharedMsgType {
    enum : std::int32_t {
        TimelineDurationEventMsg = std::numeric_limits<std::int32_t>::min(),
        TimelineSignalMsg,  ///< OrmelySignalType, and the node of the signal's receiver.
        /// The bound node, and a TimelineEventAction.
        AvatarTimelineEvent = std::numeric_limits<std::int32_t>::max() - 1,
    };
};

/// The application's ids of the event bus, each with its payload if it has one. The values are
/// never stored or sent.
struct MsgType {
    enum : std::int32_t {
        HomeMatchSucceeded = SharedMsgType::TimelineSignalMsg + 1,  ///< HomeMatchingResultMsg
        HomeMatchTimeout,
        ChangeRoomCameraStateDecoration,
        BackGesture,  ///< On ReturnMessenger<bool>: whether the back action was consumed.
        UIColorSaveCube,
        UIColorCancelSaveCube,
        UICollectColor,  ///< Color32
        UpdateUICollectColor,
        UIColorDelete,  ///< A pair of ints: the kind of deletion and the colour's index.
        UIHistoryColorDelete,
        UICollectColorDelete,
        BuyNewSpace,
        SpacePurchaseStateRefresh,
        OnHalfScreenPageChange,
        SceneChange,  ///< std::string: the scene's name, or "HideAll".
        ApplicationFocusChanged,
        DC_AddFriend,                 ///< asset_user_info
        DC_DeleteFriend,              ///< asset_user_info
        DC_UpdateFriend,              ///< asset_user_info
        DC_SquareContentAdd,          ///< new_content_info
        DC_SquareContentDelete,       ///< new_content_info
        DC_SpaceContentAdd,           ///< new_content_info
        DC_SpaceContentDelete,        ///< new_content_info
        DC_SpaceContainerContentAdd,  ///< new_content_info
        DC_SpaceContainerContentDelete,
        DC_Login_Clod_Start,
        OnMembershipSubscribeChange,
        ShoppingSuccess,  ///< A list of texts.
        PavraCoinRechargeSuccess,
        CommentLikeCntChange,  ///< ModifyLikeAndComentCntData, or none when the music changed.
        BubbleReadStatus,      ///< A list of texts.
        UpdateFriend,          ///< AvatarInfo
        LookAtAvatar,          ///< int: 1 for the head, 0 for the body.
        FullScreen,            ///< std::string: the host's parameters, as JSON.
        FullScreenToBefore,    ///< std::string: the host's parameters, as JSON.
        UserLogOutEvent,
        UserLogInEvent,
        EngineInitDataFinishEvent,
        FriendFurnishFinishEvent,
        AssetUnloadEvent,        ///< float: seconds until unused assets are unloaded.
        InnerSceneLoadComplete,  ///< IModuleCommand

        // Space events that the data center sends; CSOSpaceEvt has them under the same ids.
        UpdateMusicFromDataCenter,  ///< UpdateFriendContent: deleted from a space.
        UpdateContainerContentMsg,  ///< UpdateFriendContent: added to a container.
    };
};

}  // namespace diorama
