#pragma once

#include <cstddef>
#include <string_view>

namespace diorama {

/// The names and codes of the doll stickers.
struct DollStickerConst {
    static constexpr std::string_view SceneDollSticker = "SnapShotDollStickerScene";
    static constexpr std::string_view ServiceName = "DollStickerService";
    static constexpr std::string_view RawData = "RawData";
    static constexpr std::string_view FinishScreenshot = "FinishScreenshot";
    /// The head picture's action: named, and served by nobody.
    static constexpr std::string_view AvatarHead = "AvatarHead";
    static constexpr std::string_view PuppetShowService = "PuppetShowService";
    static constexpr std::string_view PuppetDataCallBack = "puppetDataCallBack";
    static constexpr std::string_view PageName = "StatusShotScene";
    static constexpr int CodeSuccess = 0;
    static constexpr int CodeFail = -1;
    static constexpr std::string_view SaveFloder = "ScreenshotDollSticker";
    static constexpr std::string_view StatusCacheKey = "DollStickerStatusCache";
    static constexpr std::string_view ExcelDataCacheKey = "DollStickerExcelCache";
    /// The most stickers that one batch may ask for, a page of the host's sticker panel many times
    /// over; a longer batch is refused whole.
    static constexpr std::size_t MaxBatchStickers = 100;
    /// The layer that the sticker scene's camera sees.
    static constexpr std::string_view SnapshotRoomLayer = "SnapshotRoomScene";
};

}  // namespace diorama
