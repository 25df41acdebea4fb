/*
 * Finds what stands around or in front of a target and shows or hides it. CaculateBundingBlocks
 * overlaps a box for entities and pieces, adds the pieces on the line from the camera to a point,
 * and stores both as weak references; the visibility methods then work on those two lists alone. A
 * new search empties the lists without touching visibility, so what was hidden has to be shown
 * again before the next search or ClearBlocksCache, or this ability loses track of it.
 */
#include "space/camera/space_caculate_obstacle_ability.h"

#include <algorithm>

#include "engine/physics/physics.h"
#include "engine/physics/shapes.h"
#include "engine/render/camera.h"
#include "entity/entity.h"
#include "entity/linker.h"
#include "space/camera/space_camera_abilities.h"
#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "space/document/pick_tags.h"
#include "space/document/scene_object_component.h"
#include "space/gestures/layer_helper.h"
#include "space/interaction/avatar_components.h"

namespace diorama {

REGISTER_TYPE(SpaceCaculateObstacleAbility);

namespace {

constexpr float kShortest = 0.00001f;  ///< A vector no longer than this has no direction.

Vector3 Direction(const Vector3& vector) {
    const float length = glm::length(vector);
    return length <= kShortest ? Vector3(0) : vector / length;
}

template <class T, class U>
void AppendOnce(std::vector<T>& list, const U& item) {
    // Compares with the whole list, so order is kept and an item found through several colliders
    // is stored once.
    if (std::ranges::none_of(list, [&](const T& kept) { return kept == item; })) {
        list.push_back(item);
    }
}

template <class T>
Ref<T> Below(const Ref<engine::Node>& node) {
    return node ? node->GetComponentInChildren<T>(engine::Inactive::Include) : nullptr;
}

}  // namespace

void SpaceCaculateObstacleAbility::OnAdd() {
    boxRangeEntity_.clear();
    boxRangeBlock_.clear();
}

void SpaceCaculateObstacleAbility::ClearBlocksCache() {
    boxRangeEntity_.clear();
    boxRangeBlock_.clear();
}

void SpaceCaculateObstacleAbility::CaculateBundingBlocks(const Ref<CObject>& targetEntity,
                                                         const Vector3& boxCenter,
                                                         const Vector3& boxSizeHalf,
                                                         const Vector3& BoxAngle,
                                                         const Vector3& pos) {
    ClearBlocksCache();
    const auto [entities, pieces] =
        GetEntityPlayerAndFurnitureFromBox(targetEntity, boxCenter, boxSizeHalf, BoxAngle);
    // Weak references, so the lists do not keep removed objects alive.
    for (const auto& entity : entities) AppendOnce(boxRangeEntity_, Weak<CObject>(entity));
    for (const auto& piece : pieces) AppendOnce(boxRangeBlock_, Weak<engine::Node>(piece));
    for (const auto& piece : GetBlockEntityFromLine(pos)) {
        AppendOnce(boxRangeBlock_, Weak<engine::Node>(piece));
    }
}

SpaceCaculateObstacleAbility::Found
SpaceCaculateObstacleAbility::GetEntityPlayerAndFurnitureFromBox(
    const Ref<CObject>& targetContainerCObject, const Vector3& boxCenter,
    const Vector3& boxSizeHalf, const Vector3& BoxAngle) const {
    Found found;
    auto& [entities, pieces] = found;
    const engine::LayerMask mask =
        LayerHelper::PlayerLayer() | LayerHelper::FurnitureLayer() | LayerHelper::SpaceLayer();
    const engine::OrientedBox box{boxCenter, boxSizeHalf, FromEuler(BoxAngle)};
    const auto holder =
        targetContainerCObject ? targetContainerCObject->GetComp<SceneObjectComponent>() : nullptr;
    // Without a target or its SceneObjectComponent, the origin stands in for the target's
    // position.
    const Vector3 target = holder ? holder->Position() : Vector3(0);
    const Vector3 fromCentre = Direction(target - boxCenter);
    // The three lookups are independent, so one collider may yield furniture, a piece and an
    // avatar.
    for (const auto& collider : engine::Physics::OverlapBox(box, mask)) {
        const Ref<engine::Node> node = collider->GetNode();
        if (const auto tag = Below<BoxGetFurniture>(node)) {
            const auto entity = cso->GetChildByKey<ObjectIdComponent>(tag->m_strEntityUid);
            // The target itself and space containers are left out, so that neither ends up in the
            // list to be hidden.
            if (entity && entity != targetContainerCObject &&
                !entity->HasComp<SpaceCSOContainerComponent>()) {
                AppendOnce(entities, entity);
            }
        }
        if (const auto link = Below<CSOWeakLinker>(node)) {
            // With the box centre at x = 0 and the target at x = 4, fromCentre is (1, 0, 0): a
            // piece at x = 1 gives -1 and is kept, one at x = 6 gives 1 and is not. A zero vector
            // gives 0, so no piece is kept when target and centre coincide.
            const Vector3 toPiece = Direction(link->GetNode()->Position() - target);
            // The piece lies on the box centre's side of the target.
            if (glm::dot(toPiece, fromCentre) < 0) AppendOnce(pieces, link->GetNode());
        }
        if (const auto tag = Below<BoxGetAvatar>(node)) {
            if (const auto avatar =
                    cso->GetChildByKey<AvatarUserIdComponent>(tag->m_strAvatarUid)) {
                AppendOnce(entities, avatar);
            }
        }
    }
    return found;
}

std::vector<Ref<engine::Node>> SpaceCaculateObstacleAbility::GetBlockEntityFromLine(
    const Vector3& movePos) const {
    std::vector<Ref<engine::Node>> pieces;
    Ref<SpaceCameraParamAbility> param;
    // The camera ability may sit on an ancestor, so the search climbs from this entity and stops
    // at the first one found.
    for (Ref<CObject> at = cso; at && !param; at = at->Parent()) {
        param = at->GetAbilityByBaseClass<SpaceCameraParamAbility>();
    }
    const auto camera = param ? param->Camera() : nullptr;
    if (!camera) return pieces;
    const Vector3 origin = camera->GetNode()->Position();
    const float distance = glm::distance(origin, movePos);
    const Vector3 direction = distance <= kShortest ? Vector3(0) : (movePos - origin) / distance;
    if (direction == Vector3(0)) return pieces;
    // Limiting the ray to the distance leaves out pieces beyond the point. A piece may be listed
    // more than once here; CaculateBundingBlocks removes the duplicates.
    for (const auto& hit :
         engine::Physics::RaycastAll({origin, direction}, LayerHelper::SpaceLayer(), distance)) {
        if (const auto link = Below<CSOWeakLinker>(hit.node)) pieces.push_back(link->GetNode());
    }
    return pieces;
}

void SpaceCaculateObstacleAbility::SetVisibleBlockAndPlayerAndFurniture(bool visible) {
    SetBlockVisible(visible);
    SetEntityPlayerAndFurnitureVisible(visible);
}

void SpaceCaculateObstacleAbility::SetBlockVisible(bool visible) {
    for (const auto& kept : boxRangeBlock_) {
        if (const auto piece = kept.Lock()) piece->SetActive(visible);
    }
}

void SpaceCaculateObstacleAbility::SetEntityPlayerAndFurnitureVisible(bool visible) {
    for (const auto& kept : boxRangeEntity_) {
        const auto entity = kept.Lock();
        // A weak reference can still lock an entity that is destroyed but held elsewhere, hence
        // the second test.
        if (!entity || entity->Destroyed()) continue;
        // Avatars are switched at their root node, furniture and photo containers through their
        // scene object; other kinds in the list stay as they are.
        if (entity->HasComp<SpaceCSOAvatarComponent>()) {
            const auto anchors = entity->GetComp<AvatarPosInfoComponent>();
            if (anchors && anchors->root()) anchors->root()->SetActive(visible);
        } else if (entity->HasComp<SpaceCSOFurnitureComponent>() ||
                   entity->HasComp<SpaceCSOPhotoContainerComponent>()) {
            if (const auto holder = entity->GetComp<SceneObjectComponent>()) {
                holder->SetSceneObjActive(visible);
            }
        }
    }
}

}  // namespace diorama
