/*
 * Keeps a live list of the props in use and turns it into menu cards. Activation subscribes to a
 * collection of objects with both ids; each add or remove updates the list and publishes a new
 * version number. GetInUseFurniture works on a snapshot of that list: it gathers the known
 * pictures, asks the server once for the missing ones, and builds a card for each object whose
 * picture is known.
 */
#include "features/zone/decoration/in_use_menu.h"

#include <algorithm>

#include "bridge/http_request.h"
#include "entity/collection.h"
#include "features/zone/loading/zone_faster.h"
#include "services/cards/space_cards.h"
#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "space/elements/block_components.h"
#include "space/elements/gift_components.h"
#include "space/elements/wall_ornament_builder.h"

namespace diorama {

REGISTER_TYPE(PersonalZoneInUseMenuAbility);
REGISTER_TYPE(PersonalZoneInUseMenuUpdateComponent);

void PersonalZoneInUseMenuAbility::OnActive(bool active) {
    // The collection is made on the first activation and kept, so later activations subscribe to
    // the same one.
    if (active && !inUseFurniture_) {
        inUseFurniture_ = cso->GetCollection<ObjectIdComponent, AssetIdComponent>();
    }
    Subscribe(active);
}

void PersonalZoneInUseMenuAbility::OnRemove() {
    Subscribe(false);
}

void PersonalZoneInUseMenuAbility::Subscribe(bool subscribe) {
    // Makes repeated calls harmless: a second activation would otherwise list each object twice,
    // and OnRemove may follow a deactivation that has already unsubscribed.
    if (!inUseFurniture_ || subscribed_ == subscribe) return;
    subscribed_ = subscribe;
    const Delegate<void(const Ref<CObject>&)> add{this,
                                                  &PersonalZoneInUseMenuAbility::OnFurnitureAdd};
    const Delegate<void(const Ref<CObject>&)> remove{
        this, &PersonalZoneInUseMenuAbility::OnFurnitureRemove};
    if (subscribe) {
        inUseFurniture_->OnAdd += add;
        inUseFurniture_->OnRemove += remove;
    } else {
        inUseFurniture_->OnAdd -= add;
        inUseFurniture_->OnRemove -= remove;
    }
}

bool PersonalZoneInUseMenuAbility::IsInUse(const Ref<CObject>& obj) {
    // Asked once, when the object joins the collection; a marker component added later does not
    // take it off the list.
    return !obj->HasComp<WallTypeComponent>() && !obj->HasComp<WallOrnamentTypeComponent>() &&
           !obj->HasComp<SpaceCSOBackgroundComponent>() &&
           !obj->HasComp<SpaceCSOClimateComponent>() && !obj->HasComp<SpaceCSOLightComponent>() &&
           !obj->HasComp<SpaceCSOContainerComponent>();
}

void PersonalZoneInUseMenuAbility::OnFurnitureAdd(const Ref<CObject>& obj) {
    if (!obj || !IsInUse(obj)) return;
    furnitureObjList_.insert(furnitureObjList_.begin(), obj);
    MarkChanged();
}

void PersonalZoneInUseMenuAbility::OnFurnitureRemove(const Ref<CObject>& obj) {
    // An object that was never listed, such as a wall, erases nothing here but still counts as a
    // change.
    std::erase(furnitureObjList_, obj);
    MarkChanged();
}

void PersonalZoneInUseMenuAbility::MarkChanged() {
    // Counting first makes the first change a notice too: the component starts at 0.
    ++inUseFurnitureListVersion_;
    // The count goes up even when the component is absent, so the next notice carries the full
    // total.
    if (const auto update = FastPersonalZone(cso).PersonalZoneInUseMenuUpdate()) {
        update->SetValue(inUseFurnitureListVersion_);
    }
}

std::string PersonalZoneInUseMenuAbility::PictureKey(const Ref<CObject>& obj) {
    // Must pick the same id that GetInUseFurniture sends as prop_id, or the fetched pictures would
    // not be found again.
    if (const auto gift = obj->GetComp<GiftIdComponent>(); gift && !gift->GiftID().empty()) {
        return gift->GiftID();
    }
    const auto asset = obj->GetComp<AssetIdComponent>();
    return asset ? asset->AssetId() : std::string();
}

Task<std::vector<Ref<AssetUIItemInfo>>> PersonalZoneInUseMenuAbility::GetInUseFurniture(
    ThumbPaths assetId2ThumbPathDict) {
    // Earlier fetches fill the gaps only; a path that the caller passed in wins over the stored
    // one.
    for (const auto& [propId, path] : fetchedThumbPaths_) {
        if (!assetId2ThumbPathDict.Find(propId))
            assetId2ThumbPathDict.insert_or_assign(propId, path);
    }

    // A copy, because the list may change during the wait below; its references also keep the
    // objects alive until the cards are made.
    const std::vector<Ref<CObject>> objects = furnitureObjList_;
    std::vector<InUsePropItem> request;
    for (const auto& obj : objects) {
        InUsePropItem item;
        if (const auto asset = obj->GetComp<AssetIdComponent>()) item.asset_id = asset->AssetId();
        item.prop_id = item.asset_id;
        if (const auto gift = obj->GetComp<GiftIdComponent>(); gift && !gift->GiftID().empty()) {
            item.prop_id = gift->GiftID();
            item.prop_type = 2;
        }
        // Each id is asked for once. Two chairs of asset "a1" and a gift "g7" made from "a1" give
        // two items: prop "a1" of type 1 and prop "g7" of type 2, both with asset id "a1".
        const bool asked = std::ranges::any_of(
            request, [&](const InUsePropItem& other) { return other.prop_id == item.prop_id; });
        if (item.prop_id.empty() || assetId2ThumbPathDict.Find(item.prop_id) || asked) continue;
        request.push_back(std::move(item));
    }

    // With every picture known there is no request and the cards are made without waiting.
    if (!request.empty()) {
        const auto reply = co_await HttpRequest::HttpPostRequestAsync(
            kGetUsePropListPath, Json{{"data", ToJson(request)}});
        if (cso->Destroyed()) co_return {};
        if (const auto pictures = reply->TryResultAs<AssetInfoItemList>()) {
            for (const auto& picture : pictures->list) {
                // Stored twice: in the local map for the cards of this call, and in the member so
                // that later calls need not ask again.
                assetId2ThumbPathDict.insert_or_assign(picture.prop_id, picture.all_thumb_path);
                fetchedThumbPaths_.insert_or_assign(picture.prop_id, picture.all_thumb_path);
            }
        }
    }

    std::vector<Ref<AssetUIItemInfo>> cards;
    for (const auto& obj : objects) {
        const std::string* picture = assetId2ThumbPathDict.Find(PictureKey(obj));
        const auto objectId = obj->GetComp<ObjectIdComponent>();
        const auto asset = obj->GetComp<AssetIdComponent>();
        // The components are read afresh after the wait and may be gone by then. Objects without a
        // picture are left out too, so there can be fewer cards than objects in use.
        if (!picture || !objectId || !asset) continue;
        cards.push_back(UIItemInfoHelper::CreateCard<AssetUIItemInfo>(
            "in_use_furniture", objectId->ObjId(), asset->AssetId(), *picture));
    }
    co_return cards;
}

}  // namespace diorama
