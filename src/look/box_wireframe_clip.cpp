/*
 * Each late update measures how far the box has turned since the last one and, past the threshold,
 * picks the corner that points most along the view and switches off its three edges.
 */
#include "look/box_wireframe_clip.h"

namespace diorama {

using namespace engine;

namespace {

/// By corner, whose bits 0, 1 and 2 are set on the positive side of x, y and z.
constexpr std::array<int, 3> kEdgesAt[] = {{2, 7, 10}, {3, 7, 11}, {0, 5, 10}, {1, 5, 11},
                                           {2, 6, 8},  {3, 6, 9},  {0, 4, 8},  {1, 4, 9}};

}  // namespace

REGISTER_TYPE(BoxWireframeClip);

void BoxWireframeClip::LateUpdate() {
    const Quaternion rotation = OwnNode().Rotation();
    // A quaternion and its negative are the same rotation, hence the absolute value.
    const float alike = std::abs(glm::dot(rotation, std::exchange(lastRotation_, rotation)));
    // Rounding can lift the dot product above 1, where acos gives NaN.
    const float turn = alike > 0.999999f ? 0 : glm::degrees(2 * std::acos(alike));
    if (turn <= rotationThreshold) return;
    if (const Ref<Camera> camera = mainCamera ? mainCamera.Lock() : Camera::Main()) {
        HideFarthestEdges(camera->GetNode()->Forward());
    }
}

void BoxWireframeClip::HideFarthestEdges(const Vector3& viewDirection) {
    int corner = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const Vector3 side = OwnNode().LocalToWorld()[axis];
        // If x and z point away from the viewer and y does not, the corner is 1 + 4 = 5, which
        // hides edges 3, 6 and 9.
        if (glm::dot(side, viewDirection) > 0) corner |= 1 << axis;
    }
    for (int edge = 0; edge < std::ssize(lineTransforms); ++edge) {
        const bool hidden = std::ranges::count(kEdgesAt[corner], edge) > 0;
        if (lineTransforms[edge]) lineTransforms[edge]->SetActive(!hidden);
    }
}

}  // namespace diorama
