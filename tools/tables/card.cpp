/*
 * Builds the nested JSON record of a card from the inside out: the content, the item that holds
 * it, then the card that holds the item. Each level is patched with the source's own members
 * before it is wrapped in the next, so those win over the computed ones.
 */
#include "tables/card.h"

#include "catalog/pavra_schema.pb.h"

namespace tables {
namespace {

// The listed types have a fixed top category, whatever their own category says. For the others,
// 1302001 gives 13.
int TopCategoryOf(int category, ::Asset::AssetType type) {
    constexpr int kVirtualAvatar = 10;
    constexpr int kMotion = 12;
    switch (type) {
        case ::Asset::AssetType_Cloth:
        case ::Asset::AssetType_Sticker:
        case ::Asset::AssetType_Facial:
        case ::Asset::AssetType_FaceOrnament: return kVirtualAvatar;
        case ::Asset::AssetType_Status:
        case ::Asset::AssetType_Emotion:
        case ::Asset::AssetType_Posture:
        case ::Asset::AssetType_RhythmDance: return kMotion;
        default: return category / 100'000;  // The first two of its seven digits.
    }
}

// A member of the patch replaces the record's whole member, so patching content_list or item_list
// drops the list built here. A null patch, as when the source gives none, changes nothing.
Json Patched(Json record, const Json& patch) {
    if (!patch.is_null()) record.update(patch);
    return record;
}

}  // namespace

Json MakeCard(const CardSource& source, const std::string& assetId, ::Asset::AssetType type) {
    const bool owned = source.price == 0;
    const Json content = Patched({{"id", assetId},
                                  {"type", 0},
                                  {"category_one", TopCategoryOf(source.category, type)},
                                  {"category_three", source.category},
                                  {"use_type", 0},
                                  {"is_own", owned},
                                  {"own_num", owned ? 1 : 0}},
                                 source.content);
    const Json item = Patched({{"item_type", source.type},
                               {"item_id", assetId},
                               {"preview_asset_id", assetId},
                               {"price", source.price},
                               {"content_list", Json::array({content})}},
                              source.item);
    return Patched({{"card_id", assetId},
                    {"card_type", source.type},
                    {"show_name", source.name},
                    {"thumb_path", source.thumb},
                    {"display_type", 0},
                    {"item_list", Json::array({item})}},
                   source.extra);
}

}  // namespace tables
