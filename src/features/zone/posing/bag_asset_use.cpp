/*
 * Applies a bag asset, a motion or a prop, to an avatar in a room. ProcessOwnMsg takes the
 * request, GetUseBagAssetOnStage picks the command by asset type, and Excute runs it: InitData
 * works out the target state, ClearAndFindPos seeks a place, ReadyToPlace applies the state and
 * OnExcute does the subclass's part. The steps pass their results on in members such as
 * m_avatarChange, m_targetAvatarModel and m_targetBounds, so their order is fixed. GetSyncMsg
 * comes last, since it describes what was placed.
 */
#include "features/zone/posing/bag_asset_use.h"

#include "catalog/pavra_schema.pb.h"
#include "entity/entity.h"
#include "features/zone/loading/room_faster.h"
#include "features/zone/sync/room_sync.h"
#include "services/assets/service_asset_mgr.h"
#include "services/data/data_center.h"
#include "services/root/host_abilities.h"
#include "services/root/my_app.h"
#include "space/document/element_components.h"
#include "space/document/placement_components.h"
#include "space/document/space_contexts.h"
#include "space/elements/avatar_interact_component.h"
#include "space/elements/cso_faster.h"
#include "space/elements/furniture_builder.h"
#include "space/elements/space_furniture_ability.h"
#include "space/grid/space_grid_ability.h"
#include "space/interaction/avatar_components.h"
#include "space/interaction/avatar_faster.h"
#include "space/interaction/space_avatar_interact_ability.h"

