/*
 * Moves scene nodes to the places their placements stand for, and works out anchor points above
 * elements. SyncPos turns a placement into a resting place, then has setPosition and setRotation
 * bring the node there, at once or by tweens. The tweens are bound to the node, so setPosition can
 * end those under way before new ones begin. Moves and anchors both take their positions from
 * RestingPlace, which keeps tips in step with the nodes.
 */
#include "space/grid/placement_sync.h"

#include "engine/tween/node_tweens.h"
#include "entity/cobject.h"
#include "space/document/element_components.h"
#include "space/document/placement_components.h"
#include "space/elements/prop_conf_component.h"

namespace diorama::SpacePlaceableObjHelper {
namespace {

using engine::Node;

constexpr float kGlideSeconds = 0.5f;
constexpr float kTurnSeconds = 0.5f;
constexpr float kEditSeconds = 0.1f;
constexpr float kBounceSeconds = 0.35f;
constexpr float kBounceSquash = 0.55f;
constexpr float kGiftLiftSeconds = 0.25f;
constexpr float kGiftLift = 0.4f;
constexpr float kTipLift = 0.7f;

/// Degrees. A yaw that is read back from a rotation is no more exact than this.
constexpr float kYawNoise = 0.01f;

void SetHeightScale(Node& node, float height) {
    node.SetLocalScale({node.LocalScale().x, height, node.LocalScale().z});
}

// The resting height is read before the squash and put back on kill. A bounce cut short at 0.8 of
// a height of 1 would otherwise leave 0.8 as the height that the next bounce takes for resting.
void Bounce(Node* node) {
    const float resting = node->LocalScale().y;
    SetHeightScale(*node, resting * kBounceSquash);
    engine::TweenScale(node, engine::Axis::Y, resting, kBounceSeconds)
        ->SetEase(engine::Ease::OutBounce)
        ->OnKill({node, [=] { SetHeightScale(*node, resting); }});
}

Ref<engine::Tween> Glide(Node* node, const Vector3& target) {
    return engine::TweenLocalMove(node, target, kGlideSeconds);
}

void GlideAndBounce(Node* node, const Vector3& target) {
    Glide(node, target)->OnComplete({node, [=] { Bounce(node); }});
}

TransformData RestingPlace(const FurniturePlacement& placement, const Vector3Int& size,
                           bool rootAtFoot, bool isCube) {
    const auto& [position, direction, rotation] = placement;
    return isCube ? FurnitureHelper::GetCubeCenterPosition(position, direction, size, rotation)
                  : FurnitureHelper::GetCenterPosition(position, direction, size, rotation,
                                                       rootAtFoot);
}

bool RootAtFoot(const Ref<CObject>& obj) {
    const auto conf = obj->GetComp<PropConfComponent>();
    return conf && conf->GetRootAtFoot();
}

}  // namespace

void SyncPos(const Ref<Node>& obj, const FurniturePlacement& placement, const Vector3Int& size,
             const SyncOptions& options) {
    const TransformData place = RestingPlace(placement, size, options.isOnFoot, options.isCube);
    setPosition(obj, options.offset + place.position, placement.Direction,
                GetSpaceCenterPosition(placement, size), options);
    // This must follow setPosition, whose KillTarget would end the new turn as well.
    setRotation(obj, place.angle, options.withTween);
}

void setPosition(const Ref<Node>& obj, const Vector3& pos, FaceDirection faceDirection,
                 const Vector3& startPos, const SyncOptions& options) {
    if (!obj) return;
    obj->SetActive(true);
    // A tween left running would overwrite the position set below on its next step.
    engine::Tween::KillTarget(obj);

    // A lifted node takes the short edit move whatever tweenType says. With None there is no face
    // to lift it from, so it goes to its resting place.
    const bool lifted = options.isEdit && faceDirection != FaceDirection::None;
    const Vector3 end = lifted ? OldFurnitureHelper::GetEditPosition(faceDirection, pos) : pos;
    if (!options.withTween) {
        obj->SetLocalPosition(end);
    } else if (lifted) {
        engine::TweenLocalMove(obj, end, kEditSeconds);
    } else {
        MoveWithTween(obj, end, options.tweenType, faceDirection, startPos);
    }
}

void setRotation(const Ref<Node>& obj, const Quaternion& rotation, bool withTween) {
    if (!obj) return;
    // Repeat brings the turn into 0 to 360: from a yaw of 270 to 0 it is 90, from 90 to 0 it is
    // 270. A yaw read back as 90.005 for a target of 90 gives 359.995, which the test below takes
    // for no turn instead of a full circle.
    const float turn = Repeat(ToEuler(rotation).y - obj->LocalEulerAngles().y, 360);
    if (withTween && turn > kYawNoise && turn < 360 - kYawNoise) {
        engine::TweenRotateBy(obj, {0, turn, 0}, kTurnSeconds);
    } else {
        obj->SetLocalRotation(rotation);
    }
}

void MoveWithTween(const Ref<Node>& obj, const Vector3& realPose, FurnitureMoveTweenType type,
                   FaceDirection faceDirection, const Vector3& startPos) {
    Node* const node = obj.get();
    // Taken before the cases below put the node at their starting points.
    const bool atTarget = Approximately(obj->LocalPosition(), realPose);
    switch (type) {
        case FurnitureMoveTweenType::Normal:
            return atTarget ? Bounce(node) : GlideAndBounce(node, realPose);
        case FurnitureMoveTweenType::Note: {
            const auto [start, end] = OldFurnitureHelper::GetNotePosition(realPose, faceDirection);
            node->SetLocalPosition(start);
            // Two glides in a row, to the end point and then to the resting place: one second in
            // all.
            Glide(node, end)->OnComplete({node, [=] { Glide(node, realPose); }});
            return;
        }
        case FurnitureMoveTweenType::GiftPreview:
            if (atTarget) return Bounce(node);
            node->SetLocalPosition(startPos);
            // The rise, the glide and the bounce follow one another: 0.25, 0.5 and 0.35 seconds,
            // 1.1 in all.
            engine::TweenLocalMove(node, startPos + kUp * kGiftLift, kGiftLiftSeconds)
                ->OnComplete({node, [=] { GlideAndBounce(node, realPose); }});
            return;
        case FurnitureMoveTweenType::Move: Glide(node, realPose); return;
    }
}

Vector3 GetSpaceCenterPosition(const FurniturePlacement& placement, const Vector3Int& size) {
    // The halves are whole numbers: size (3, 2, 4) puts the corner at (17, 7, 16). The placement's
    // own position and rotation are not used.
    const Vector3Int corner = Vector3Int(18, 8, 18) - size / 2;
    return RestingPlace({corner, placement.Direction}, size, false, false).position;
}

Vector3 GetRealPosition(const Ref<CObject>& obj) {
    const auto conf = obj->GetComp<PropConfComponent>();
    const bool isCube = conf && conf->IsCube();
    return RestingPlace(GetCSOPlacement(obj), GetSize(obj), RootAtFoot(obj), isCube).position;
}

Vector3 GetTopPosition(const Ref<CObject>& obj) {
    if (!obj->HasComp<SpacePlacementComponent>() && obj->HasComp<WorldPlacementComponent>()) {
        return OldGetTopPosition(obj);
    }
    const auto editState = obj->GetComp<EditStateComponent>();
    const float lift = editState && editState->IsEdit() ? OldFurnitureHelper::EditOffset : 0;
    const Vector3 size = GetCSOBounds(obj).size() * kGridUnit;
    // A flat element has no height of its own and counts as one grid unit high.
    const float height = size.y == 0 ? kGridUnit : size.y;
    const FaceDirection direction = GetSpacePlacement(obj).Direction;

    Vector3 top = GetRealPosition(obj);
    if (direction == FaceDirection::FaceY) return top + kUp * (height + kTipLift + lift);
    top.y += (RootAtFoot(obj) ? height : height / 2) + kTipLift;
    // On a wall the edit lift goes outward, along x for FaceX and along z otherwise; for FaceY it
    // went into the height above.
    const int outward = direction == FaceDirection::FaceX ? 0 : 2;
    top[outward] += size[outward] / 2 + lift;
    return top;
}

Vector3 OldGetTopPosition(const Ref<CObject>& obj) {
    const FurniturePlacement placement =
        obj->HasComp<SpacePlacementComponent>() ? GetSpacePlacement(obj) : GetCSOPlacement(obj);
    const float height = static_cast<float>(GetSize(obj).y) * kGridUnit;
    const bool standing = placement.Direction == FaceDirection::FaceY;
    return GetRealPosition(obj) + kUp * (standing ? height : height / 2);
}

}  // namespace diorama::SpacePlaceableObjHelper
