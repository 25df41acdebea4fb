/*
 * Lists the enabled cameras, renders them through the RenderPipeline and converts points between
 * world, viewport and screen. The conversions rest on two values: HalfSizeAt, the extent seen at a
 * distance, and PixelArea, the camera's part of the target. World and viewport points meet in
 * camera space, and screen points go through viewport points.
 */
#include "engine/render/camera.h"

#include "engine/platform/platform.h"
#include "engine/render/active_list.h"
#include "engine/render/render_pipeline.h"

namespace engine {

REGISTER_TYPE(Camera);

Ref<Camera> Camera::Main() {
    for (const Ref<Camera>& camera : All()) {
        if (camera->OwnNode().Tag() == "MainCamera") return camera;
    }
    return nullptr;
}

std::span<const Ref<Camera>> Camera::All() {
    return ActiveList<Camera>::All();
}

void Camera::OnEnable() {
    RenderPipeline::Get();
    ActiveList<Camera>::Add(*this);
}

void Camera::OnDisable() {
    ActiveList<Camera>::Remove(*this);
}

void Camera::Render() {
    RenderPipeline::Get().RenderOnce(*this);
}

Image Camera::Capture(int width, int height, int samples) {
    // Rendering raises events, which may drop the last other reference to the camera. `restore` is
    // declared later and so is destroyed first, while the camera is still held.
    const Ref pin(this);
    const auto picture = RenderTexture::GetTemporary({width, height, samples});
    const Connection restore([this, target = targetTexture, background = backgroundColor] {
        targetTexture = target;
        backgroundColor = background;
    });
    targetTexture = picture;
    // The background is premultiplied to match blended drawing: (1, 0.5, 0) at alpha 0.5 becomes
    // (0.5, 0.25, 0). Unpremultiply turns the finished picture back to straight alpha.
    backgroundColor = (backgroundColor * backgroundColor.a).WithAlpha(backgroundColor.a);
    Render();
    Image image = picture->ReadPixels();
    image.Unpremultiply();
    return image;
}

PixelRect Camera::PixelArea() const {
    const ScreenFacts& screen = Platform::Get().screen;
    const Vector2 size =
        targetTexture ? targetTexture->Size() : Vector2Int(screen.width, screen.height);
    const auto toPixels = [&](const Vector2& fraction) {
        return Vector2Int(glm::round(Vector2(Clamp01(fraction.x), Clamp01(fraction.y)) * size));
    };
    // The edges are rounded, not the size, so neighbours that share an edge leave no gap. On 100
    // pixels, a split at one third falls at 33 and gives widths of 33 and 67.
    const Vector2Int min = toPixels(rect.Min()), max = toPixels(rect.Max());
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

float Camera::Aspect() const {
    if (aspect_) return *aspect_;
    const PixelRect area = PixelArea();
    return area.Empty() ? 1 : float(area.width) / float(area.height);
}

Matrix4 Camera::CameraToWorldMatrix() const {
    const Ref<Node> node = GetNode();
    return ComposeMatrix(node->Position(), node->Rotation(), Vector3(1));
}

Matrix4 Camera::ProjectionMatrix() const {
    const Vector2 half = HalfSizeAt(nearClipPlane);
    return orthographic
               ? glm::ortho(-half.x, half.x, -half.y, half.y, nearClipPlane, farClipPlane)
               : glm::frustum(-half.x, half.x, -half.y, half.y, nearClipPlane, farClipPlane);
}

float Camera::HalfHeightAt(float distance) const {
    // At 60 degrees and a distance of 10 this is 10 * tan(30°), about 5.77. An orthographic camera
    // sees the same height at every distance.
    return orthographic ? orthographicSize : distance * std::tan(glm::radians(fieldOfView / 2));
}

Vector2 Camera::HalfSizeAt(float distance) const {
    return Vector2(Aspect(), 1) * HalfHeightAt(distance);
}

std::array<Vector3, 4> Camera::FrustumCorners(float distance) const {
    const Vector2 half = HalfSizeAt(distance);
    return {Vector3(-half.x, -half.y, distance), Vector3(-half.x, half.y, distance),
            Vector3(half.x, half.y, distance), Vector3(half.x, -half.y, distance)};
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 local = MultiplyPoint(WorldToCameraMatrix(), world);
    const Vector2 half = HalfSizeAt(local.z);
    // In a perspective view the extent is 0 in the camera's own plane, and the division below
    // would fail. Behind the camera it is negative, which mirrors x and y; a negative z tells such
    // points apart.
    if (half.x == 0) return {0, 0, local.z};
    return {Vector2(local) / half * 0.5f + 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 point = WorldToViewportPoint(world);
    const PixelRect area = PixelArea();
    return {Vector2(area.x, area.y) + Vector2(point) * Vector2(area.Size()), point.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& point) const {
    // Undoes WorldToViewportPoint: with a half width of 10, a viewport x of 0.75 becomes 0.5 * 10
    // = 5 in camera space.
    return MultiplyPoint(CameraToWorldMatrix(),
                         {(Vector2(point) * 2.f - 1.f) * HalfSizeAt(point.z), point.z});
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& point) const {
    const PixelRect area = PixelArea();
    // The size is raised to at least 1, so an empty area does not divide by zero.
    return {(Vector2(point) - Vector2(area.x, area.y)) / Vector2(glm::max(area.Size(), 1)),
            point.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& point) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(point));
}

Ray Camera::ViewportPointToRay(const Vector2& point) const {
    // Orthographic rays are parallel, so only their origin varies. In perspective the extent at
    // distance 1 gives the slope: with a half width of 1 there, the right edge at mid-height
    // points along (1, 0, 1) before it is normalized.
    const Vector2 slope = orthographic ? Vector2(0) : (point * 2.f - 1.f) * HalfSizeAt(1);
    return {ViewportToWorldPoint({point, nearClipPlane}),
            GetNode()->Rotation() * glm::normalize(Vector3(slope, 1))};
}

Ray Camera::ScreenPointToRay(const Vector2& point) const {
    return ViewportPointToRay(ScreenToViewportPoint({point, 0}));
}

}  // namespace engine
