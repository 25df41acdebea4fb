/*
 * Keeps the batch being rendered and decides which work still belongs to it. InitTableDatas
 * filters an incoming batch and stores it through FillData, whose announcement makes TabOnDirty
 * restart the state chain; the states then draw stickers one at a time from
 * GetOneDollStickerModel. Each stored batch is stamped from a counter, which moves at once, while
 * the remembered current batch moves only when GetLastTabData is called. The gap between the two
 * is what marks leftover work of a replaced batch.
 */
#include "features/portraits/stickers/doll_sticker_tab.h"

#include <filesystem>

#include "base/log.h"
#include "features/portraits/stickers/doll_sticker_cache_ability.h"
#include "features/portraits/stickers/doll_sticker_const.h"
#include "features/portraits/stickers/doll_sticker_helper.h"
#include "features/portraits/stickers/doll_sticker_send_net_ability.h"
#include "features/portraits/stickers/doll_sticker_states.h"

namespace diorama {

void DollStickerTabComponent::FillData(const Ref<DollStickerRawDataModel>& batch) {
    netDataDictionary_.clear();
    currentOneIndex_ = -1;
    netDataDictionary_[batch->type_id] = batch;
    batch->RawDataVersion = ++rawDataVersion_;
    SetValue(batch->type_id);
    // The value is only the type, so a batch of type 3 after another of type 3 leaves it
    // unchanged; forcing the announcement restarts the states all the same.
    ForceDirty();
}

void DollStickerTabComponent::ClearData() {
    netDataDictionary_.clear();
    rawDataVersion_ = 0;
    SetValue(-1);
    currentOneIndex_ = -1;
}

// Besides the lookup, this moves currentRawData_ to the batch found, which the guard in
// SetDollStickStateData compares. When none is found, the earlier batch stays remembered.
Ref<DollStickerRawDataModel> DollStickerTabComponent::GetLastTabData() {
    const auto found = netDataDictionary_.find(Value());
    if (found == netDataDictionary_.end()) return nullptr;
    currentRawData_ = found->second;
    return currentRawData_;
}

void DollStickerTabAbility::OnActive(bool active) {
    if (active) {
        tabDirty_ = cso->GetComp<DollStickerTabComponent>()->OnDirty.Connect(
            {this, &DollStickerTabAbility::TabOnDirty});
    } else {
        tabDirty_.Disconnect();
    }
}

void DollStickerTabAbility::TabOnDirty(const Ref<CSODirtyComponent<>>& component) {
    const auto tab = component.UncheckedCast<DollStickerTabComponent>();
    if (tab->currentTabId() == -1) {
        cso->EnterState<DollStickerTabEndSnapState>();
    } else {
        cso->EnterState<DollStickerInitState>();
    }
}

void DollStickerTabAbility::InitTableDatas(const Ref<DollStickerRawDataModel>& batch) {
    if (!batch || batch->list.empty()) return;
    // A batch that names no table or no type cannot be drawn; the host still hears of each
    // sticker, since it waits for one answer a sticker.
    if (batch->appExtInfo.empty() || batch->type_id <= 0) {
        Log::Warning("贴纸批次无法绘制: type_id {}, appExtInfo \"{}\"", batch->type_id,
                     batch->appExtInfo);
        for (const auto& sticker : batch->list) {
            if (!sticker) continue;
            DollStickerSendNetAbility::SendDollStickerToNa(
                batch->type_id, sticker->photoId, std::nullopt, 0, DollStickerConst::CodeFail);
        }
        return;
    }
    const Path typeDir = DollStickerCacheAbility::GetTypeIdDir(batch->type_id);
    std::error_code error;
    // With the error code, a folder that cannot be examined counts as absent instead of throwing.
    const bool hasFolder = std::filesystem::exists(typeDir, error);
    // On false the batch is not stored, so one already under way carries on undisturbed.
    if (!DollStickerCacheAbility::ReadCache(hasFolder ? std::optional(typeDir) : std::nullopt,
                                            batch)) {
        return;
    }
    cso->GetComp<DollStickerTabComponent>()->FillData(batch);
}

void DollStickerTabAbility::SetDollStickStateData(DollStickerState step, bool isForce) {
    const auto tab = cso->GetComp<DollStickerTabComponent>();
    const auto& current = tab->CurrentRawData();
    // Say batch 1 is rendering when batch 2 is stored: the counter is 2 while the remembered batch
    // is still stamped 1, so an unforced step left over from batch 1 is dropped. Once
    // GetLastTabData has run, both are 2 and steps pass.
    if (!isForce && current && current->RawDataVersion != tab->RawDataVersion()) return;
    cso->GetComp<DollStickerStateComponent>()->SetValue(step);
}

Ref<OneDollStickerModel> DollStickerTabAbility::GetOneDollStickerModel() {
    const auto tab = cso->GetComp<DollStickerTabComponent>();
    const auto batch = tab->GetLastTabData();
    if (!batch || batch->type_id <= 0) return nullptr;
    Ref<OneDollStickerModel> sticker;
    // Null entries are skipped: for {A, null, B} the calls give A at index 0, B at index 2, then
    // none at 3.
    while (!sticker) {
        tab->SetCurrentOneIndex(tab->CurrentOneIndex() + 1);
        const int index = tab->CurrentOneIndex();
        if (index >= std::ssize(batch->list)) return nullptr;
        sticker = batch->list[static_cast<std::size_t>(index)];
    }
    sticker->ExcelRowData = DollStickerHelper::ParseExcelData(batch->appExtInfo, sticker->configId);
    sticker->type_id = batch->type_id;
    // The render goes on long after this call and compares this stamp with the counter after its
    // waits.
    sticker->RawDataVersion = batch->RawDataVersion;
    return sticker;
}

Ref<DollStickerRawDataModel> DollStickerTabAbility::GetCacheStickerModel() const {
    return cso->GetComp<DollStickerTabComponent>()->CurrentRawData();
}

void DollStickerTabAbility::GetRawDataInitExcelData() {
    const auto batch = cso->GetComp<DollStickerTabComponent>()->GetLastTabData();
    if (!batch) return;
    for (const auto& sticker : batch->list) {
        if (sticker) {
            sticker->ExcelRowData =
                DollStickerHelper::ParseExcelData(batch->appExtInfo, sticker->configId);
        }
    }
}

void DollStickerTabAbility::ClearTabData() {
    cso->GetComp<DollStickerTabComponent>()->ClearData();
}

}  // namespace diorama
