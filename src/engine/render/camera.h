#pragma once

#include <array>
#include <optional>

#include "engine/render/render_texture.h"
#include "engine/scene/layers.h"
#include "engine/scene/node.h"

namespace engine {

/// What a camera clears before it draws. Skybox is SolidColor in a scene that has no sky box.
BOOST_DEFINE_ENUM_CLASS(ClearFlags, Skybox, SolidColor, Depth, Nothing)

/// Looks along its node's +z, whatever the node's scale. While it is active and enabled it renders
/// every frame, to the screen or to `targetTexture`.
///
/// A screen point is in pixels from the bottom left of the target, a viewport point runs from 0 to
/// 1 over the camera's part of it, and the z of either is the distance ahead of the camera.
class Camera : public Component {
public:
    /// The first active one whose node has the tag "MainCamera".
    static Ref<Camera> Main();

    /// Those that are active and enabled, in the order in which they became so.
    static std::span<const Ref<Camera>> All();

    /// Renders once, now, even if it is disabled or inactive. The camera events are raised.
    void Render();

    /// Renders once into a picture of that size, with smooth edges. Where the background is not
    /// opaque the picture has true, straight alpha.
    Image Capture(int width, int height, int samples = 4);

    /// Its part of the target.
    PixelRect PixelArea() const;

    /// Width over height: that of PixelArea, unless one has been set.
    float Aspect() const;
    void SetAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_.reset(); }

    /// Camera space is left-handed like the world: +z is ahead.
    Matrix4 WorldToCameraMatrix() const { return glm::inverse(CameraToWorldMatrix()); }
    Matrix4 CameraToWorldMatrix() const;
    Matrix4 ProjectionMatrix() const;

    /// In camera space, at that distance: bottom left, top left, top right, bottom right.
    std::array<Vector3, 4> FrustumCorners(float distance) const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& point) const;
    Vector3 ScreenToWorldPoint(const Vector3& point) const;
    Vector3 ScreenToViewportPoint(const Vector3& point) const;

    /// Both start on the near plane.
    Ray ViewportPointToRay(const Vector2& point) const;
    Ray ScreenPointToRay(const Vector2& point) const;

    /// Half the height that it sees at that distance.
    float HalfHeightAt(float distance) const;

    bool orthographic = false;
    float orthographicSize = 5;  ///< Half the height, in world units.
    float fieldOfView = 60;      ///< Degrees, from bottom to top.
    float nearClipPlane = 0.3f;  ///< May be negative if it is orthographic.
    float farClipPlane = 1000;

    float depth = 0;  ///< Cameras render from the lowest to the highest.
    ClearFlags clearFlags = ClearFlags::Skybox;
    Color backgroundColor = Color::FromBytes(250, 238, 226);
    LayerMask cullingMask = LayerMask::Everything();
    Rect rect{0, 0, 1, 1};  ///< Its part of the target, as fractions. The rest is left alone.
    Ref<RenderTexture> targetTexture;

    bool renderShadows = true;
    bool renderPostProcessing = false;  ///< Whether passes at PassEvent::PostProcessing run.

    FIELDS(orthographic, orthographicSize, fieldOfView, nearClipPlane, farClipPlane, depth,
           clearFlags, backgroundColor, cullingMask, rect, targetTexture, renderShadows,
           renderPostProcessing, aspect_)

private:
    void OnEnable() override;
    void OnDisable() override;
    Vector2 HalfSizeAt(float distance) const;

    std::optional<float> aspect_;
};

}  // namespace engine
