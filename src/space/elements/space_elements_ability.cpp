/*
 * Builds a room's blocks and furniture from a stored document, and later reconciles the living
 * room with a newer one. The first load creates blocks, announces them, then lays the furniture on
 * the grid. An update changes blocks in place, then works in two phases: furniture and avatars are
 * taken off the grid and the ones missing from the document are removed, after which the listed
 * ones are updated or created. Objects held by the local event colliders are left out of the first
 * phase. Stack relations are linked once the furniture is complete.
 */
#include "space/elements/space_elements_ability.h"

#include <unordered_set>

#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "space/document/room_components.h"
#include "space/document/space_evt.h"
#include "space/elements/block_builders.h"
#include "space/elements/cso_faster.h"
#include "space/elements/furniture_builder.h"
#include "space/elements/furniture_relation.h"
#include "space/elements/gift_components.h"
#include "space/elements/space_block_ability.h"
#include "space/elements/space_furniture_ability.h"
#include "space/grid/space_grid_ability.h"
#include "space/interaction/avatar_faster.h"
#include "space/interaction/avatar_helper.h"
#include "space/interaction/space_avatar_ability.h"

namespace diorama {
namespace {

bool IsEventColider(const std::vector<Ref<CObject>>& colliders, const Ref<CObject>& element) {
    return std::ranges::count(colliders, element) > 0;
}

// Both callers run this after their furniture loop, so an item can be related to one that comes
// later in the list.
void LinkStacks(const Ref<CObject>& room, SpaceGridAbility& grid) {
    for (const auto& element :
         room->GetCollection<ObjectIdComponent, FurnitureRelationComponet>()->ObjectList()) {
        grid.UpdateFurnitureRelation(element);
    }
}

/// The part of an avatar's key after the space id.
std::string_view RealUid(std::string_view spaceUid, std::string_view spaceId) {
    // With space id "12", the key "12_34" gives "34". The key "123_4" stays whole, because the
    // character after the prefix is "3" and not an underscore, and a key without the prefix is
    // returned unchanged too. The result is a view into spaceUid and lives no longer than it.
    if (spaceUid.size() > spaceId.size() && spaceUid.starts_with(spaceId) &&
        spaceUid[spaceId.size()] == '_') {
        return spaceUid.substr(spaceId.size() + 1);
    }
    return spaceUid;
}

}  // namespace

void SpaceElementsAbility::LoadNormalSpaceChildren(const Ref<SpaceMetaModel>& metaModel) const {
    if (!metaModel) return;
    for (const auto& block : metaModel->BlockList) {
        CSO::CreateWithParent<BlockBuilder>(cso, "block", {block, cso});
    }
    // Listeners hear this when the blocks exist but none of the document's furniture has been
    // built yet.
    cso->SendEvt(CSOSpaceEvt::blocksLoaded);

    const auto grid = cso->GetAbility<SpaceGridAbility>();
    for (const auto& record : metaModel->FurnitureList) {
        if (const auto& giftId = record->GiftId; giftId && !giftId->empty()) {
            // A gift that has become this furniture makes way for it.
            if (const auto gift = cso->GetChildByKey<GiftIdComponent>(*giftId)) gift->Destroy();
        }
        const auto furniture = CSOFurnitureHelper::MarkFurniture(
            CSO::CreateWithParent<FurnitureBuilder>(cso, "furniture", {record}));
        // Each piece is built and marked before it is laid on the grid.
        grid->AddLaidFurniture(furniture);
    }
    LinkStacks(cso, *grid);
}

void SpaceElementsAbility::Update(const Ref<ZoneSpaceModel>& spaceModel) const {
    if (!spaceModel) return;
    // The document is stored only in a room that has the personal zone's data components; the
    // reconciling below runs for other rooms as well.
    if (cso->HasComp<PersonalZoneSpaceMetaDataComponent, PersonalZoneSpaceVersionDataComponent>()) {
        StoreRoomDocument(cso, spaceModel);
    }
    const auto grid = cso->GetAbility<SpaceGridAbility>();
    const auto furnitureAbility = cso->GetAbility<SpaceFurnitureAbility>();
    const auto blockAbility = cso->GetAbility<SpaceBlockAbilityComponent>();
    const auto colliderData = cso->GetComp<SpaceLocalColiderDataComponent>();
    const std::vector<Ref<CObject>> colliders =
        colliderData ? colliderData->Coliders() : std::vector<Ref<CObject>>();

    const auto blocks = cso->GetCollection<SpaceCSOBlockComponent>()->ObjectList();
    for (const auto& model : spaceModel->BlockList) {
        const auto block = std::ranges::find_if(blocks, [&](const Ref<CObject>& candidate) {
            const auto index = FastBlock(candidate).Index();
            return index && index->index() == model->Index;
        });
        // A model whose index matches no block is skipped, so a new index in the document does not
        // create a block.
        if (block != blocks.end() && blockAbility) blockAbility->Update(*block, model);
    }

    // Everything comes off the grid before anything goes back, so that a furniture may take the
    // place that another has left, whatever the order of the list. A set keeps this linear.
    std::unordered_set<std::string_view> kept;
    for (const auto& record : spaceModel->FurnitureList) kept.insert(record->ObjectId());
    for (const auto& furniture : cso->GetCollection<SpaceCSOFurnitureComponent>()->ObjectList()) {
        // Furniture held by an event collider stays on the grid and is not removed, even if the
        // document no longer lists it.
        if (!furniture || furniture->Destroyed() || IsEventColider(colliders, furniture)) continue;
        grid->CollectObject(furniture);
        const auto& id = FastFurniture(furniture).ObjectId()->ObjId();
        // The removal gets its own copy of the id, since the reference may belong to the furniture
        // that is about to go.
        if (!kept.contains(id)) furnitureAbility->FurnitureRemove(std::string(id));
    }

    const auto avatars = cso->GetAbility<SpaceAvatarAbility>();
    const std::string spaceId =
        cso->HasComp<SpaceIdDataComponent>() ? cso->GetComp<SpaceIdDataComponent>()->SpaceId() : "";
    // The views point into the UserId strings of the avatar records, so that list must not change
    // while the set is in use.
    std::unordered_set<std::string_view> users;
    for (const auto& record : spaceModel->AvatarList) {
        if (record->UserId) users.insert(*record->UserId);
    }
    for (const auto& avatar : cso->GetCollection<AvatarUserIdComponent>()->ObjectList()) {
        if (avatar->Destroyed() || IsEventColider(colliders, avatar)) continue;
        grid->CollectObject(avatar);
        const auto& key = FastAvatar(avatar).AvatarUserId()->UserId();
        // The set holds plain user ids while an avatar's key may carry the space id, so the prefix
        // is cut off before the lookup. The removal itself takes the full key.
        if (!users.contains(RealUid(key, spaceId)) && avatars) avatars->AvatarRemove(key);
    }

    for (const auto& record : spaceModel->FurnitureList) {
        // What survived the first phase is updated in place; a record without a living object is
        // built anew.
        if (const auto furniture = furnitureAbility->GetFurniture(record->ObjectId())) {
            furnitureAbility->UpdateFurniture(furniture, record);
        } else {
            furnitureAbility->LoadFurniture<FurnitureBuilder>(record, false);
        }
    }
    LinkStacks(cso, *grid);

    if (!avatars) return;
    for (const auto& record : spaceModel->AvatarList) {
        if (!record) continue;
        // This is the reverse of RealUid: the record's plain user id is turned into the key under
        // which the room knows the avatar.
        const auto uid = AvatarHelper::RealUid2SpaceUid(record->UserId.value_or(""), spaceId);
        if (const auto avatar = avatars->GetAvatar(uid)) {
            avatars->UpdateAvatar(record, avatar);
        } else {
            avatars->LoadAvatar(record, nullptr, false);
        }
    }
}

bool SpaceElementsAbility::CheckHasAssetIdInSpace(std::string_view assetId) const {
    // The search ends at the first match and compares whole ids.
    return std::ranges::any_of(cso->GetCollection<AssetIdComponent>()->ObjectList(),
                               [assetId](const Ref<CObject>& element) {
                                   return Fast(element).AssetId()->AssetId() == assetId;
                               });
}

}  // namespace diorama
