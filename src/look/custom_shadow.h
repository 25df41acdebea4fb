#pragma once

#include <array>
#include <span>

#include "base/connection.h"
#include "engine/canvas/image.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/scene/behaviour.h"

// A shadow camera is never rendered: it carries a placement and a projection, which are published
// as shader globals, with the camera they were fitted for. The renderer draws that camera's shadow
// map from those; any other camera fits its own.

namespace diorama {

/// Fits a shadow camera over the patch of floor that an orthographic camera sees.
class SetShadowCamera final : public engine::Behaviour {
public:
    using Corners = std::array<Vector3, 4>;

    /// Towards a directional light, and along a spot. Any other warns, and gives zero.
    static Vector3 GetLightDirection(const engine::Light& light);

    /// Hands the fit back to the renderer.
    static void ResetToDefaultShadow();

    void SetLight(const Ref<engine::Light>& light) { directionalLight = light; }

    /// False, with `shadow` untouched, if the patch has no area.
    bool SetupShadowCamera(const engine::Camera& orthoCamera, engine::Camera& shadow,
                           const Vector3& towardsLight) const;

    /// Publishes `shadowCamera`.
    void SetUpCustomShadowPrams();

    /// Both of these, if it has a light and its two cameras.
    void FitAndPublish();

    Weak<engine::Camera> renderingCam;
    Weak<engine::Camera> shadowCamera;
    Weak<engine::Light> directionalLight;
    bool isManual = false;    ///< Whether it leaves it to a controller to say when.
    float shadowQuality = 1;  ///< Scales blur and resolution. Set from the render scale at start.
    float shadowRadius = 4;   ///< Of the blur: 0 to 10 texels.
    float maxCamSize = 10;
    float maxAspect = 7;
    float shadowCamSale = 1;  ///< Scales the fitted size.
    float spaceOffset = 0;    ///< The floor's height.
    Vector3 lightDirection;   ///< Towards the light, as of the last frame that had one.

    FIELDS(renderingCam, shadowCamera, directionalLight, isManual, shadowQuality, shadowRadius,
           maxCamSize, maxAspect, shadowCamSale, spaceOffset)

private:
    void Start() override;
    void Update() override;
    void OnEnable() override { ResetToDefaultShadow(); }
    void OnDisable() override { ResetToDefaultShadow(); }

    /// Top right, bottom right, top left, bottom left.
    static Corners GetOrthographicCameraCorners(const engine::Camera& orthoCamera);
    /// Along `direction` onto y = `spaceOffset`; a horizontal direction leaves the point.
    Vector3 ProjectPointOntoXZPlaneInDirection(const Vector3& point,
                                               const Vector3& direction) const;
    Corners ProjectCornersOntoXZPlane(Corners corners, const Vector3& direction) const;
    /// Of no points, a zero box.
    static Bounds CalculateBounds(std::span<const Vector3> points);
    /// Looks along the light's rays, up across the patch's first edge and the light.
    static Quaternion CalculateCameraRotation(const Vector3& towardsLight,
                                              const Corners& intersections);
    /// Covers the patch, `bounds` around it, from 15 units back along `rotation`.
    void ConfigureShadowCamera(engine::Camera& shadow, const Corners& intersections,
                               const Bounds& bounds, const Quaternion& rotation) const;
};

/// Gives each registered camera a fit of its own just before it renders, through the
/// SetShadowCamera on the same node.
class CustomShadowRenderByCamera final : public engine::Component {
public:
    /// The render scale in force.
    static float GetRenderScale();

    /// A camera that is registered already, or that is not, is ignored.
    void AddCamera(const Ref<engine::Camera>& camera);
    void RemoveCamera(const Ref<engine::Camera>& camera);
    void SetShadowCameraVisible(const Ref<engine::Camera>& camera, bool visible);

    void SetLight(const Ref<engine::Light>& light);
    void SetSpaceHeight(float height);
    void SetShadowResetParam();
    void SetIsUserShadow(bool on) { isUserCurrentShadow = on; }

    /// Renders the camera once, at once, into its target. A missing camera is an error.
    void ManualRender(const Ref<engine::Camera>& camera);

    /// While it is false the globals keep their last values.
    bool isUserCurrentShadow = true;

    /// Authored alongside, for the tools; nothing here reads them.
    std::vector<Weak<engine::Camera>> shadowCameras;

    FIELDS(isUserCurrentShadow, shadowCameras)

private:
    struct CameraShadowInfo {
        Weak<engine::Camera> renderCamera;
        Weak<engine::Node> shadowObject;
    };

    void Wake() override;
    void OnEnable() override;
    void OnDisable() override { ReleaseResource(); }
    void OnDestroy() override;
    void ReleaseResource() { rendering_ = {}; }

    static Ref<engine::Node> InsShodowCamera(const engine::Camera& orgin);
    void OnBeginCameraRendering(engine::Camera& camera);
    using CameraShadowInfos = std::vector<CameraShadowInfo>;
    CameraShadowInfos::iterator Find(const engine::Camera* camera);

    CameraShadowInfos renderingCameras_;
    Weak<SetShadowCamera> setshadow_;
    Connection rendering_;
};

/// For a test scene: registers its cameras with the controller on its node when Escape goes down.
class StreamCamShadowControlSimulation final : public engine::Behaviour {
public:
    /// Registers each of `renderingCameras`. Without a controller on the node, nothing happens.
    void ExecuteShadowSettings() const;

    Weak<CustomShadowRenderByCamera> controller;  ///< Authored; the one on the node is used.
    std::vector<Weak<engine::RawImage>> imageUI;  ///< Authored; nothing reads them.
    std::vector<Weak<engine::Camera>> renderingCameras;

    FIELDS(controller, imageUI, renderingCameras)

private:
    void Update() override;
};

/// A fitter that needs no controller. It sits on a shadow camera whose parent points along the
/// light, and either covers what `renderingCam` sees of y = 0 or follows a point.
class SetShadows final : public engine::Behaviour {
public:
    Weak<engine::Camera> shadowCam;  ///< By default, the one on its node.
    Weak<engine::Camera> renderingCam;
    bool isUsingCustomShadowSize = true;  ///< False to follow a point.
    float ShadowScaleX = 1;               ///< Holds up to size 9.5, and is gone by 24.5.
    float ShadowScaleY = 1;
    Vector3 avatarBirthPosition;  ///< The point to follow when there is no `focusTransform`.
    Weak<engine::Node> focusTransform;

    FIELDS(shadowCam, renderingCam, isUsingCustomShadowSize, ShadowScaleX, ShadowScaleY,
           avatarBirthPosition, focusTransform)

    /// Where the rendering camera's far corners, traced along its mean direction, meet y = 0.
    const std::array<Vector3, 4>& IntersectPointRenderCam() const {
        return intersectPointRenderCam_;
    }

private:
    void Wake() override;
    void Update() override;
    void OnDisable() override { ReleaseMatrix(); }
    void OnDestroy() override { ReleaseMatrix(); }
    /// Publishes zero matrices: no shadow.
    static void ReleaseMatrix();

    /// Across the shadow camera's forward axis and the world's x axis, on the side it faces.
    static Vector3 ConstructCam(const Vector3& forward);

    /// False, with `shadow` untouched but for its roll, if the camera sees no patch of floor.
    bool GetCoordinate(const engine::Camera& camera, engine::Camera& shadow);

    std::array<Vector3, 4> intersectPointRenderCam_{};
};

}  // namespace diorama
