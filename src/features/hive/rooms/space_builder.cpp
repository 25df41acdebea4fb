/*
 * Creates the rooms of a hive zone, loads what stands in them and wraps their gifts when the
 * status calls for it. The zone's ability makes one child for each document, and the place in the
 * list becomes the slot, which fixes the room's position and, for a document without an id, its
 * key. Building adds data, views, abilities and states in that order. The create state then loads
 * the elements and avatars, and passes to the preview state once all are created. Apart from this,
 * a view on the room follows the gift statuses.
 */
#include "features/hive/rooms/space_builder.h"

#include "entity/entity.h"
#include "features/hive/components.h"
#include "features/hive/rooms/avatar_stand_view.h"
#include "features/hive/rooms/position_helper.h"
#include "features/hive/states/zone_faster.h"
#include "features/zone/components.h"
#include "features/zone/gifts/furniture_gift_view.h"
#include "features/zone/sync/avatar_interact_anim_view.h"
#include "space/document/element_components.h"
#include "space/document/placement_components.h"
#include "space/document/room_components.h"
#include "space/document/space_contexts.h"
#include "space/elements/cso_faster.h"
#include "space/elements/gift_components.h"
#include "space/elements/space_elements_ability.h"
#include "space/grid/cso_grid.h"
#include "space/grid/space_grid_ability.h"
#include "space/grid/views/placeable_sync_views.h"
#include "space/interaction/space_avatar_ability.h"

namespace diorama {

// The prefix is looked for anywhere in the id, not only at its start.
bool NotEmptySpace(const std::string& spaceId) {
    return !spaceId.empty() && spaceId.find(kVirtualSpacePrefix) == std::string::npos;
}

std::string HiveSpaceBuilder::getSpaceId() const {
    // A document without an id and one with an empty id are treated alike: in slot 4 both give
    // "virtual_space_4".
    const std::string id =
        zoneSpaceModel && zoneSpaceModel->SpaceId ? *zoneSpaceModel->SpaceId : std::string();
    return id.empty() ? kVirtualSpacePrefix + std::to_string(spaceIndex_) : id;
}

void HiveSpaceBuilder::OnBuild(const Ref<CObject>& cso, const Args& args) {
    if (!args.empty()) {
        zoneSpaceModel = args.GetOr<Ref<ZoneSpaceModel>>(0);
        spaceIndex_ = args.GetOr<int>(1);
    }
    // Checked before anything is added to the entity, since the steps below take the document as
    // given. With no arguments, the document already held by the builder is used.
    if (!zoneSpaceModel) throw Error("a hive room needs a room document");
    BuildDataComponent(cso);
    BuildViewComponent(cso);
    BuildAbility(cso);
    BuildState(cso);
}

void HiveSpaceBuilder::BuildDataComponent(const Ref<CObject>& cso) {
    // The room is found by this key: the share picture looks up the owner's room with the owner's
    // user id.
    cso->AddComp<SpaceIdDataComponent>(getSpaceId());
    cso->AddComp<PersonalZoneSpaceMetaDataComponent>();
    cso->AddComp<PersonalZoneSpaceVersionDataComponent>();
    cso->AddComp<HiveZonePosIndexDataComponent>()->Value = spaceIndex_;
    cso->AddComp<SpaceGridDataComponent>();
    cso->AddComp<SpaceLocalColiderDataComponent>();
    cso->AddComp<HiveSpaceBanStatusDataComponent>();
}

void HiveSpaceBuilder::BuildViewComponent(const Ref<CObject>& cso) {
    // The slot must lie inside the current position table, or the lookup throws; the table for the
    // slot count has to be selected before the rooms are created.
    cso->Transform()->SetLocalPosition(HiveSpacePositionHelper::GetSpaceIndexPosition(spaceIndex_));
    cso->AddView<SpaceAvatarInteractAnimView>();
    cso->AddView<SpacePlaceableObjSyncView>();
    cso->AddView<HiveGiftView>();
    // Keeps the members where the camera shows them whole, whatever their documents say.
    cso->AddView<HiveSpaceAvatarStandView>();
    cso->AddContext<SpaceTransformContext>()->SpaceTransform = cso->Transform();
    cso->AddContext<SpaceIdContext>()->SpaceId = getSpaceId();
    cso->AddContext<SpaceFuncContext>()->SetZoneCso(cso);
    SetData(cso, zoneSpaceModel);
}

void HiveSpaceBuilder::BuildAbility(const Ref<CObject>& cso) {
    AddRoomAbilities(cso, RoomSelection::None);
}

void HiveSpaceCreateSpaceState::OnEnter(const Args& args) {
    // Without a document nothing is loaded, but the collection is still watched, so OnUpdate can
    // decide when to go on.
    if (const auto meta = args.GetOr<Ref<SpaceMetaModel>>(0)) {
        cso->GetAbility<SpaceElementsAbility>()->LoadNormalSpaceChildren(meta);
        cso->GetAbility<SpaceAvatarAbility>()->LoadAvatars(meta->AvatarList);
    }
    allObjs_ = cso->GetCollection<CreateCompleteComponent>();
}

void HiveSpaceCreateSpaceState::OnUpdate() {
    if (allObjs_ && AllCreated<CreateCompleteComponent>(*allObjs_)) {
        EnterState<HiveSpacePreviewState>();
    }
}

void HiveZoneCreateSpaceElementAbility::CreateSpaceElement(
    const std::vector<Ref<ZoneSpaceModel>>& spaceList) {
    for (std::size_t i = 0; i < spaceList.size(); ++i) {
        CSO::CreateWithParent<HiveSpaceBuilder>(cso, "HiveSpace" + std::to_string(i),
                                                {spaceList[i], static_cast<int>(i)});
    }
    // Set after the loop, so that whoever reacts to it finds all the room entities in place; their
    // elements may still be loading. An empty list sets it too.
    FastHiveZone(cso).HiveZoneCreateSpaceCSOEndData()->SetValue(true);
}

void HiveGiftView::OnStart() {
    subscription_ =
        cso->GetCollection<PersonalZoneFurnitureGiftStatusDataComponent>()->OnDirty.Connect(
            {this, &HiveGiftView::OnGiftStatusChange});
}

void HiveGiftView::OnRemove() {
    subscription_ = {};
}

void HiveGiftView::OnGiftStatusChange(const Ref<CObject>& obj,
                                      const Ref<CSODirtyComponent<>>& /*comp*/) {
    ChangeStatus(obj);
}

// The entity is taken by value, so the coroutine keeps its own reference while it waits for the
// wrapping.
Task<> HiveGiftView::ChangeStatus(Ref<CObject> obj) {
    const auto status = FastFurniture(obj).PersonalZoneFurnitureGiftStatusData();
    if (obj->Destroying() || !status || status->ToStatus() == status->CurrentStatus()) co_return;
    const GiftStatus to = status->ToStatus();
    // Recorded before the wrapping starts: a further signal for the same status, even one raised
    // by this call, then finds both values equal and returns above instead of wrapping twice.
    status->SetCurrentStatus(to);
    auto giftView = obj->GetView<PersonalZoneFurnitureGiftView>();
    if (!giftView) giftView = obj->AddView<PersonalZoneFurnitureGiftView>();
    // The gift view is added for whichever status comes first, but only these two go on to wrap
    // the gift.
    if (to != GiftStatus::BeforePreview && to != GiftStatus::Package) co_return;
    // The second argument is true only for a gift that has a placement component.
    co_await AttachTaskToComp(
        giftView->Package(true, obj->GetComp<SpacePlacementComponent>() != nullptr));
}

}  // namespace diorama
