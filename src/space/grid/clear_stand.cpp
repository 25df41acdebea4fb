/*
 * Tests boxes against an avatar's box, in world space for contact and in the camera's axes for
 * cover. The constructor turns the view into right, up and forward vectors once, and dot products
 * with them replace a full projection. Clear() joins both tests over a list, and an empty list is
 * clear.
 */
#include "space/grid/clear_stand.h"

#include <algorithm>
#include <limits>

namespace diorama {

ClearStand::ClearStand(const Quaternion& view, float clearance)
    : right_(view * Vector3(1, 0, 0)),
      up_(view * Vector3(0, 1, 0)),
      forward_(view * kForward),
      clearance_(clearance) {}

// Under a turned view any of the eight corners can be the outermost, so all are projected. Bits 0,
// 1 and 2 of `corner` choose high x, y and z: corner 5 is high x, low y, high z.
ClearStand::Seen ClearStand::See(const Bounds& box) const {
    Seen seen{Vector2(std::numeric_limits<float>::max()),
              Vector2(std::numeric_limits<float>::lowest())};
    const Vector3 low = box.Min(), high = box.Max();
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 point(corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y,
                            corner & 4 ? high.z : low.z);
        const Vector2 onScreen(glm::dot(point, right_), glm::dot(point, up_));
        seen.min = glm::min(seen.min, onScreen);
        seen.max = glm::max(seen.max, onScreen);
    }
    return seen;
}

bool ClearStand::Meets(const Bounds& avatar, const Bounds& piece) const {
    if (piece.Max().y < avatar.Min().y + kFloorSkin) return false;
    // Boxes that only touch do not meet; on the floor, a piece keeps the clearance away.
    const Vector3 room(clearance_, 0, clearance_);
    // The overlap of the two boxes, empty where low reaches high. With an avatar ending at x = 1
    // and a clearance of 0.25, a piece starting at 1.25 gives low = high = 1.25 and does not meet.
    const Vector3 low = glm::max(avatar.Min() - room, piece.Min());
    const Vector3 high = glm::min(avatar.Max() + room, piece.Max());
    return low.x < high.x && low.y < high.y && low.z < high.z;
}

bool ClearStand::Hides(const Bounds& avatar, const Bounds& piece) const {
    if (piece.Max().y < avatar.Min().y + kFloorSkin) return false;
    // The face: the middle of the head and a point to either side of it, half the head's
    // half-width out, as the camera sees them.
    const float head = avatar.size.y * kHeadShare;
    const Vector3 middle(avatar.center.x, avatar.Max().y - head / 2, avatar.center.z);
    if (glm::dot(piece.center, forward_) >= glm::dot(middle, forward_)) return false;  // Behind.
    // With a narrower side of 0.8 and kFaceShare at 0.5, the side points lie 0.2 from the middle.
    const float aside = std::min(avatar.size.x, avatar.size.z) * kFaceShare / 2;
    const Seen seen = See(piece);
    for (const float along : {-aside, 0.0f, aside}) {
        const Vector3 point = middle + right_ * along;
        const Vector2 onScreen(glm::dot(point, right_), glm::dot(point, up_));
        if (glm::all(glm::greaterThan(onScreen, seen.min)) &&
            glm::all(glm::lessThan(onScreen, seen.max))) {
            return true;
        }
    }
    return false;
}

bool ClearStand::Clear(const Bounds& avatar, std::span<const Bounds> pieces) const {
    return std::ranges::none_of(
        pieces, [&](const Bounds& piece) { return Meets(avatar, piece) || Hides(avatar, piece); });
}

}  // namespace diorama
