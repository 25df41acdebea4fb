#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "base/record.h"
#include "base/task.h"
#include "entity/ability.h"
#include "entity/dirty_component.h"
#include "entity/forward.h"
#include "services/forward.h"

namespace diorama {

/// Counts the changes of the zone's in-use list; the decoration panel refreshes its in-use menu on
/// each notice.
struct PersonalZoneInUseMenuUpdateComponent final : CSODirtyComponent<std::int64_t> {};

/// One prop of the room whose picture the server is asked for.
struct InUsePropItem {
    std::string asset_id;
    std::string prop_id;
    int prop_type = 1;  ///< 1 a prop, 2 a gift.

    FIELDS(asset_id, prop_id, prop_type)
};

struct AssetInfoItem {
    std::string prop_id;
    std::string all_thumb_path;

    FIELDS(prop_id, all_thumb_path)
};

struct AssetInfoItemList {
    std::vector<AssetInfoItem> list;

    FIELDS(list)
};

/// On the zone: the props that stand in its rooms, newest first, for the decoration panel's in-use
/// menu (walls, floors, ornaments, environment and containers are left out). It follows the zone's
/// objects that have both an object id and an asset id from its first activation on, and makes
/// their cards, asking the server for the pictures that it has not got yet.
class PersonalZoneInUseMenuAbility final : public CSOAbilityComponent {
public:
    using ThumbPaths = OrderedMap<std::string, std::string>;

    static constexpr char kGetUsePropListPath[] = "api/proxy/economy-api/asset/get_use_prop_list";

    bool HasInUseFurniture() const { return !furnitureObjList_.empty(); }

    /// The objects in use, newest first. Destroyed ones have left it.
    const std::vector<Ref<CObject>>& InUseFurniture() const { return furnitureObjList_; }

    /// The cards of the props in use that have a picture, in `assetId2ThumbPathDict` (by prop id,
    /// which the caller keeps between calls) or among those fetched before. A failed fetch adds
    /// none, and those props are asked for again next time.
    Task<std::vector<Ref<AssetUIItemInfo>>> GetInUseFurniture(ThumbPaths assetId2ThumbPathDict);

    /// The pictures fetched so far, by prop id.
    const ThumbPaths& FetchedThumbPaths() const { return fetchedThumbPaths_; }

private:
    void OnActive(bool active) override;
    void OnRemove() override;

    void OnFurnitureAdd(const Ref<CObject>& obj);
    void OnFurnitureRemove(const Ref<CObject>& obj);
    void MarkChanged();
    void Subscribe(bool subscribe);

    static bool IsInUse(const Ref<CObject>& obj);
    /// The gift id of a gift's furniture, else its asset id.
    static std::string PictureKey(const Ref<CObject>& obj);

    Ref<CSOCollection> inUseFurniture_;
    std::vector<Ref<CObject>> furnitureObjList_;
    std::int64_t inUseFurnitureListVersion_ = 0;
    ThumbPaths fetchedThumbPaths_;
    bool subscribed_ = false;
};

}  // namespace diorama
