#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/connection.h"
#include "base/ordered_map.h"
#include "entity/dirty_component.h"
#include "space/document/placement.h"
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

/// An effect gift of the timeline, held once by both of its lists, so that marking it viewed shows
/// through either.
struct SharedGiftEffectData final : Object, GiftEffectData {
    SharedGiftEffectData() = default;
    explicit SharedGiftEffectData(GiftEffectData data) : GiftEffectData(std::move(data)) {}
};

/// The timeline of the effect gifts of the user's own zone.
class PersonalZoneGiftTimeLineDataComponent : public CSODirtyComponent<> {
public:
    int LastId = 0;  ///< The paging cursor; 0 is the start.
    bool IsShowTimeLineImmdiate = false;
    std::string ShowTimeLineImmdiateGiftId;
    EffectGiftTimelineDirtyType DirtyType = EffectGiftTimelineDirtyType::NONE;
    std::vector<Ref<SharedGiftEffectData>> EffectListDatas;     ///< The page last received.
    std::vector<Ref<SharedGiftEffectData>> AllEffectListDatas;  ///< All since the last reset.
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

    /// A page has come: it is the last page, and joins all the others.
    void AddPage(std::vector<GiftEffectData> page) {
        EffectListDatas.clear();
        for (auto& gift : page)
            EffectListDatas.push_back(New<SharedGiftEffectData>(std::move(gift)));
        AllEffectListDatas.insert(AllEffectListDatas.end(), EffectListDatas.begin(),
                                  EffectListDatas.end());
    }

    /// Null if none has that gift id.
    Ref<SharedGiftEffectData> GetEffectDataById(std::string_view giftId) const {
        for (const auto& gift : AllEffectListDatas) {
            if (gift->GiftID == giftId) return gift;
        }
        return nullptr;
    }
    /// Of the last page only.
    bool HasEffectGiftReaded() const {
        return std::ranges::any_of(EffectListDatas,
                                   [](const auto& gift) { return gift->IsReaded; });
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

/// Whether the floor marks of the gift boxes' places show: the gift shop's DIY tab sets it.
class PersonalZoneGiftBoxGridDataComponent : public CSODirtyComponent<bool> {
public:
    bool IsShow() const { return Value(); }
    void SetIsShow(bool show) { SetValue(show); }
};

/// A place for a wrapped DIY gift outside the room: its cell of the world grid, and the box that
/// stands there, if any.
struct GiftBoxSlot {
    Vector3Int cell;
    Ref<CObject> box;
};

/// A zone's DIY gifts: the seven places where wrapped gifts wait outside the room as boxes and the
/// box in each, the gift being previewed, the unopened gifts that have no box yet, and the cursor
/// of the unopened-gift pages. A box is in one slot at most; destroying it frees its slot. All
/// cells are of the zone's world grid, whose unit is a quarter of a world unit.
class PersonalZoneDIYGiftDataComponent : public CSODirtyComponent<> {
public:
    static constexpr int kSlotCount = 7;
    /// The size of a box, in cells, beside a room larger than one block: small enough that the
    /// seven stand apart along what the default framing shows of such a room's front edges.
    static constexpr Vector3Int kBesideRoomBoxSize{2, 2, 2};
    /// The screen's width over its height from which FitBeside keeps the boxes away from the
    /// room's front corner, as on a tablet; phones are narrower.
    static constexpr float kWideAspect = 0.66f;

    /// Where the zone puts a visitor who finds no free spot and no free seat in the room.
    Vector3Int AvatarPos{16, 1, 0};
    /// In slot order; made by Init.
    std::vector<GiftBoxSlot> GiftBoxList;
    /// The size in cells of the box that a slot holds: 4 on each side, or kBesideRoomBoxSize once
    /// FitBeside has moved the slots out beside a larger room.
    Vector3Int BoxSize{4, 4, 4};
    /// The anchor of a gift that is previewed outside the room.
    Vector3Int GiftPreviewPos{16, 1, 16};
    Ref<CObject> GiftPreviewObj;
    OrderedMap<std::string, GiftData> GiftCache;
    /// Unopened gifts that found no free box, by gift id, oldest first.
    OrderedMap<std::string, GiftData> UnreadGift;
    /// The next page's cursor; -1 once the last page has come.
    int LastRequstId = 0;

    /// Seven empty slots: three along x = 16, then four along z = 16.
    void Init();
    /// Moves the slots, the preview spot and the visitor's spot out to the room's open edges at
    /// x = `edgeX` and z = `edgeZ` (in cells; 16 for a room of one block), so that a larger room
    /// keeps them beside it and not among its furniture: the slots go along its front edges near
    /// the front corner, where the default framing shows each box whole and clear of the others
    /// and of the room's buttons, and the boxes shrink to kBesideRoomBoxSize. The boxes move with
    /// their slots.
    /// `aspect` is the screen's width over its height.
    void FitBeside(int edgeX, int edgeZ, float aspect);

    /// Puts the box into the first empty slot, from which its destruction takes it again. False,
    /// and nothing changes, when every slot is taken.
    bool AddBoxGrid(const Ref<CObject>& obj);
    /// Empties the slot that holds it, if any; the cell stays.
    void RemoveBox(const Ref<CObject>& obj);
    bool HasEmptyBox() const;
    /// The first box in slot order whose object id is `objId`, or null.
    bool TryFindBox(std::string_view objId, Ref<CObject>& obj) const;

    void SetPreview(const Ref<CObject>& obj);
    void ClearPreview();

    /// Adds those whose ids are new, in their order; a known id keeps its first record.
    void AddUnreadGift(const std::vector<GiftData>& list);
    /// Announces a change even when there was no such gift.
    void RemoveUnreadGift(std::string_view giftId);
    void RemoveUnreadGift(const GiftData& gift) { RemoveUnreadGift(gift.GiftID.value_or("")); }
    /// Takes the oldest, without announcing a change; none when there is none.
    std::optional<GiftData> PopUnreadGift();

    /// The cache announces nothing.
    void AddGiftCache(const std::vector<GiftData>& list);
    void RemoveGiftCache(const GiftData& gift) { GiftCache.erase(gift.GiftID.value_or("")); }
    void ClearGiftCache() { GiftCache.clear(); }

private:
    std::vector<Connection> boxDestroyed_;
};

}  // namespace diorama
