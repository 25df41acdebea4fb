/*
 * Sorts a batch against the files on disk: stickers already rendered and stickers with unusable
 * names are answered to the host on the spot, and the rest go back to the caller for rendering.
 * Lookup relies on the naming scheme in GetStickerPath.
 */
#include "features/portraits/stickers/doll_sticker_cache_ability.h"

#include <filesystem>

#include "features/portraits/stickers/doll_sticker_const.h"
#include "features/portraits/stickers/doll_sticker_helper.h"
#include "features/portraits/stickers/doll_sticker_send_net_ability.h"
#include "kit/dirs.h"

namespace diorama {

Path DollStickerCacheAbility::GetTypeIdDir(int typeId) {
    return Dirs::DataDir(fmt::format("{}/{}", DollStickerConst::SaveFloder, typeId));
}

Path DollStickerCacheAbility::GetStickerPath(const Path& typeIdDir,
                                             const OneDollStickerModel& sticker) {
    // Photo id "p7" with updateAt 12 gives "p7_12.png". A changed updateAt gives another name, so
    // the older picture no longer matches.
    return typeIdDir / fmt::format("{}_{}.png", sticker.photoId, sticker.updateAt);
}

Ref<DollStickerRawDataModel> DollStickerCacheAbility::ReadCache(
    const std::optional<Path>& typeIdDir, const Ref<DollStickerRawDataModel>& model) {
    std::vector<Ref<OneDollStickerModel>> kept;
    for (const auto& sticker : model->list) {
        if (!sticker) continue;
        sticker->type_id = model->type_id;
        // This test must precede the path: an id such as "a/b" would point into another folder.
        if (!DollStickerHelper::IsPlainFileName(sticker->photoId)) {
            DollStickerSendNetAbility::SendDollStickerToNa(
                sticker->type_id, sticker->photoId, std::nullopt, 0, DollStickerConst::CodeFail);
            continue;
        }
        if (typeIdDir) {
            const Path path = GetStickerPath(*typeIdDir, *sticker);
            // With the error code a failed test does not throw; it counts as no file, and the
            // sticker is rendered.
            std::error_code error;
            if (std::filesystem::exists(path, error)) {
                DollStickerSendNetAbility::SendDollStickerToNa(sticker->type_id, sticker->photoId,
                                                               path.string(), 0,
                                                               DollStickerConst::CodeSuccess);
                continue;
            }
        }
        kept.push_back(sticker);
    }
    // On this return the batch's list is left unfiltered, so callers must go by the null result.
    if (kept.empty()) return nullptr;
    model->list = std::move(kept);
    return model;
}

}  // namespace diorama
