/*
 * Works out what an actor wears from the ids in its user record and the slots that the catalogue
 * gives them. Add, Remove and UpdateColor change the record itself, while GetAssetList works on a
 * copy of the ids, so the defaults it adds are not stored. AssetSlot::Of is the cached lookup
 * behind the conflict rules. The colour pairs are a second view of the record's two colour lists,
 * so a colour change has to touch all three.
 */
#include "avatar/model/avatar_data.h"

#include <algorithm>

#include "avatar/model/dressup_const.h"
#include "base/global.h"
#include "catalog/pavra_schema.pb.h"
#include "catalog/schema.pb.h"
#include "catalog/schema_tool.h"
#include "services/assets/service_asset_mgr.h"

namespace diorama {
namespace {

/// The catalogue does not change while the library runs.
struct SlotCache : StringMap<AssetSlot> {};

const cfg::SlotType* FindSlotType(int id) {
    return id == 0 ? nullptr : SchemaTool::GetTableItem<cfg::TbSlotType, int>(id);
}

/// 0 unless the row is one of these.
template <class... Rows>
int SlotTypeIdOf(const google::protobuf::Message* row) {
    // A null row gives 0 throughout, and a row has one concrete type, so at most one term of the
    // sum below differs from 0: a Sticker row with type 7 gives 0 + 7 + 0 + 0.
    const auto idAs = [&]<class Row>(const Row* typed) {
        return typed ? typed->slots_type_id() : 0;
    };
    return (idAs(dynamic_cast<const Rows*>(row)) + ...);
}

SlotBites FaceSlots() {
    using namespace BodyParts;
    SlotBites slots;
    for (int id :
         {Eye, Eyebrow, Moustache2D, Mouth, Nose, Face, Ears, Freckle, Blush, Facial, Sticker}) {
        if (const auto* row = FindSlotType(id)) slots |= SlotBites::FromString(row->slotid());
    }
    return slots;
}

SlotBites SlotsOf(const AssetIds& ids) {
    SlotBites slots;
    for (const std::string& id : ids) slots |= AssetSlot::Of(id).slotBites;
    return slots;
}

void DropOnSlots(AssetIds& ids, SlotBites slots) {
    if (slots.IsZero()) return;
    std::erase_if(ids, [&](const auto& id) { return AssetSlot::Of(id).slotBites.Conflict(slots); });
}

template <class Item, class Value, class Key = std::identity>
bool EraseFirst(std::vector<Item>& items, const Value& value, Key key = {}) {
    const auto found = std::ranges::find(items, value, key);
    if (found == items.end()) return false;
    items.erase(found);
    return true;
}

}  // namespace

int AssetSlot::Id() const {
    return slotType ? slotType->id() : 0;
}

bool AssetSlot::HidesHair() const {
    return slotType && slotType->hidehair() == 1;
}

// Results with a slot type are cached under the id. An id without one gets a default AssetSlot,
// whatever its asset type, and is looked up afresh each time.
AssetSlot AssetSlot::Of(std::string_view assetId) {
    auto& cache = Global<SlotCache>::Get();
    if (const auto known = cache.find(assetId); known != cache.end()) return known->second;

    AssetSlot slot;
    const auto* row = ServiceAssetMgr::Instance()->GetConf(assetId, &slot.assetType);
    slot.slotType = FindSlotType(
        SlotTypeIdOf<::Asset::Cloth, ::Asset::Sticker, ::Asset::Facial, ::Asset::FaceOrnament>(
            row));
    if (!slot.slotType) return {};
    slot.slotBites = SlotBites::FromString(slot.slotType->slotid());
    return cache[std::string(assetId)] = slot;
}

// The gaps are filled before the record is taken over, so the other methods can follow userinfos
// and dress_data without null checks. With `copyData` the trip through JSON yields a separate
// record; without it, later changes show up in the caller's.
void AvatarData::ReInit(Ref<asset_user_info> record, bool copyData) {
    if (!record) record = New<asset_user_info>();
    if (!record->userinfos) record->userinfos = New<new_user_info>();
    Ref<Equipments>& dressData = record->userinfos->dress_data;
    if (!dressData) dressData = New<Equipments>();
    dressData->dress.try_emplace(kNormalDress);
    dressData->dress.try_emplace(kSleepDress);

    info_ = copyData ? FromJson<Ref<asset_user_info>>(ToJson(record)) : record;
    UpdateColorInfoList();
}

// The test is not symmetric: a cloth put on over a sticker of another slot type leaves it, unless
// the cloth is TouMing, while the same sticker put on over the cloth conflicts if their slots do.
bool AvatarData::CheckConflict_OnAdd(std::string_view newAssetId, std::string_view oldAssetId) {
    const AssetSlot added = AssetSlot::Of(newAssetId), worn = AssetSlot::Of(oldAssetId);
    const bool liesOver = added.assetType == ::Asset::AssetType_Cloth &&
                          worn.assetType != added.assetType && added.Id() != worn.Id() &&
                          added.Id() != BodyParts::TouMing;
    return !liesOver && added.slotBites.Conflict(worn.slotBites);
}

// Settles the new items among themselves before storing them. Say A is worn, B conflicts with A,
// and C with B: B removes A, C then knocks B out of `added`, and C alone is stored. An id given
// twice is stored once.
void AvatarData::Add(std::span<const std::string> ids, std::string_view status) {
    const AssetIds worn = DressData()->GetAssetIds(status);
    AssetIds added;
    for (const std::string& id : AssetIds(ids.begin(), ids.end())) {  // They may be our own lists.
        const auto givesWay = [&](const std::string& old) {
            return old == id || CheckConflict_OnAdd(id, old);
        };
        for (const std::string& old : worn) {
            if (givesWay(old)) Remove(old);
        }
        std::erase_if(added, givesWay);
        added.push_back(id);
    }
    for (const std::string& id : added) Store(id, status);
}

void AvatarData::Store(const std::string& id, std::string_view status) {
    Equipments& dressData = *DressData();
    switch (ServiceAssetMgr::Instance()->GeAssetType(id)) {
        case ::Asset::AssetType_Cloth: return dressData.dress[status].item.push_back(id);
        case ::Asset::AssetType_Sticker:
        case ::Asset::AssetType_FaceOrnament: return dressData.sticker.push_back(id);
        case ::Asset::AssetType_Facial: return dressData.facial.push_back(id);
        default: return;
    }
}

void AvatarData::Remove(std::string_view id) {
    Equipments& dressData = *DressData();
    for (AssetIds* list :
         {&dressData.facial, &dressData.sticker, &dressData.dress[kNormalDress].item}) {
        if (EraseFirst(*list, id)) return;
    }
}

void AvatarData::Remove(SlotBites slotBites, std::string_view status) {
    for (const std::string& id : DressData()->GetAssetIds(status)) {
        if (AssetSlot::Of(id).slotBites.Conflict(slotBites)) Remove(id);
    }
}

std::span<const std::string_view> AvatarData::GetNormalDressupAssetIds() const {
    const auto all = Equipments::GetNormalDressupDefaultAssetIds(Sex());
    return all.first(all.size() - 1);  // The last is the socks, which one may go without.
}

// The order matters: defaults come in before HideSlots is applied, so hidden slots lose them too,
// and hair is judged last, so a hat that HideSlots has dropped no longer hides it.
void AvatarData::CheckDefaultCloth(AssetIds& ids) const {
    const auto isOn = [](int slotTypeId) {
        return [=](const std::string& id) { return AssetSlot::Of(id).Id() == slotTypeId; };
    };
    if (std::ranges::any_of(ids, isOn(BodyParts::TouMing))) {
        // With TouMing on, the items on face slots go and no defaults are added.
        DropOnSlots(ids, FaceSlots());
    } else {
        SlotBites covered = SlotsOf(ids);
        for (const std::string_view id : GetNormalDressupAssetIds()) {
            const SlotBites slots = AssetSlot::Of(id).slotBites;
            if (slots.Conflict(covered)) continue;
            ids.emplace_back(id);
            // Defaults count as cover too: with slots 2 and 3 worn, a default on 3 is skipped, one
            // on 4 is added, and a second one on 4 is skipped.
            covered |= slots;
        }
    }
    DropOnSlots(ids, HideSlots);
    if (std::ranges::any_of(ids, &AssetSlot::HidesHair, &AssetSlot::Of)) {
        std::erase_if(ids, isOn(BodyParts::Hair));
    }
}

AssetIds AvatarData::GetAssetList() const {
    AssetIds ids = DressData()->GetAssetIds(RoleState);
    CheckDefaultCloth(ids);
    return ids;
}

bool AvatarData::IsAnimConflicDressup(const ::Asset::Animation& animation) const {
    const SlotBites slots = SlotBites::FromString(animation.slot_id());
    // True if all the animation's slots are hidden, which one without slots meets as well;
    // otherwise the worn items decide, without the defaults.
    return (slots & HideSlots) == slots ||
           slots.Conflict(SlotsOf(DressData()->GetAssetIds(RoleState)));
}

void AvatarData::UpdateColor(const ColorInfo& colorInfo) {
    if (!colorInfo.firstColor) return;
    const ColorInfo pair = colorInfo;  // It may be one of our own.
    const std::string& tag = pair.firstColor->tag;

    Equipments& dressData = *DressData();
    EraseFirst(dressData.color_info, tag, &ColorProperty::tag);
    // The old shade goes even if the new pair has none, or UpdateColorInfoList would later match
    // it with the new colour by its tag.
    EraseFirst(dressData.clolor_shade_info, tag, &ColorProperty::tag);
    dressData.color_info.push_back(*pair.firstColor);
    if (pair.secondColor) dressData.clolor_shade_info.push_back(*pair.secondColor);

    EraseFirst(colorInfos_, tag, [](const ColorInfo& own) { return own.firstColor->tag; });
    colorInfos_.push_back(pair);
}

void AvatarData::UpdateColorInfoList() {
    colorInfos_.clear();
    const auto& shades = DressData()->clolor_shade_info;
    for (const ColorProperty& color : DressData()->color_info) {
        const auto shade = std::ranges::find(shades, color.tag, &ColorProperty::tag);
        colorInfos_.push_back(
            {color, shade == shades.end() ? std::nullopt : std::optional(*shade)});
    }
}

}  // namespace diorama
