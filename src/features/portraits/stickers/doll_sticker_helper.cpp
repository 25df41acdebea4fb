/*
 * Looks up pose rows for stickers and looks after what is stored about them: a map in memory, its
 * copy in local storage and the folder of pictures. NotifyAllExcelData loads or stores the map, or
 * passes on to DeleteStickerRootFolder, which clears memory, storage and disk together. The map is
 * static, so callers share one copy, while its storage key depends on who is signed in.
 */
#include "features/portraits/stickers/doll_sticker_helper.h"

#include "base/log.h"
#include "catalog/conf.h"
#include "features/portraits/stickers/doll_sticker_const.h"
#include "kit/dirs.h"
#include "kit/file_utility.h"
#include "kit/local_storage.h"
#include "services/data/data_center.h"

namespace diorama {
namespace {

// The tables have separate row types with the same getters, so one template copies them into a
// common model. A missing row gives null, which callers must expect.
template <class Wrapper>
Ref<DollStickerJsonModel> PoseRow(int configId) {
    const auto* row = Conf::Get<Wrapper>()->TryGetDataById(static_cast<std::int64_t>(configId));
    if (!row) return nullptr;
    const auto model = New<DollStickerJsonModel>();
    model->ConfigId = configId;
    model->CameraRotationX = row->camerarotationx();
    model->CameraPositionX = row->camerapositionx();
    model->CameraPositionY = row->camerapositiony();
    model->CameraPositionZ = row->camerapositionz();
    model->CameraSize = row->camerasize();
    model->AvatarRotationY = row->avatarrotationy();
    model->Width = row->width();
    model->Height = row->height();
    model->SlotId = row->slotid();
    return model;
}

}  // namespace

std::optional<DollStickerHelper::ExcelDataMap> DollStickerHelper::excelDataDictionary_;

Ref<DollStickerJsonModel> DollStickerHelper::ParseExcelData(std::string_view appExtInfo,
                                                            int configId) {
    // The comparison is exact, including case: "tbDollStickerPoseData" would find no table.
    if (appExtInfo == "TbDollStickerInterestData")
        return PoseRow<DollStickerInterestDataConf>(configId);
    if (appExtInfo == "TbDollStickerPoseData") return PoseRow<DollStickerPoseDataConf>(configId);
    if (appExtInfo == "TbDollStickerMoodData") return PoseRow<DollStickerMoodDataConf>(configId);
    if (appExtInfo == "TbDollStickerDailyData") return PoseRow<DollStickerDailyDataConf>(configId);
    if (appExtInfo == "TbDollStickerRestData") return PoseRow<DollStickerRestDataConf>(configId);
    if (appExtInfo == "TbDollStickerWorkstudyData")
        return PoseRow<DollStickerWorkstudyDataConf>(configId);
    return nullptr;
}

void DollStickerHelper::NotifyAllExcelData(NotifyType type) {
    try {
        switch (type) {
            case NotifyType::Get:
                // An empty map counts as not loaded, so storage is read again on each Get until
                // there are entries.
                if (!excelDataDictionary_ || excelDataDictionary_->empty()) {
                    const std::string text = LocalStorage::GetString(GetExcelCacheKey());
                    excelDataDictionary_ = text.empty()
                                               ? std::nullopt
                                               : std::optional(FromJsonText<ExcelDataMap>(text));
                }
                break;
            case NotifyType::Set:
                // Without a map the text "null" is stored, which keeps it apart from "{}" for an
                // empty map.
                LocalStorage::SetString(GetExcelCacheKey(), excelDataDictionary_
                                                                ? ToJsonText(*excelDataDictionary_)
                                                                : "null");
                break;
            case NotifyType::Delete: DeleteStickerRootFolder(); break;
        }
    } catch (const std::exception& error) {
        Log::Warning("贴纸缓存 {} 失败: {}", static_cast<int>(type), error.what());
        // A failed load drops the map, so the next Get tries storage again; after a failed Set the
        // map in memory stays.
        if (type == NotifyType::Get) excelDataDictionary_.reset();
    }
}

void DollStickerHelper::DeleteStickerRootFolder() {
    // Moved aside at once, so a batch that follows neither reads files about to go nor writes
    // files that the worker would take with it.
    DirectoryUtil::DeleteDirectoryInBackground(GetRootSaveDir());
    // Clearing leaves an empty map, not none; a later Get therefore goes back to storage.
    if (excelDataDictionary_) excelDataDictionary_->clear();
    LocalStorage::Delete(DollStickerConst::StatusCacheKey);
    // The key carries the current user's id, so map texts stored under other users' ids remain.
    LocalStorage::Delete(GetExcelCacheKey());
    LocalStorage::Save();
}

std::string DollStickerHelper::GetExcelCacheKey() {
    return "DollStickerExcelCache_" + DataCenter::Instance()->GetMyUid();
}

Path DollStickerHelper::GetRootSaveDir() {
    return Dirs::DataDir(DollStickerConst::SaveFloder);
}

bool DollStickerHelper::IsPlainFileName(std::string_view name) {
    // The length 3 is spelled out because the set ends in a NUL, at which a plain literal would be
    // cut short. "a/b" is refused, while "a.b" and "..a" pass.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

}  // namespace diorama
