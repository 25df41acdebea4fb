/*
 * Works out camera placements from numbers and scene nodes and returns them, leaving it to the
 * caller to apply them. The two container entry points pass their own offsets, yaws and lift to
 * one shared builder. The avatar and space views pick a direction from pitch and yaw, step along
 * it from a point of interest, and return angles that look back at that point. Apart from the
 * shared random generator used for the avatar's yaw, no state is kept between calls.
 */
#include "space/camera/camera_helper.h"

#include "base/random.h"
#include "engine/render/camera.h"
#include "entity/cobject.h"
#include "space/camera/avatar_anchors.h"
#include "space/document/placement_components.h"
#include "space/document/scene_object_component.h"
#include "space/elements/cso_faster.h"

namespace diorama::SpaceCamera {
namespace {

/// The pitch, in degrees from 0 to 360, of a look from `from` towards `to`.
float PitchOf(const Vector3& from, const Vector3& to) {
    const Vector3 look = to - from;
    // Two points that coincide give no direction to build a rotation from, so the pitch is 0.
    // Otherwise Repeat brings a negative pitch into the range: -10 becomes 350.
    if (glm::length(look) < 1e-5f) return 0;
    return Repeat(ToEuler(LookRotation(look)).x, 360);
}

struct ContainerShot {
    float offset;  ///< Along the container's forward axis.
    float yaw;     ///< Taken off the container's yaw.
};

CameraHelper::FocusInfo ContainerView(const Ref<CObject>& container, ContainerShot onZ,
                                      ContainerShot onX, float lift, bool forward) {
    const auto placement = container->GetComp<SpacePlacementComponent>();
    const auto sizeComponent = FastFurniture(container).Size();
    const auto node = FastFurniture(container).GameObject();
    const Vector3 size = sizeComponent ? Vector3(sizeComponent->size()) : Vector3(0);
    const FaceDirection face =
        placement ? placement->GetPlacement().Direction : FaceDirection::None;
    const Vector3 p = node ? node->Position() : Vector3(0);
    const Vector3 r = node ? node->Right() : Vector3(0);
    const Vector3 f = node ? node->Forward() : Vector3(0);
    const float y = node ? node->EulerAngles().y : 0;

    Vector3 o(0);
    // A face other than Z or X, or a missing placement, keeps these values: no shift along the
    // forward axis and 90 degrees taken off the node's yaw.
    float e = 90;
    if (face == FaceDirection::FaceZ) {
        o = f * onZ.offset;
        e = onZ.yaw;
    } else if (face == FaceDirection::FaceX) {
        o = f * onX.offset;
        e = onX.yaw;
    }
    // The camera stands 20 units out along the container's right axis and is raised by the lift.
    // The forward variant lowers only the returned position by 0.2; the pitch is still measured
    // from the unlowered point. With a node yaw of 90 and the 68.5 setting, the returned yaw is
    // 21.5.
    const Vector3 q = o + p + r * 20.0f + kUp * lift;
    return {forward ? q - kUp * 0.2f : q, Vector3(PitchOf(q, p) - 1, y - e, 0), p + r * 5.0f,
            Vector3(4.95f, (size.y - 0.5f) * 0.125f, (size.z - 0.5f) * 0.125f), Vector3(0, y, 0)};
}

}  // namespace

CameraHelper::FocusInfo CameraHelper::GetFocusInfoByContainerEntity_CameraAct(
    const Ref<CObject>& container) {
    return ContainerView(container, {-8, 68.5f}, {6, 106.5f}, 10, false);
}

CameraHelper::FocusInfo CameraHelper::GetFocusInfoByContainerEntityForward(
    const Ref<CObject>& container) {
    return ContainerView(container, {-5.5f, 75}, {3.5f, 100}, 4, true);
}

CameraHelper::FocusInfo CameraHelper::GetFocusInfoByAvatarEntity_CameraAct(const Vector3& root,
                                                                           float angleX,
                                                                           float minGap,
                                                                           float maxGap) {
    // Drawn once and used for both the position and the angles, because a second draw would turn
    // the camera away from the avatar. Negating the pitch and turning the yaw by 180 gives the
    // exact opposite of d, so the view looks back at root from 20 units away.
    const float g = Random::Shared().Range(minGap, maxGap);
    const Vector3 d = FromEuler({-angleX, g, 0}) * kForward;
    const Vector3 q = root + d * 20.0f;
    return {q, Vector3(angleX, g - 180, 0), (root + q) * 0.5f, Vector3(0.4f, 1.5f, 9),
            Vector3(-angleX, g, 0)};
}

CameraHelper::SpaceView CameraHelper::GetFocusInfoBySpace(const Vector3& root, float areaheight,
                                                          const Vector3& a, const Vector3& b,
                                                          float cameraDistance, float cameraSize,
                                                          float cameraAngleX, float cameraAngleY,
                                                          const Ref<engine::Camera>& camera) {
    // The open marker is tested before the clamp; clamped first, -1 would turn into 0 and the
    // default would never apply.
    const float pitch =
        std::clamp(cameraAngleX == DefautSpaceError ? DefaultAnleX : cameraAngleX, 0.0f, 90.0f);
    const float yawBase =
        std::clamp(cameraAngleY == DefautSpaceError ? DefautAngleY : cameraAngleY, 0.0f, 90.0f);
    const float yaw = yawBase - 180;
    const Vector3 d = FromEuler({pitch, yaw, 0}) * kForward;
    // A given distance is in grid units, so 40 becomes 10 world units; an open one gives 20 world
    // units directly.
    const float distance =
        std::abs(cameraDistance - DefautSpaceError) < 0.0001f ? 20 : cameraDistance * 0.25f;
    // The area height is added to the two corner heights before halving: corners at y 0 with a
    // height of 12 put the centre 1.5 world units above root.
    const Vector3 centre =
        root + Vector3((a.x + b.x) / 2, (a.y + areaheight + b.y) / 2, (a.z + b.z) / 2) * 0.25f;
    float size = cameraSize;
    if (cameraSize == DefautSpaceError) {
        const float aspect = camera ? camera->Aspect() : 1;
        // Projects both floor extents onto the view's width, then halves and divides by the aspect
        // because an orthographic size is half the view's height. Corners 32 apart on x and z are
        // 8 world units each; at 45 degrees they span about 11.3, which at aspect 2 gives about
        // 2.83. It uses yawBase, whose 0 to 90 range keeps the cosine and sine from going
        // negative.
        size = (std::abs(a.x - b.x) * 0.25f * std::cos(glm::radians(yawBase)) +
                std::abs(a.z - b.z) * 0.25f * std::sin(glm::radians(yawBase))) /
               (2 * aspect);
    }
    return {centre - d * distance, Vector3(pitch, yaw, 0), size};
}

float CameraHelper::GetAvatarDiagonalLength(const Ref<CObject>& avatar) {
    const auto anchors = AvatarAnchors::Of(avatar);
    if (!anchors || !anchors->root) return 0;
    const Vector3 p = anchors->root->Position();
    const Vector3 n = glm::length(p) < 1e-5f ? Vector3(0) : glm::normalize(p);
    const float half = std::sqrt(0.5f);
    const Vector3 g(half, 0, half);
    // Length times the sine of the angle is the distance from the line through the world origin
    // along g. A root at (2, 0, 0) is 45 degrees off it and gives about 1.41, positive because x
    // outweighs z.
    const float length = glm::length(p) * std::sin(glm::radians(Angle(g, n)));
    return g.z * n.x - g.x * n.z > 0 ? length : -length;
}

}  // namespace diorama::SpaceCamera
