#pragma once

#include <span>

#include "base/math.h"

namespace diorama {

/// What a camera that never turns sees of an avatar standing among a room's pieces: whether its
/// body meets none of them, and whether none that stands in front of it hides its face. The boxes
/// are what the renderers show, in world units, which reach past the grid's footprints: a lamp's
/// shade, a tank on a cube, an avatar's hands.
///
/// A piece whose top lies lower than `kFloorSkin` over the avatar's feet (a rug) is stood on, not
/// met, and hides nothing. The head is the top `kHeadShare` of the avatar's box; a piece hides the
/// face when it stands nearer the camera than the head's middle and covers, as the camera sees it,
/// that middle or a point to either side of it `kFaceShare` of the way to the head's sides.
class ClearStand {
public:
    /// World units, from 0; deeper pieces count as met.
    static constexpr float kFloorSkin = 0.05f;
    /// How far, in world units, a piece keeps from the avatar's box across the floor where an
    /// avatar is placed: a grid cell, so that what stands beside it, a tank at the hip, never reads
    /// as held inside it.
    static constexpr float kClearance = 0.25f;
    /// The share of the avatar's height that its big head takes, from 0 to 1.
    static constexpr float kHeadShare = 0.4f;
    /// How far out from the head's middle the face reaches, as a share of its half-width, 0 to 1.
    static constexpr float kFaceShare = 0.5f;

    /// For a camera turned so; only its direction counts, as the view is orthographic. Boxes
    /// nearer each other across the floor than `clearance` (world units, from 0) meet.
    explicit ClearStand(const Quaternion& view, float clearance = kClearance);

    bool Meets(const Bounds& avatar, const Bounds& piece) const;
    bool Hides(const Bounds& avatar, const Bounds& piece) const;
    /// Neither meets nor hides any of them.
    bool Clear(const Bounds& avatar, std::span<const Bounds> pieces) const;

private:
    /// The box as the camera sees it: its extent along the screen's right and up.
    struct Seen {
        Vector2 min, max;
    };
    Seen See(const Bounds& box) const;

    Vector3 right_;
    Vector3 up_;
    Vector3 forward_;
    float clearance_;
};

}  // namespace diorama
