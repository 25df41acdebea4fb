#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "services/users/color_property.h"

namespace diorama {

/// The role states that have clothes of their own.
inline constexpr std::string_view kNormalDress = "normal";
inline constexpr std::string_view kSleepDress = "sleep";

/// The `sex` of a boy. Any other value is a girl's.
inline constexpr int kBoySex = 1;

/// What is worn in one role state.
template <class T>
struct DressPropertyItem {
    std::vector<T> item;
    std::string style;
    std::string collocation;

    FIELDS(item, style, collocation)
};

/// Everything that makes up an avatar's look, with each asset given as a `T`.
template <class T>
struct DressData {
    OrderedMap<std::string, DressPropertyItem<T>> dress;  ///< By role state.
    std::vector<T> facial;
    std::vector<T> sticker;                 ///< Face ornaments too.
    std::vector<ColorProperty> color_info;  ///< One a tag.
    std::vector<ColorProperty> clolor_shade_info;

    FIELDS(dress, facial, sticker, color_info, clolor_shade_info)
};

/// A look by asset ids, as the server stores it. A user's record and their avatar may share one.
struct Equipments final : Object, DressData<std::string> {
    int qx_model = 0;

    /// The facial ids, the sticker ids and the clothes of one role state, each once.
    std::vector<std::string> GetAssetIds(std::string_view status) const;
    std::vector<std::string> GetAssetIdsNormal() const { return GetAssetIds(kNormalDress); }

    /// The same with the clothes of every state.
    std::vector<std::string> GetAssetIds() const;

    /// The eleven assets from which a new user's look is made.
    static std::span<const std::string_view> GetNormalDressupDefaultAssetIds(int sex);

    /// Whether the normal dress is empty, or any ten of those eleven.
    bool IsDefaultCloth(int sex) const;

    FIELDS((DressData), qx_model)
};

/// The suit that is being worn. At most one of the three is set.
struct DressupGroupInfo {
    std::string style;
    std::string collocation;
    std::string skuSuit;

    /// The id followed by "$style", "$sku" or "$collocation"; empty without a suit.
    std::string GetSuitId() const;

    /// The reverse. A text of any other form changes nothing.
    void SetSuitId(std::string_view text);
    void ClearSuitId() { *this = {}; }

    FIELDS(style, collocation, skuSuit)
};

}  // namespace diorama
