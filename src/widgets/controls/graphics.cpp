/*
 * Draws a rounded rectangle as a mesh, shows animation frames and spins a node. The mesh is built
 * from the rectangle and the radius, while the other two set their state anew in each Update.
 */
#include "widgets/controls/graphics.h"

#include <numbers>

#include "engine/platform/clock.h"

namespace diorama {
namespace {

/// Of a rectangle centred on 0, clockwise from the lower left.
std::array<Vector2, 4> Corners(const Vector2& half) {
    return {-half, Vector2(-half.x, half.y), half, Vector2(half.x, -half.y)};
}

}  // namespace

REGISTER_TYPE(RoundCorner);
REGISTER_TYPE(UIImageFrameAnim);
REGISTER_TYPE(Spinner);

void RoundCorner::OnPopulateMesh(engine::CanvasMesh& mesh, const Rect& rect) {
    const Vector2 half = rect.Size() / 2.0f;
    const float radius = Clamp01(radius_) * std::min(half.x, half.y);
    const int segments = Clamp(triangleCount_, 3, 200);
    const auto add = [&](const Vector2& at) { mesh.AddVertex(rect.Center() + at, GetColor()); };

    for (const Vector2& centre : Corners(half - radius)) {
        const int first = mesh.VertexCount();
        add(centre);
        for (int k = 0; k < segments; ++k) {
            const float angle = 2 * std::numbers::pi_v<float> * k / segments;
            add(centre + Vector2(std::sin(angle), std::cos(angle)) * radius);
        }
        // A fan around the centre at first, with the rim from first + 1. For 100 segments the last
        // triangle closes the ring, as 100 % 100 + 1 is 1.
        for (int k = 1; k <= segments; ++k) {
            mesh.AddTriangle(first, first + k, first + k % segments + 1);
        }
    }
    // One band has the full width, the other the full height. A 200 by 100 rectangle with radius_
    // 1 has radius 50, so the first is flat and the second 100 by 100.
    for (const Vector2& inset : {Vector2(0, radius), Vector2(radius, 0)}) {
        const int first = mesh.VertexCount();
        for (const Vector2& corner : Corners(half - inset)) add(corner);
        mesh.AddTriangle(first, first + 1, first + 2);
        mesh.AddTriangle(first, first + 2, first + 3);
    }
}

void UIImageFrameAnim::Update() {
    if (image_->GetSprite() != sprite) image_->SetSprite(sprite);
    image_->SetEnabled(sprite != nullptr);
}

void Spinner::Update() {
    // At 2.25 seconds the remainder is 0.25, so the angle is -90.
    GetNode()->SetLocalEulerAngles({0, 0, -360 * std::fmod(engine::Time::RealSinceStart(), 1.0f)});
}

}  // namespace diorama