namespace diorama {
namespace {

/// Where a held prop waits, out of sight, for the hand that takes it.
constexpr Vector3Int kParkedProp{999, 999, 999};

std::string_view ObjectIdOf(const Ref<CObject>& obj) {
    // A null object and one without an id component both give an empty view.
    const auto id = obj ? obj->GetComp<ObjectIdComponent>() : nullptr;
    return id ? std::string_view(id->ObjId()) : std::string_view();
}

}  // namespace

// The command

CSOSpaceUseAssetBaseCommand::CSOSpaceUseAssetBaseCommand(UseAssetParam param)
    : m_param(std::move(param)), space(m_param.space) {}

bool CSOSpaceUseAssetBaseCommand::Excute() {
    InitData();
    // InitData leaves the avatar null when the space, the avatar or the interact ability is
    // missing. This one check covers all three, and the later steps use them unchecked.
    if (!m_avatar) return false;
    // The place is sought before ReadyToPlace, so on failure the target motion, seat and hold have
    // not been applied.
    if (!ClearAndFindPos()) {
        OnFindPosFail();
        return false;
    }
    ReadyToPlace();
    // Only OnExcute is covered: its exceptions are logged and become false, while one from an
    // earlier step goes on to the caller.
    try {
        return OnExcute();
    } catch (const std::exception& error) {
        Log::Error("using {} failed: {}", m_param.assetId, error.what());
        return false;
    }
}

void CSOSpaceUseAssetBaseCommand::InitData() {
    m_avatar = space ? space->GetChildByKey<AvatarUserIdComponent>(m_param.uid) : nullptr;
    m_avatarChange = AvatarChange::NoTouchAndSize;
    const auto sit = space ? space->GetAbility<SpaceAvatarInteractAbility>() : nullptr;
    if (!m_avatar || !sit) {
        m_avatar = nullptr;
        return;
    }
    // Gives the state the avatar would have with this asset: seat, hold, motion, size, bag
    // furniture and the furniture that must make way.
    m_targetAvatarModel = sit->InteractConflic(m_avatar, m_param.assetId, m_index);
    m_targetSize = m_targetAvatarModel.size;
    m_needRemoveFurnitures = m_targetAvatarModel.needRemoveFurnitures;

    const bool standing = AvatarHelper::CheckAvatarAnimStatus(m_avatar) == AvatarAnimStatus::OnPose;
    const bool seatProp = AvatarHelper::IsSitProp(m_param.assetId);
    const bool willStand = m_targetAvatarModel.sit.empty();
    // A standing avatar given a seat prop sits down. A seated one stands up only if the asset is
    // no seat prop and the target state has no seat. Anything else keeps its stance, and a target
    // size of zero then means that no place is needed: a standing avatar taking a hand prop with
    // size (0, 0, 0) gets NoTouchAndSize.
    if (standing && seatProp) {
        m_avatarChange = AvatarChange::StandToSit;
    } else if (!standing && !seatProp && willStand) {
        m_avatarChange = AvatarChange::SitToStand;
    } else {
        m_avatarChange =
            m_targetSize == Vector3Int(0) ? AvatarChange::NoTouchAndSize : AvatarChange::NoTouch;
    }
}

bool CSOSpaceUseAssetBaseCommand::ClearAndFindPos() {
    // Nothing has to be found, which counts as success; the target bounds are left as they were.
    if (m_avatarChange == AvatarChange::NoTouchAndSize) return true;
    const auto sit = space->GetAbility<SpaceAvatarInteractAbility>();
    const auto bounds = sit->ClearAndFindPos(m_needRemoveFurnitures, m_avatar, m_targetSize);
    if (!bounds) return false;
    m_targetBounds = *bounds;
    return true;
}

void CSOSpaceUseAssetBaseCommand::ReadyToPlace() {
    auto& grid = *space->GetAbility<SpaceGridAbility>();
    const auto bag = FastAvatar(m_avatar).AvatarBagSitFurniture();
    // The furniture in the way leaves the grid before the avatar or a new seat is laid down. The
    // bag notes its ids for removal.
    for (const auto& furniture : m_needRemoveFurnitures) {
        if (!furniture || furniture->Destroying()) continue;
        grid.CollectObject(furniture);
        if (bag) bag->AddFurniturePrepareToRemove(std::string(ObjectIdOf(furniture)));
    }
    if (bag) bag->SetValue(m_targetAvatarModel.bagFurniture);
    FastAvatar(m_avatar).AvatarMotion()->SetValue(m_targetAvatarModel.motion);

    const auto sit = space->GetAbility<SpaceAvatarInteractAbility>();
    // The interaction is stopped only when the target has no seat, and before the new seat and
    // hold are set.
    if (m_targetAvatarModel.sit.empty()) sit->StopInteract(m_avatar, false);
    const auto interact = FastAvatar(m_avatar).AvatarInteract();
    interact->SetValue(m_targetAvatarModel.sit, m_targetAvatarModel.hold);

    if (m_avatarChange == AvatarChange::SitToStand) {
        // The position is set before the avatar is laid on the grid, so that it is laid down at
        // the place found. An avatar that sits down leaves the grid instead; with NoTouch it is
        // not moved here.
        m_avatar->GetComp<SpacePlacementComponent>()->SetPos(m_targetBounds.min);
        grid.LayDownObject(m_avatar);
    } else if (m_avatarChange == AvatarChange::StandToSit) {
        grid.CollectObject(m_avatar);
    }
    // The same pair as above, set again so that seat and hold end at the target whatever the grid
    // steps did to them.
    interact->SetValue(m_targetAvatarModel.sit, m_targetAvatarModel.hold);
}

// Motions

bool CSOSpaceUseBagMotionCommand::OnExcute() {
    FastAvatar(m_avatar).AvatarMotion()->SetMotionInfo(m_param.assetId, m_index, false);
    // Without a change of size the new motion is all there is to do.
    if (m_avatarChange == AvatarChange::NoTouchAndSize) return true;
    auto& grid = *space->GetAbility<SpaceGridAbility>();
    // The avatar is off the grid while its size and position change, and goes back only when both
    // are set. Changed in place, the grid would still hold it as it was laid down before.
    grid.CollectObject(m_avatar);
    m_avatar->GetComp<SizeComponent>()->SetSize(m_targetSize);
    m_avatar->GetComp<SpacePlacementComponent>()->SetPos(m_targetBounds.min);
    grid.LayDownObject(m_avatar);
    return true;
}

void CSOSpaceUseBagMotionCommand::OnFindPosFail() {
    MyApp::ToastAbility()->ShowNAToast(kNoRoomToast);
}

std::vector<RoomDynamicInfoSendData> CSOSpaceUseBagMotionCommand::GetSyncMsg(
    const PersonalZoneSpaceSyncAbilityComponent& /*sync*/) {
    return PersonalZoneSpaceSyncAbilityComponent::GetBagAvatarAnim(m_avatar,
                                                                   m_needRemoveFurnituresData);
}

// Props

void SpaceUseBagPropCommand::InitData() {
    const auto avatar = space ? space->GetChildByKey<AvatarUserIdComponent>(m_param.uid) : nullptr;
    const auto sit = space ? space->GetAbility<SpaceAvatarInteractAbility>() : nullptr;
    if (!avatar || !sit || !sit->IsBagAssetProp(avatar, m_param.assetId, 0, m_index)) {
        // The base repeats the lookups and handles a missing avatar or ability itself.
        CSOSpaceUseAssetBaseCommand::InitData();
        return;
    }
    // As it is: placing it again changes nothing.
    m_avatar = avatar;
    m_bagSameAsset_ = true;
    // Excute still runs ReadyToPlace, so the target state is filled from the current one below.
    // Left empty, it would take the seat and hold from the avatar.
    m_avatarChange = AvatarChange::NoTouchAndSize;
    const auto interact = FastAvatar(avatar).AvatarInteract();
    m_targetAvatarModel.sit = interact->Sit;
    m_targetAvatarModel.hold = interact->Hold;
    m_targetAvatarModel.motion = FastAvatar(avatar).AvatarMotion()->Motion();
    m_targetAvatarModel.bagFurniture = FastAvatar(avatar).AvatarBagSitFurniture()->Furniture();
}

bool SpaceUseBagPropCommand::OnExcute() {
    // Success without work: the prop is already in use, and GetSyncMsg then gives no messages.
    if (m_bagSameAsset_) return true;
    PlaceBagFurniture();
    return m_BagFurniture_ != nullptr;
}

void SpaceUseBagPropCommand::PlaceBagFurniture() {
    const bool isSit = AvatarHelper::IsSitProp(m_param.assetId);
    const auto furnitures = space->GetAbility<SpaceFurnitureAbility>();
    const auto furniture = furnitures->AddFurniture<FurnitureBuilder>(m_param.assetId, true);
    // No furniture leaves m_BagFurniture_ null, which OnExcute reports as false.
    if (!furniture) return;
    const std::string objectId(ObjectIdOf(furniture));
    const std::string avatarId = m_param.uid;
    const auto avatarInteract = FastAvatar(m_avatar).AvatarInteract();
    const auto furnitureInteract = FastFurniture(furniture).FurnitureInteract();

    if (isSit) {
        const auto avatarPlacement = m_avatar->GetComp<SpacePlacementComponent>();
        const auto placement = furniture->GetComp<SpacePlacementComponent>();
        // The seat takes the place found for the avatar and keeps the avatar's direction and
        // rotation. It is laid on the grid before the two are linked, each side holding the
        // other's id with seat 0 and the same index.
        placement->SetPlacement(
            {m_targetBounds.min, avatarPlacement->Direction(), avatarPlacement->Rotation()});
        space->GetAbility<SpaceGridAbility>()->LayDownObject(furniture);
        m_BagFurniture_ = furniture;
        if (furnitureInteract) furnitureInteract->SetSit(avatarId, 0, m_index);
        if (avatarInteract) avatarInteract->SetSit(objectId, 0, m_index);
        // The avatar moves onto the seat only if it is not there yet: from (3, 0, 2) it goes to a
        // seat at (4, 0, 2) and takes the seat's rotation, while at the same position its
        // placement is left alone.
        if (avatarPlacement->Pos() != placement->Pos()) {
            avatarPlacement->SetPlacement(
                {placement->Pos(), FaceDirection::FaceY, placement->Rotation()});
        }
    } else {
        m_BagFurniture_ = furniture;
        // A held prop is given a position but is not laid on the grid here, so this step takes no
        // cells for it. The avatar gets both its id and the object itself.
        furniture->GetComp<SpacePlacementComponent>()->SetPos(kParkedProp);
        if (furnitureInteract) furnitureInteract->SetHold(avatarId, m_index);
        if (avatarInteract) {
            avatarInteract->SetHold(objectId, m_index);
            avatarInteract->SetHoldObj(objectId, furniture);
        }
    }
    // Runs for seats and held props alike, so the bag records the new furniture in both cases.
    if (const auto bag = FastAvatar(m_avatar).AvatarBagSitFurniture()) {
        bag->SetSit(objectId, 0, m_index);
    }
}

void SpaceUseBagPropCommand::OnFindPosFail() {
    MyApp::ToastAbility()->ShowNAToast(kNoRoomToast);
}

std::vector<RoomDynamicInfoSendData> SpaceUseBagPropCommand::GetSyncMsg(
    const PersonalZoneSpaceSyncAbilityComponent& sync) {
    if (m_bagSameAsset_) return {};
    return sync.GetAvatarCreateAndSitOnFurniture(m_avatar, ObjectIdOf(m_BagFurniture_),
                                                 m_needRemoveFurnituresData,
                                                 AvatarHelper::IsSitProp(m_param.assetId));
}

// The sync ability's entry

std::unique_ptr<CSOSpaceUseAssetBaseCommand>
PersonalZoneSpaceSyncAbilityComponent::GetUseBagAssetOnStage(std::string uid, int& index,
                                                             std::string assetId,
                                                             std::string objectId) const {
    UseAssetParam param{.uid = std::move(uid),
                        .space = cso,
                        .assetId = std::move(assetId),
                        .objectId = std::move(objectId),
                        .index = index};
    ::Asset::AssetType type{};
    // Fills in the type as well; an asset without a configuration gives no command.
    if (!ServiceAssetMgr::Instance()->GetConf(param.assetId, &type)) return nullptr;
    switch (type) {
        case ::Asset::AssetType_Status:
        case ::Asset::AssetType_Emotion:
        case ::Asset::AssetType_Posture:
        case ::Asset::AssetType_RhythmDance:
            return std::make_unique<CSOSpaceUseBagMotionCommand>(std::move(param));
        case ::Asset::AssetType_Prop:
            return std::make_unique<SpaceUseBagPropCommand>(std::move(param));
        // Other asset types have no command, and ProcessOwnMsg then stops without a message or a
        // callback.
        default: return nullptr;
    }
}

void PersonalZoneSpaceSyncAbilityComponent::ProcessOwnMsg(const PrepareMotion& request) {
    if (request.type != motionType::Publish) return;
    const auto spaceId = FastPersonalZoneSpace(cso).SpaceIdData();
    if (!spaceId) return;
    // Avatars are looked up by an id made from the user's id and the space's, not by the user's id
    // alone.
    const std::string uid =
        AvatarHelper::RealUid2SpaceUid(DataCenter::Instance()->MyUserId, spaceId->SpaceId());
    if (!cso->GetChildByKey<AvatarUserIdComponent>(uid)) return;
    int index = request.index;
    const auto command = GetUseBagAssetOnStage(uid, index, request.assetId, "");
    // A failed command sends nothing and does not call back; the callback below reports success
    // only.
    if (!command || !command->Excute()) return;
    // The messages are built after Excute because a prop's message needs the object id of the
    // furniture it has just created.
    SendSyncMsg(command->GetSyncMsg(*this));
    if (request.callBack) request.callBack(true, request.assetId);
}

}  // namespace diorama
