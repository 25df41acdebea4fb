#pragma once

#include <array>

#include "base/math.h"
#include "engine/render/forward.h"
#include "entity/forward.h"

namespace diorama::SpaceCamera {

/// The geometry of authored camera placements: views of a wall container, of an avatar and of a
/// whole space, and an avatar's signed distance from the room's diagonal.
struct CameraHelper {
    /// Marks an input of the space view that the caller leaves open.
    static constexpr float DefautSpaceError = -1;
    static constexpr float DefautAngleY = 45;  ///< Degrees.
    static constexpr float DefaultAnleX = 31;  ///< Degrees.

    /// Camera position, angles, the point looked at, and two vectors of the shot's settings.
    using FocusInfo = std::array<Vector3, 5>;

    struct SpaceView {
        Vector3 position;
        Vector3 angles;
        float size = 0;
    };

    static float CalculateDiagonalLength(float x, float z) { return std::sqrt(x * x + z * z); }
    static float GetMaxSpaceDiagonalLength() { return 11.313708f; }

    /// From its size, its face and its node; zeros for what it lacks.
    static FocusInfo GetFocusInfoByContainerEntity_CameraAct(const Ref<CObject>& container);
    static FocusInfo GetFocusInfoByContainerEntityForward(const Ref<CObject>& container);
    /// At a random yaw from `minGap` to `maxGap` degrees.
    static FocusInfo GetFocusInfoByAvatarEntity_CameraAct(const Vector3& root, float angleX,
                                                          float minGap, float maxGap);
    /// `areaPositionA` and `B` are opposite corners, in grid units. A size left open needs the
    /// camera.
    static SpaceView GetFocusInfoBySpace(const Vector3& root, float areaheight,
                                         const Vector3& areapositionA, const Vector3& areapositionB,
                                         float cameraDistance, float cameraSize, float cameraAngleX,
                                         float cameraAngleY, const Ref<engine::Camera>& camera);
    /// Positive on one side of the diagonal, negative on the other; 0 without an avatar root.
    static float GetAvatarDiagonalLength(const Ref<CObject>& avatar);
};

}  // namespace diorama::SpaceCamera
