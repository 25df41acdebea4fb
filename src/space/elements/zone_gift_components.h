#pragma once

#include <string>
#include <vector>

#include "entity/dirty_component.h"
#include "space/elements/gift_records.h"

// What a zone keeps of its gifts. Each setter announces a change.

namespace diorama {

enum class EffectGiftDirtyType { NONE, PRVIEW, SEND, SwitchMenu, SendEnd };

/// The effect gift being previewed or sent.
class PersonalZoneGiftEffectDataComponent : public CSODirtyComponent<> {
public:
    EffectGiftDirtyType EffectGiftDirtyType = EffectGiftDirtyType::NONE;
    std::string PreviewAssetId;
    std::string SendAssetId;

    void SetPreviewAssetID(std::string id) {
        PreviewAssetId = std::move(id);
        Mark(EffectGiftDirtyType::PRVIEW);
    }
    void SetSendEffectGiftID(std::string id) {
        SendAssetId = std::move(id);
        Mark(EffectGiftDirtyType::SEND);
    }
    void SetSwitchMenu() { Clear(EffectGiftDirtyType::SwitchMenu); }
    /// When the effect of a sent gift has played.
    void SetSendGifEnd() { Clear(EffectGiftDirtyType::SendEnd); }

private:
    void Mark(diorama::EffectGiftDirtyType type) {
        EffectGiftDirtyType = type;
        ForceDirty();
    }
    void Clear(diorama::EffectGiftDirtyType type) {
        PreviewAssetId.clear();
        SendAssetId.clear();
        Mark(type);
    }
};

enum class EffectGiftTimelineDirtyType { NONE, ShowUnRead, ShowEffect, Hiden };

/// The timeline of the effect gifts of the user's own zone.
class PersonalZoneGiftTimeLineDataComponent : public CSODirtyComponent<> {
public:
    int LastId = 0;  ///< The paging cursor; 0 is the start.
    bool IsShowTimeLineImmdiate = false;
    std::string ShowTimeLineImmdiateGiftId;
    EffectGiftTimelineDirtyType DirtyType = EffectGiftTimelineDirtyType::NONE;
    std::vector<GiftEffectData> EffectListDatas;     ///< The page last received.
    std::vector<GiftEffectData> AllEffectListDatas;  ///< All since the last reset.
    std::string CurrentEffectID;
    int unreadNum = 0;
    bool IsFirstShowTimeLine = true;

    void SetUnreadNum(int count) { unreadNum = count; }
    /// It may go below zero.
    void ReduceUnreadNum() { --unreadNum; }
    void SetVisibleUnRead() { Mark(EffectGiftTimelineDirtyType::ShowUnRead); }
    void SetCurrentEffectID(std::string id) {
        CurrentEffectID = std::move(id);
        Mark(EffectGiftTimelineDirtyType::ShowEffect);
    }
    void SetHiden() {
        CurrentEffectID.clear();
        AllEffectListDatas.clear();
        Mark(EffectGiftTimelineDirtyType::Hiden);
    }

    /// Null if none has that gift id.
    const GiftEffectData* GetEffectDataById(std::string_view giftId) const {
        for (const auto& gift : AllEffectListDatas) {
            if (gift.GiftID == giftId) return &gift;
        }
        return nullptr;
    }
    /// Of the last page only.
    bool HasEffectGiftReaded() const {
        return std::ranges::any_of(EffectListDatas, &GiftEffectData::IsReaded);
    }

private:
    void Mark(EffectGiftTimelineDirtyType type) {
        DirtyType = type;
        ForceDirty();
    }
};

/// True once a sent DIY gift has been wrapped.
class PersonalZoneGiftUIDataComponent : public CSODirtyComponent<> {
public:
    bool IsSended = false;

    void SetSended() { Set(true); }
    void SetUnSended() { Set(false); }

private:
    void Set(bool sended) {
        IsSended = sended;
        ForceDirty();
    }
};

}  // namespace diorama
