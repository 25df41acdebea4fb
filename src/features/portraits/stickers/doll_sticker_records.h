#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/record.h"

// A batch of doll stickers as the host sends it, one sticker, and the pose row that frames it.

namespace diorama {

/// How one sticker is framed: a row of the batch's pose table.
struct DollStickerJsonModel final : Object {
    int ConfigId = 0;
    std::optional<std::string> AnimationName;  ///< Never filled.
    float CameraRotationX = 0;                 ///< Degrees of tilt.
    float CameraPositionX = 0;                 ///< World units.
    float CameraPositionY = 0;
    float CameraPositionZ = 0;
    float CameraSize = 0;       ///< Half the height that the camera sees.
    float AvatarRotationY = 0;  ///< Degrees about the vertical.
    int Width = 0;              ///< Pixels of the render.
    int Height = 0;
    std::string SlotId;
};

/// One sticker. The host's keys are read; the last three members are ours, and a "LocalImagePath"
/// that the host sends is never read.
struct OneDollStickerModel final : Object {
    std::int64_t updateAt = 0;  ///< Part of the file name.
    int configId = 0;           ///< The pose row.
    int type_id = 0;            ///< The batch's, copied in before use.
    std::string photoId;        ///< The host's id; part of the file name.
    std::string assetId;        ///< The timeline asset played on the avatar.
    std::string timelineName;
    std::string timelineInitializeTime;  ///< Seconds, as text, of the moment posed.

    FIELDS(updateAt, configId, type_id, photoId, assetId, timelineName, timelineInitializeTime)

    std::optional<std::string> LocalImagePath;  ///< The written picture; none after a failure.
    int RawDataVersion = 0;                     ///< The batch's stamp when it was taken.
    Ref<DollStickerJsonModel> ExcelRowData;     ///< None without a row.
};

/// A batch: stickers of one type, rendered in order.
struct DollStickerRawDataModel final : Object {
    std::vector<Ref<OneDollStickerModel>> list;
    int type_id = 0;         ///< Names the batch's folder; nothing renders unless it is above 0.
    std::string appExtInfo;  ///< The pose table's name.

    FIELDS(list, type_id, appExtInfo)

    int RawDataVersion = 0;  ///< The renderer's batch counter; never read from the host.
};

/// The step of a sticker renderer.
enum class DollStickerState {
    Init = 0,
    StartLoadScene = 1,
    EndLoadScene = 2,
    CreateAvatarState = 3,
    CreateAvatarEndState = 4,
    TabStartSnapState = 5,
    OneStartSnapState = 6,
    OneEndSnapState = 7,
    TabStopSnapState = 8,
};
BOOST_DESCRIBE_ENUM(DollStickerState, Init, StartLoadScene, EndLoadScene, CreateAvatarState,
                    CreateAvatarEndState, TabStartSnapState, OneStartSnapState, OneEndSnapState,
                    TabStopSnapState)

}  // namespace diorama
