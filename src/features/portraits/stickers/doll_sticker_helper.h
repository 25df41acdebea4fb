#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "base/files.h"
#include "features/portraits/stickers/doll_sticker_records.h"

namespace diorama {

/// The doll stickers' pose rows, their stored keys, and the deletion of every sticker on disk.
class DollStickerHelper {
public:
    enum class NotifyType { Get = 0, Set = 1, Delete = 2 };

    /// The pose row of `configId` in the table that `appExtInfo` names exactly; none for another
    /// name or a missing row.
    static Ref<DollStickerJsonModel> ParseExcelData(std::string_view appExtInfo, int configId);

    /// Loads (once, while it has entries), stores or, with `Delete`, forgets the stickers: the
    /// folder, the map and both stored keys. A failure is dropped.
    static void NotifyAllExcelData(NotifyType type);

    /// Moves the stickers' folder aside at once, so that nothing reads or writes there, and
    /// deletes it on a worker; then forgets the map and the stored keys.
    static void DeleteStickerRootFolder();

    /// "DollStickerExcelCache_" and the signed-in user's id.
    static std::string GetExcelCacheKey();
    /// The stickers' folder in the cache folder.
    static Path GetRootSaveDir();

    /// Whether a photo id can stand as a file name: not empty, ".", "..", and with no separator
    /// or NUL.
    static bool IsPlainFileName(std::string_view name);

    /// The map of table texts: loaded, stored and cleared, and filled by nothing.
    using ExcelDataMap = std::map<std::string, std::string>;
    static const std::optional<ExcelDataMap>& ExcelData() { return excelDataDictionary_; }

private:
    static std::optional<ExcelDataMap> excelDataDictionary_;
};

}  // namespace diorama
