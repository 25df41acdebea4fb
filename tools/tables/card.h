#pragma once

#include "base/record.h"
#include "catalog/forward.h"

namespace tables {

using namespace base;

/// How an asset is offered in the menus, as its source says it.
struct CardSource {
    std::string name;
    int category = 0;  ///< The item category: 1302001 for furniture.
    std::string type = "free";
    std::int64_t price = 0;  ///< In ten-thousandths of a coin.
    std::string thumb;       ///< A picture among the development host's files.
    std::vector<std::string> menus;

    /// Further members, or other values, for the three levels of the server's record.
    Json extra;
    Json item;
    Json content;

    FIELDS(name, category, type, price, thumb, menus, extra, item, content)
};

/// The card as the server sends it: one item, whose one content is the asset.
Json MakeCard(const CardSource& source, const std::string& assetId, ::Asset::AssetType type);

}  // namespace tables
