#pragma once

#include <optional>

#include "base/files.h"
#include "entity/ability.h"
#include "features/portraits/stickers/doll_sticker_records.h"

namespace diorama {

/// Answers the host at once for the stickers of a batch that are on disk already.
class DollStickerCacheAbility final : public CSOAbilityComponent {
public:
    /// The folder of a type's stickers.
    static Path GetTypeIdDir(int typeId);
    /// The file of one sticker in its type's folder: "<photoId>_<updateAt>.png".
    static Path GetStickerPath(const Path& typeIdDir, const OneDollStickerModel& sticker);

    /// Walks the batch in order, passing over none entries and stamping each with the batch's
    /// type. A sticker whose file is in `typeIdDir` is answered with code 0 and its path; one whose
    /// photo id is no plain file name, with code -1 and no path and no file test. Without a
    /// folder no file is tested. The batch keeps the stickers left to render, in order; none
    /// when no sticker is left.
    static Ref<DollStickerRawDataModel> ReadCache(const std::optional<Path>& typeIdDir,
                                                  const Ref<DollStickerRawDataModel>& model);
};

}  // namespace diorama
