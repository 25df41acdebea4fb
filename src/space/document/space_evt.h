#pragma once

#include "kit/event_id_genrator.h"
#include "kit/msg_type.h"

namespace diorama {

/// The ids of the space events, each with its arguments. Unless noted they are sent to the zone's
/// entity. The values are never stored or sent.
struct CSOSpaceEvt {
    enum : int {
        blocksLoaded = 1,   ///< To a room, once its blocks exist.
        CameraChangeSize,   ///< To a camera: its size status.
        SelectedCSOEntity,  ///< The entity.
        selectFurniture,    ///< The furniture.
        EnterSpaceClearMode,
        ExitSpaceClearMode,
        EnterPreviewState,
        PostFinish,
        ContainerPostFinished,
        editSpaceOperationVisible,  ///< Show (bool) and, optionally, show the edit button (bool).
        selectSpaceBlock,           ///< The block.
        selectHardFurniture,
        SpaceEditPanel_ResetSpace,
        ChangeSpaceBgm,
        StopSpaceBgm,
        AddLightFinish,      ///< To a light, once its model has loaded.
        ChangeSpaceLight,    ///< To a light: an asset id, empty for none.
        ChangeSpaceClimate,  ///< To the climate.
        furnitureEdit,
        BlockTotalNum,
        blockAddDone,
        blockRemoveDone,
        AvatarChatBubbleContent,
        SpaceBubbleContent,
        moveSpaceAvatar,     ///< False as a drag starts, true as it ends.
        moveSpaceFurniture,  ///< False as a drag starts, true as it ends.
        GroupChatRedDotPrompt,
        setSelectArrowColor,  ///< True.
        IMSyncSpaceMsg,       ///< To a room.
        GotoEditorPanelTab,
        PhotoContainerPostFinished,
        InteractContainerSettingMsg,
        SetDoubleMatchCameraHeightMsg,
        SpaceTimeLineSelect,
        SpaceTimeLineMove,
        SpaceTimeLineDispear,
        UpdateMusicList,
        HideGiftKeyboard,  ///< The text typed so far.
        OnlineListDisplay,
        OnlineListDisappear,
        IntimacyLevelUp,
        EditTipVisible,         ///< Visible (bool).
        ModuleVisible,          ///< Broadcast.
        PersonalZoneOnVisible,  ///< Broadcast.
        ChangeOnlineUser,

        // The data center broadcasts these.
        UpdateMusicFromDataCenter = MsgType::UpdateMusicFromDataCenter,
        UpdateContainerContentMsg = MsgType::UpdateContainerContentMsg,
    };

    /// A further id at each call.
    static int evtIndex() { return ChangeOnlineUser + EventIdGenrator::NextId(); }
};

}  // namespace diorama
