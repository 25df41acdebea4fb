/*
 * Lists the assets of a look, recognises the default look and turns the worn suit into text and
 * back. The id lists start with the face and then add clothes, dropping repeats on the way, and
 * the test for the default look relies on that when it counts ids.
 */
#include "services/users/equipments.h"

#include <algorithm>

namespace diorama {
namespace {

// The looks of both sexes have ten ids in common and differ in the sixth, which is passed in.
constexpr std::array<std::string_view, 11> DefaultIdsWith(std::string_view hair) {
    return {"196074434229067913", "196074434229067914", "201149200606621724",
            "201149200606621723", "201145485703180289", hair,
            "196074434229067953", "196074434229067911", "196074434229067912",
            "196074434229067915", "196074434229068515"};
}

constexpr auto kBoyDefaultIds = DefaultIdsWith("196074434229067842");
constexpr auto kGirlDefaultIds = DefaultIdsWith("196074434229067783");

// Keeps the order of first appearance and also drops repeats within `more`: [a] with [b, a, b]
// becomes [a, b].
void AppendNew(std::vector<std::string>& ids, const std::vector<std::string>& more) {
    for (const std::string& id : more) {
        if (std::ranges::find(ids, id) == ids.end()) ids.push_back(id);
    }
}

std::vector<std::string> FaceIds(const Equipments& look) {
    std::vector<std::string> ids;
    AppendNew(ids, look.facial);
    AppendNew(ids, look.sticker);
    return ids;
}

}  // namespace

std::vector<std::string> Equipments::GetAssetIds(std::string_view status) const {
    auto ids = FaceIds(*this);
    // A state without clothes of its own is no error: the result is then the face ids alone.
    if (const auto* worn = dress.Find(status)) AppendNew(ids, worn->item);
    return ids;
}

std::vector<std::string> Equipments::GetAssetIds() const {
    auto ids = FaceIds(*this);
    for (const auto& [status, worn] : dress) AppendNew(ids, worn.item);
    return ids;
}

std::span<const std::string_view> Equipments::GetNormalDressupDefaultAssetIds(int sex) {
    return sex == kBoySex ? kBoyDefaultIds : kGirlDefaultIds;
}

bool Equipments::IsDefaultCloth(int sex) const {
    const auto worn = GetAssetIdsNormal();
    const auto defaults = GetNormalDressupDefaultAssetIds(sex);
    const auto isDefault = [&](std::string_view id) {
        return std::ranges::count(defaults, id) > 0;
    };
    // No id repeats in `worn`, so ten ids that are all defaults leave out exactly one of the
    // eleven. Nine or eleven ids give false. Since `worn` covers the face too, it is empty only
    // when there are no facial or sticker ids either.
    return worn.empty() ||
           (worn.size() == defaults.size() - 1 && std::ranges::all_of(worn, isDefault));
}

std::string DressupGroupInfo::GetSuitId() const {
    // The order settles which suit is reported should more than one be set: style, then sku, then
    // collocation.
    if (!style.empty()) return style + "$style";
    if (!skuSuit.empty()) return skuSuit + "$sku";
    return collocation.empty() ? "" : collocation + "$collocation";
}

void DressupGroupInfo::SetSuitId(std::string_view text) {
    // Mirrors GetSuitId, which gives an empty text when there is no suit.
    if (text.empty()) return ClearSuitId();
    const auto parts = Split(text, '$');
    // An id that itself contains "$" gives three parts and is ignored, leaving the present suit in
    // place.
    if (parts.size() != 2) return;

    // Assigning the whole struct empties the other two members, which keeps at most one set.
    // "12$style" sets style to "12"; an unknown ending matches none of the three lines.
    if (parts[1] == "style") *this = {.style = parts[0]};
    if (parts[1] == "collocation") *this = {.collocation = parts[0]};
    if (parts[1] == "sku") *this = {.skuSuit = parts[0]};
}

}  // namespace diorama
