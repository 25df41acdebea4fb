/*
 * Places a container on a block's wall, fills it from a user's feed, and opens the host's pages
 * for it. Placement goes from the block's grid position to a cell, then to a wall center, then to
 * a rounded start position; FindPlacementBlock goes back from a position to the block. Contents
 * arrive by callback and end in the element's FeedContentInfoComponent. Since an element can go
 * while a request or a page is pending, both paths check it again before they touch it.
 */
#include "space/elements/container_helper.h"

#include <cmath>

#include "bridge/business_track_helper.h"
#include "bridge/engine_to_native.h"
#include "bridge/native_manager.h"
#include "catalog/pavra_schema.pb.h"
#include "entity/cso.h"
#include "kit/local_storage.h"
#include "services/data/content_notices.h"
#include "services/data/data_center.h"
#include "space/document/kind_markers.h"
#include "space/document/placement_components.h"
#include "space/document/space_contexts.h"
#include "space/elements/block_components.h"
#include "space/elements/container_components.h"
#include "space/elements/interact_container_builder.h"
#include "space/elements/space_container_ability.h"
#include "space/grid/furniture_helper.h"

namespace diorama {
namespace {

constexpr int kContentPageSize = 10;
constexpr std::string_view kNewUserProgressKey = "PersonalZoneNewUserProgressKey";
constexpr std::string_view kCard = "postPicStatus_card";

/// Opens a page, waits for it to close and reloads the container, if it is still there.
Task<> PushAndReload(std::string route, Json params, Ref<CObject> container) {
    co_await NativeManager::SendNativeService(
        HostApi::PageRouterService::kPush,
        PageRouterObjParams{std::move(route), std::move(params)});
    // The Ref keeps the object through the wait, but the space may have begun to destroy it while
    // the page was open, so such a container is skipped.
    if (!container || container->Destroying()) co_return;
    if (const auto ability = container->GetAbility<ContainerPhotoAndTextAbility>()) {
        ability->LoadContent();
    }
}

}  // namespace

Any ContainerHelper::WallTypeArg(const ::Asset::WallTypeInfo* wallType) {
    return wallType ? Any(*wallType) : Any();
}

// The block model must not be null. The wall's ids are copied into a fresh model; without a wall
// record that model keeps its default ids, and the container is still built and placed.
Ref<CObject> ContainerHelper::LoadContainer(const Ref<CObject>& space, const Ref<CObject>& block,
                                            const Ref<SpaceBlockModel>& blockModel, bool isLeft,
                                            const ::Asset::WallTypeInfo* wallType) {
    const auto& wall = isLeft ? blockModel->LeftWall : blockModel->RightWall;
    const auto model = New<SpaceFurnitureModel>();
    if (wall) {
        model->AssetId = wall->AssetId;
        model->SetObjectId(wall->ObjectId());
    }
    const auto container =
        CSO::CreateWithParent<InteractContainerBuilder>(space, "", {model, WallTypeArg(wallType)});
    SetContainerPlacement(container, blockModel->Position, isLeft);
    WallSlot(block, isLeft)->SetContainer(container);
    // Index and side together lead back to the wall: 1 is left, 2 is right.
    container->GetComp<SpaceCSOContainerComponent>()->SetValue(blockModel->Index, isLeft ? 1 : 2);
    return container;
}

void ContainerHelper::SetContainerPlacement(const Ref<CObject>& container,
                                            const Vector3Int& blockPosition, bool isLeft,
                                            const Vector3Int& /*size*/) {
    const Vector3Int cell = blockPosition / cGridPerCell;  // Truncates toward zero.
    // A left wall runs along x and faces z; a right wall runs along z and faces x.
    const auto direction = isLeft ? FaceDirection::FaceZ : FaceDirection::FaceX;
    const auto placement = GetPlacementFromContainerInfo(cell, direction);
    const auto component = container->GetComp<SpacePlacementComponent>();
    component->SetPos(placement.Position);
    component->SetDirection(placement.Direction);
}

// For cell (1, 0, 2) facing z, `start` is (23, 7, 32) and the wall center (24, 7.5, 32). If the
// turned size is 16 wide and 16 high, x drops by 8 to 16 and the height becomes -0.5, which rounds
// to 0, so the position is (16, 0, 32). The cell's y is not used.
FurniturePlacement ContainerHelper::GetPlacementFromContainerInfo(const Vector3Int& cell,
                                                                  FaceDirection direction) {
    const Vector3 start = direction == FaceDirection::FaceX
                              ? Vector3(16 * cell.x, 7, 16 * cell.z + 7)
                              : Vector3(16 * cell.x + 7, 7, 16 * cell.z);
    Vector3 center = CoordToBlockWallCenter(start, direction);
    const Vector3 size = FurnitureHelper::GetGlobalSize(direction, {0, 16, 16}, ObjRotation::Zero);
    float height = 7.5f;
    if (direction == FaceDirection::FaceZ) {
        center.x -= size.x / 2;
        height = 7.5f - size.y / 2;
    } else if (direction == FaceDirection::FaceX) {
        height = 7.5f - size.y / 2;
        center.z -= size.z / 2;
    }
    // Halves round upward, so -0.5 gives 0. std::round would give -1 and sink the container by one
    // unit.
    const auto round = [](float value) { return static_cast<int>(std::floor(value + 0.5f)); };
    return {{round(center.x), round(height), round(center.z)}, direction, ObjRotation::Zero};
}

Vector3 ContainerHelper::CoordToBlockWallCenter(const Vector3& coordinate,
                                                FaceDirection direction) {
    // Divided by 15, not 16: right for the cells of a room, which run from 0 to 7.
    const auto wallCenter = [](float value) {
        // Cell 7 comes in as 16 * 7 + 7 = 119; 119 / 15 is 7, and 16 * 7 + 8 gives the center 120.
        const int cell = static_cast<int>(std::floor(value + 0.5f)) / 15;
        return static_cast<float>(value < 0 ? 16 * cell - 8 : 16 * cell + 8);
    };
    if (direction == FaceDirection::FaceX) return {coordinate.x, 7.5f, wallCenter(coordinate.z)};
    return {wallCenter(coordinate.x), 7.5f, coordinate.z};
}

Ref<SpaceBlockModel> ContainerHelper::FindPlacementBlock(
    const std::vector<Ref<SpaceBlockModel>>& blocks, const FurniturePlacement& placement) {
    const int x = placement.Position.x >> cGPCBits;
    const int z = placement.Position.z >> cGPCBits;
    for (const auto& block : blocks) {
        // Only x and z decide, in whole cells; height plays no part.
        if (block && block->Position.x / cGridPerCell == x && block->Position.z / cGridPerCell == z)
            return block;
    }
    return nullptr;
}

std::string ContainerHelper::SpaceIdOf(const Ref<CObject>& element) {
    const auto context = element ? element->GetContext<SpaceIdContext>() : nullptr;
    return context ? context->SpaceId : std::string();
}

void ContainerHelper::LoadContainerContent(const std::string& userId,
                                           const Ref<CObject>& container) {
    LoadFeedContents(userId, FeedContentType::PhotoContainer, container);
}

void ContainerHelper::LoadFeedContents(const std::string& userId, FeedContentType type,
                                       const Ref<CObject>& element) {
    // Held weakly, so that a slow request doesn't keep a removed element alive.
    const Weak<CObject> weak = element;
    DataCenter::Instance()->GetFeedContent(
        userId, type, "", kContentPageSize, "",
        [weak](const std::optional<ContentList>& list, int code) {
            if (code != 0) return;
            const Ref<CObject> target = weak.Lock();
            if (!target || target->Destroying()) return;
            const auto contents = target->GetComp<FeedContentInfoComponent>();
            if (!contents || !contents->Added()) return;
            // Success without a list counts as an empty feed: it clears old posts and marks the
            // list as present, while an error has returned above and changed neither.
            contents->SetValue(list.value_or(ContentList()));
        });
}

std::string ContainerHelper::NewUserStateId() {
    const std::string key =
        fmt::format("{}{}", kNewUserProgressKey, DataCenter::Instance()->MyUserId);
    // Without stored progress the value is 0, so a new user gets the bubble. The user id in the
    // key keeps accounts on one device apart.
    return LocalStorage::GetInt(key, 0) == 0 ? "has_bubble" : "normal";
}

Task<> ContainerHelper::OpenContainerNaPage(Ref<CObject> space, Ref<CObject> container) {
    const std::string spaceId = SpaceIdOf(space);
    BusinessTrackHelper::Builder track;
    track.SetCard(kCard);
    // The space id also serves as the page's user id below. Here it decides whether the click is
    // reported for the user's own lounge or for another one, and only the latter report carries
    // the id.
    if (DataCenter::Instance()->IsMe(spaceId)) {
        track.SetPage("PageMyLounge").SetStateId(NewUserStateId());
    } else {
        track.SetPage("PageLounge").SetLounge_id(spaceId);
    }
    BusinessTrackHelper::ClickWidget(track);
    co_await PushAndReload(std::string(HostRoute::kFeedPage),
                           {{"user_id", spaceId}, {"feed_type", 2}}, std::move(container));
}

Task<> ContainerHelper::OpenContainerPublishNaPage(Ref<CObject> space, Ref<CObject> container) {
    if (!DataCenter::Instance()->IsMe(SpaceIdOf(space))) co_return;
    BusinessTrackHelper::ClickWidget(BusinessTrackHelper::Builder()
                                         .SetPage("PageMyLounge")
                                         .SetCard(kCard)
                                         .SetStateId(NewUserStateId()));
    co_await PushAndReload(std::string(HostRoute::kSpaceContentPublishPage), nullptr,
                           std::move(container));
}

}  // namespace diorama
