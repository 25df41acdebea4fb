/*
 * Holds the selected card and builds the records for the page, the server and the purchase check
 * from that card and the avatar's live dress. The constructor restores the selection from the
 * saved entry, taps replace it through ClickData, and GetSaveDressupInfo writes it back to the
 * dress entry. The records that read the avatar go through Avatar(), which throws after Detach.
 */
#include "features/dressup/edits/user_avatar_data.h"

#include <algorithm>

#include "avatar/model/actor.h"
#include "services/cards/avatar_cards.h"
#include "services/users/user_info.h"

namespace diorama {
namespace {

using Kind = UICardOrItemType;

}  // namespace

UserAvatarData::UserAvatarData(const Ref<Actor>& actor, const Ref<asset_user_info>& record)
    : ClickData{New<DressUpUIItemInfo>(), 0, 0}, actor_(actor) {
    if (!record || !record->userinfos || !record->userinfos->dress_data) return;
    // The conditional yields a temporary string, which this reference keeps alive until the
    // constructor ends.
    const std::string& status = actor ? actor->Status() : std::string(kNormalDress);
    const auto& entry = record->userinfos->dress_data->dress[status];
    DressUpUIItemInfo& card = *ClickData.assetItem;
    // A saved style wins over a collocation. The prefix tells the two outfit kinds apart: "c_12"
    // becomes a Collocation and "s_12" a Sku, while another prefix sets the id but no type.
    if (!entry.style.empty()) {
        card.cardType = Kind::Suit;
        card.cardId = entry.style;
    } else if (!entry.collocation.empty()) {
        card.cardId = entry.collocation;
        if (entry.collocation.starts_with("c_")) card.cardType = Kind::Collocation;
        if (entry.collocation.starts_with("s_")) card.cardType = Kind::Sku;
    }
}

const Actor& UserAvatarData::Avatar() const {
    if (!actor_) throw Error("the dress-up avatar has gone back to the pool");
    return *actor_;
}

bool UserAvatarData::IsSuitLike(std::string_view cardType) {
    return cardType == Kind::Suit || cardType == Kind::Collocation || cardType == Kind::Sku;
}

// Can be const because only the card behind the reference changes, not the reference itself.
// Whoever else holds this card sees it cleared too.
void UserAvatarData::ClearSelection() const {
    ClickData.assetItem->cardId.clear();
    ClickData.assetItem->cardType.clear();
}

void UserAvatarData::CheckAndAddItem(Ids& list, const std::string& id) {
    // The first occurrence keeps its place, so the order in which callers add ids is the order of
    // the list.
    if (id.empty() || std::ranges::find(list, id) != list.end()) return;
    list.push_back(id);
}

void UserAvatarData::AddDressupToList(Ids& list) const {
    const Actor& actor = Avatar();
    const Equipments& dress = *actor.DressupData();
    for (const std::string& id : dress.facial) CheckAndAddItem(list, id);
    for (const std::string& id : dress.sticker) CheckAndAddItem(list, id);
    if (const auto* worn = dress.dress.Find(actor.Status())) {
        for (const std::string& id : worn->item) CheckAndAddItem(list, id);
    }
}

AvatarDressupInfoToNative UserAvatarData::GetNoticeDressupData() const {
    const Actor& actor = Avatar();
    const Equipments& dress = *actor.DressupData();
    const DressUpUIItemInfo& card = *ClickData.assetItem;

    AvatarDressupInfoToNative info;
    info.qx_model = actor.Qx_model();
    info.color_info = dress.color_info;
    info.color_shade_info = dress.clolor_shade_info;
    info.status = actor.Status() == kSleepDress ? 1 : 0;
    info.has_offline_item = hasOfflineItem_;
    if (card.cardType == Kind::Collocation) info.collocation_id = card.cardId;

    // Both lists start from the worn ids; only id_list also takes the colour and shade assets.
    // With a and b worn, colour asset k and suit x selected, id_list is a, b, k, x and itemId_list
    // is a, b, x.
    AddDressupToList(info.id_list);
    AddDressupToList(info.itemId_list);
    for (const ColorProperty& color : dress.color_info)
        CheckAndAddItem(info.id_list, color.asset_id);
    for (const ColorProperty& shade : dress.clolor_shade_info) {
        CheckAndAddItem(info.id_list, shade.asset_id);
    }
    if (IsSuitLike(card.cardType)) {
        CheckAndAddItem(info.id_list, card.cardId);
        CheckAndAddItem(info.itemId_list, card.cardId);
    }
    return info;
}

Json UserAvatarData::GetSaveDressupInfo() {
    const Actor& actor = Avatar();
    Equipments& dress = *actor.DressupData();
    const DressUpUIItemInfo& card = *ClickData.assetItem;

    // A suit is saved as the style and an outfit as the collocation; neither is written as null.
    auto& entry = dress.dress[actor.Status()];
    const bool isSuit = card.cardType == Kind::Suit;
    const bool isOutfit = card.cardType == Kind::Collocation || card.cardType == Kind::Sku;
    // Both fields are rewritten, so a style left from an earlier suit does not survive once an
    // outfit or nothing is selected.
    entry.style = isSuit ? card.cardId : "";
    entry.collocation = isOutfit ? card.cardId : "";

    Json profile = ToJson(dress);
    Json& written = profile["dress"][actor.Status()];
    // Only the JSON gets null; the live entry keeps an empty string. For a selected suit x the
    // server receives style "x" and collocation null.
    if (!isSuit) written["style"] = nullptr;
    if (!isOutfit) written["collocation"] = nullptr;
    return Json{{"qx_model", actor.Qx_model()}, {"user_profile", std::move(profile)}};
}

Json UserAvatarData::GetMyCollocationDressupInfo(
    const std::string& iconUrl, const std::function<bool(const std::string&)>& drop,
    const std::string& collocationId) const {
    const Actor& actor = Avatar();
    Ids ids = actor.DressupData()->GetAssetIds(actor.Status());
    // Works on a copy of the list, so the avatar keeps wearing what is dropped here.
    std::erase_if(ids, drop);
    Json body{{"thumb_path", iconUrl}, {"collocation", {{"item", ids}}}};
    // Saving a new outfit passes an empty id and the key is left out; updating one passes the id
    // of that outfit.
    if (!collocationId.empty()) body["collocation_id"] = collocationId;
    return body;
}

UserAvatarData::Ids UserAvatarData::GetBusinessSelectedInfo() const {
    const Actor& actor = Avatar();
    return actor.DressupData()->GetAssetIds(actor.Status());
}

UserAvatarData::Ids UserAvatarData::GetBusinessSelectedTrckInfo() const {
    const DressUpUIItemInfo& card = *ClickData.assetItem;
    Ids ids = card.GetAssetIds();
    if (card.cardType.empty()) ids.push_back(card.cardId);
    return ids;
}

}  // namespace diorama
