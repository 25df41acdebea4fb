/*
 * Fits a shadow camera to the patch of floor that a view covers, and publishes its projection and
 * view matrices as shader globals. There are two ways to fit: one projects the corners of an
 * orthographic view onto a plane of chosen height, the other projects the far corners of a
 * camera's frustum onto y = 0, or simply follows a focus point. The first can serve several
 * cameras, each with a cloned shadow camera: one fitter is pointed at each listed camera just
 * before it draws. Since the globals are shared, the last fit published is the one that shaders
 * see.
 */
#include "look/custom_shadow.h"

#include "base/log.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/render/extent.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/shadow_map.h"

namespace diorama {

using namespace engine;

namespace {

const PropertyId kProjection = "_CustomShadowMaticesProject";
const PropertyId kView = "_CustomShadowMaticesView";
const PropertyId kBlur = "_ShadowBlurParam";
const PropertyId kResolution = "_CustomizedShadowResolution";

constexpr float kStandBack = 15;  // From the floor to a shadow camera.
constexpr float kShortestSide = 1e-5f;

void PublishMatrices(const Matrix4& projection, const Matrix4& view) {
    ShaderGlobals::Get().SetMatrix(kProjection, projection);
    ShaderGlobals::Get().SetMatrix(kView, view);
}

// Turns down zero, NaN and infinite lengths before a side is used as a divisor for the aspect.
bool IsSide(float length) {
    return std::isfinite(length) && length > kShortestSide;
}

/// Where the line through the two points meets y = 0.
Vector3 GetInterection(const Vector3& from, const Vector3& to) {
    // From (0, 10, 0) through (5, 5, 0) the factor is 10 / 5 = 2, which gives (10, 0, 0). A level
    // line divides by zero and gives coordinates that are not finite.
    const Vector3 point = from - (from - to) * (from.y / (from.y - to.y));
    return {point.x, 0, point.z};
}

}  // namespace

REGISTER_TYPE(SetShadowCamera);
REGISTER_TYPE(CustomShadowRenderByCamera);
REGISTER_TYPE(SetShadows);
REGISTER_TYPE(StreamCamShadowControlSimulation);

Vector3 SetShadowCamera::GetLightDirection(const Light& light) {
    if (light.type == LightType::Directional) return -light.GetNode()->Forward();
    if (light.type == LightType::Spot) return light.GetNode()->Forward();
    Log::Warning("Light direction is not applicable for this type of light.");
    return {};
}

void SetShadowCamera::ResetToDefaultShadow() {
    PublishMatrices({}, {});
    PublishShadowCamera(nullptr);
    ShaderGlobals::Get().SetVector(kResolution, {});
}

bool SetShadowCamera::SetupShadowCamera(const Camera& orthoCamera, Camera& shadow,
                                        const Vector3& towardsLight) const {
    const Corners patch = ProjectCornersOntoXZPlane(GetOrthographicCameraCorners(orthoCamera),
                                                    orthoCamera.GetNode()->Forward());
    // Corners 0 and 1 span the patch up the screen, 0 and 2 across it. A degenerate patch is
    // refused before the shadow camera is touched, so it keeps its last fit.
    if (!IsSide(glm::distance(patch[0], patch[1])) || !IsSide(glm::distance(patch[0], patch[2]))) {
        return false;
    }
    ConfigureShadowCamera(shadow, patch, CalculateBounds(patch),
                          CalculateCameraRotation(towardsLight, patch));
    return true;
}

void SetShadowCamera::SetUpCustomShadowPrams() {
    // Read after the fit, since the matrices follow from the size, aspect and pose just set.
    PublishMatrices(shadowCamera->ProjectionMatrix(), shadowCamera->WorldToCameraMatrix());
    // The fit is the rendering camera's: a sticker's or a snapshot's camera, which sees somewhere
    // else, fits its own, also while the zone's fit stands still.
    PublishShadowCamera(renderingCam.Lock().get());
    // The cap is written back to the field. A render scale of 1.2 gives 1.08 in Start, which
    // becomes 1 here.
    shadowQuality = std::min(shadowQuality, 1.0f);
    // Blur and resolution shrink by the same factor, so their ratio holds. With quality 0.5 and
    // radius 2, a screen 1080 wide and 1920 high publishes a blur of 1 and a resolution of (960,
    // 540).
    ShaderGlobals::Get().SetFloat(kBlur, shadowQuality * shadowRadius);

    // Height first: the map's x runs up the screen.
    const ScreenFacts& screen = Platform::Get().screen;
    ShaderGlobals::Get().SetVector(kResolution,
                                   Vector4(screen.height, screen.width, 0, 0) * shadowQuality);
}

void SetShadowCamera::FitAndPublish() {
    if (!directionalLight || !renderingCam || !shadowCamera) return;
    const Vector3 direction = lightDirection = GetLightDirection(*directionalLight.Lock());
    // When the fit is refused nothing is published, and the globals keep their earlier values.
    if (SetupShadowCamera(*renderingCam.Lock(), *shadowCamera.Lock(), direction)) {
        SetUpCustomShadowPrams();
    }
}

void SetShadowCamera::Start() {
    shadowQuality = 0.9f * CustomShadowRenderByCamera::GetRenderScale();
}

void SetShadowCamera::Update() {
    // CustomShadowRenderByCamera sets isManual on the fitter it finds, and then calls
    // FitAndPublish itself for each listed camera.
    if (!isManual) FitAndPublish();
}

SetShadowCamera::Corners SetShadowCamera::GetOrthographicCameraCorners(const Camera& orthoCamera) {
    const Ref<Node> node = orthoCamera.GetNode();
    const Vector3 center = node->Position();
    // The orthographic size is half the view's height. Size 5 with aspect 2 puts the corners 5 up
    // or down and 10 to the right or left.
    const Vector3 up = node->Up() * orthoCamera.orthographicSize;
    const Vector3 right = node->Right() * orthoCamera.orthographicSize * orthoCamera.Aspect();
    // The order is top right, bottom right, top left, bottom left. The side lengths and the shadow
    // camera's rotation are taken by index, so it must not change.
    return {center + right + up, center + right - up, center - right + up, center - right - up};
}

Vector3 SetShadowCamera::ProjectPointOntoXZPlaneInDirection(const Vector3& point,
                                                            const Vector3& direction) const {
    // A level direction never reaches the plane; the point is returned where it is instead of
    // dividing by zero.
    if (direction.y == 0) return point;
    // With the plane at 0, a point at height 10 and direction (0.6, -0.8, 0) travel 12.5 lengths,
    // which moves x by 7.5.
    const Vector3 projected = point + direction * ((spaceOffset - point.y) / direction.y);
    return {projected.x, spaceOffset, projected.z};
}

SetShadowCamera::Corners SetShadowCamera::ProjectCornersOntoXZPlane(
    Corners corners, const Vector3& direction) const {
    // One direction serves all the corners, because the rays of an orthographic view are parallel.
    for (Vector3& corner : corners) corner = ProjectPointOntoXZPlaneInDirection(corner, direction);
    return corners;
}

Bounds SetShadowCamera::CalculateBounds(std::span<const Vector3> points) {
    Extent extent;
    for (const Vector3& point : points) extent.Add(point);
    return extent.ToBounds();
}

Quaternion SetShadowCamera::CalculateCameraRotation(const Vector3& towardsLight,
                                                    const Corners& intersections) {
    const Vector3 light = Normalized(towardsLight);
    const Vector3 edge = Normalized(intersections[1] - intersections[0]);
    // The up vector is perpendicular to the light and to the patch's side that runs up the screen,
    // so that side falls along the shadow camera's x axis. The cross product vanishes if the side
    // is parallel to the light.
    return LookRotation(-light, Normalized(glm::cross(edge, light)));
}

void SetShadowCamera::ConfigureShadowCamera(Camera& shadow, const Corners& intersections,
                                            const Bounds& bounds,
                                            const Quaternion& rotation) const {
    const float height = glm::distance(intersections[0], intersections[1]);
    const float width = glm::distance(intersections[0], intersections[2]);
    const auto [shorter, longer] = std::minmax(height, width);
    shadow.orthographic = true;
    // Half the shorter side becomes the size, and the ratio of the sides the aspect: 20 by 8 with
    // shadowCamSale 1 gives size 4 and aspect 2.5, if the caps allow.
    shadow.orthographicSize = std::min(shorter * 0.5f * shadowCamSale, maxCamSize);
    shadow.SetAspect(std::min(longer / shorter, maxAspect));
    const Ref<Node> node = shadow.GetNode();
    node->SetRotation(rotation);
    // Follows SetRotation because it steps back along the new forward direction, leaving the
    // patch's centre kStandBack ahead.
    node->SetPosition(bounds.center - node->Forward() * kStandBack);
}

float CustomShadowRenderByCamera::GetRenderScale() {
    return QualitySettings::Get().Pipeline().renderScale;
}

void CustomShadowRenderByCamera::AddCamera(const Ref<Camera>& camera) {
    // A null camera, or one already listed, is ignored, so a camera does not get a second clone.
    if (!camera || Find(camera.get()) != renderingCameras_.end()) return;
    const Ref<Node> shadowObject = InsShodowCamera(*camera);
    renderingCameras_.push_back({camera, shadowObject});
}

void CustomShadowRenderByCamera::RemoveCamera(const Ref<Camera>& camera) {
    const auto entry = Find(camera.get());
    if (entry == renderingCameras_.end()) return;
    // The clone was made by AddCamera and goes with its entry.
    if (entry->shadowObject) entry->shadowObject->Destroy();
    renderingCameras_.erase(entry);
}

void CustomShadowRenderByCamera::SetShadowCameraVisible(const Ref<Camera>& camera, bool visible) {
    const auto entry = Find(camera.get());
    if (entry == renderingCameras_.end() || !entry->shadowObject) return;
    entry->shadowObject->SetActive(visible);
}

void CustomShadowRenderByCamera::SetLight(const Ref<Light>& light) {
    if (setshadow_) setshadow_->SetLight(light);
}

void CustomShadowRenderByCamera::SetSpaceHeight(float height) {
    if (setshadow_) setshadow_->spaceOffset = height;
}

void CustomShadowRenderByCamera::SetShadowResetParam() {
    if (setshadow_) SetShadowCamera::ResetToDefaultShadow();
}

void CustomShadowRenderByCamera::ManualRender(const Ref<Camera>& camera) {
    if (!camera) return Log::Error("ManualRender: there is no camera to render");
    camera->Render();
}

void CustomShadowRenderByCamera::Wake() {
    setshadow_ = GetComponent<SetShadowCamera>();
    if (setshadow_) {
        setshadow_->isManual = true;
    } else {
        Log::Error("no setshadow found");
        setshadow_ = GetNode()->AddComponent<SetShadowCamera>();
    }
}

void CustomShadowRenderByCamera::OnEnable() {
    rendering_ = RenderPipeline::Get().beginCameraRendering.Connect(
        {this, &CustomShadowRenderByCamera::OnBeginCameraRendering});
}

void CustomShadowRenderByCamera::OnDestroy() {
    // The list is emptied first, so whatever runs during Destroy cannot alter the one being
    // walked.
    for (const CameraShadowInfo& entry : std::exchange(renderingCameras_, {})) {
        if (entry.shadowObject) entry.shadowObject->Destroy();
    }
}

Ref<Node> CustomShadowRenderByCamera::InsShodowCamera(const Camera& orgin) {
    // Cloned under the same parent, so both cameras hang from the same node.
    const Ref<Node> clone = orgin.GetNode()->Instantiate(orgin.GetNode()->Parent());
    clone->SetName("shadowCam" + orgin.Name());
    // The clone is there for its matrices; left enabled, it would draw the scene as a camera in
    // its own right.
    clone->GetComponent<Camera>()->SetEnabled(false);
    return clone;
}

void CustomShadowRenderByCamera::OnBeginCameraRendering(Camera& camera) {
    if (!isUserCurrentShadow || !setshadow_) return;
    const auto entry = Find(&camera);
    // A camera that is not listed leaves the fitter and the globals as they are.
    if (entry == renderingCameras_.end() || !entry->shadowObject) return;
    // The single fitter is pointed at this camera and its clone before the fit, so the globals
    // hold this camera's shadow when it draws.
    setshadow_->renderingCam = entry->renderCamera;
    setshadow_->shadowCamera = entry->shadowObject->GetComponent<Camera>();
    setshadow_->FitAndPublish();
}

auto CustomShadowRenderByCamera::Find(const Camera* camera) -> CameraShadowInfos::iterator {
    return std::ranges::find_if(renderingCameras_, [&](const CameraShadowInfo& entry) {
        return entry.renderCamera.get() == camera;
    });
}

void StreamCamShadowControlSimulation::ExecuteShadowSettings() const {
    const Ref<CustomShadowRenderByCamera> shadows = GetComponent<CustomShadowRenderByCamera>();
    if (!shadows) return;
    // Repeating this is harmless: AddCamera passes over cameras that are null or already listed.
    for (const Weak<Camera>& camera : renderingCameras) shadows->AddCamera(camera.Lock());
}

void StreamCamShadowControlSimulation::Update() {
    if (Input::GetKeyDown(KeyCode::Escape)) ExecuteShadowSettings();
}

void SetShadows::Wake() {
    if (!shadowCam) shadowCam = GetComponent<Camera>();
}

void SetShadows::Update() {
    const Ref<Camera> shadow = shadowCam.Lock();
    if (!shadow) return;
    // In this mode the shadow camera keeps its own size and is only moved, to the focus or else to
    // the birth position.
    if (!isUsingCustomShadowSize) {
        const Ref<Node> node = shadow->GetNode();
        node->SetPosition(focusTransform ? focusTransform->Position() : avatarBirthPosition);
        node->SetLocalRotation({});
        shadow->SetAspect(1);
    } else if (renderingCam && !GetCoordinate(*renderingCam.Lock(), *shadow)) {
        // Skips publishing, so the last good matrices stay in use. With no rendering camera at
        // all, the shadow camera is published as it stands.
        return;
    }
    PublishMatrices(shadow->ProjectionMatrix(), shadow->WorldToCameraMatrix());
    PublishShadowCamera(nullptr);
}

void SetShadows::ReleaseMatrix() {
    PublishMatrices(Matrix4(0), Matrix4(0));
    PublishShadowCamera(nullptr);
}

Vector3 SetShadows::ConstructCam(const Vector3& forward) {
    // The result is perpendicular to forward and to the x axis, and its sign follows the side that
    // forward leans to: (0.6, -0.8, 0) gives (0, 0, 0.8), and (-0.6, -0.8, 0) gives (0, 0, -0.8).
    if (glm::dot(forward, kRight) > 0) return glm::cross(forward, kRight);
    if (glm::dot(forward, -kRight) > 0) return glm::cross(forward, -kRight);
    return {};
}

bool SetShadows::GetCoordinate(const Camera& camera, Camera& shadow) {
    const Vector3 eye = camera.GetNode()->Position();
    auto corners = camera.FrustumCorners(camera.farClipPlane);
    Vector3 mean;
    for (Vector3& corner : corners) {
        corner = MultiplyVector(camera.GetNode()->LocalToWorld(), corner);
        // The corners are offsets from the eye, so their mean points along the middle of the view.
        mean += corner / 4.0f;
    }
    // Each far corner is carried to the floor parallel to that middle direction, not along its own
    // ray from the eye.
    for (Vector3& corner : corners) corner = GetInterection(eye + corner, eye + corner + mean);
    intersectPointRenderCam_ = corners;

    const Ref<Node> node = shadow.GetNode();
    // Drops the roll set by the previous fit, so that rolls do not add up from frame to frame.
    node->SetLocalRotation({});
    const Vector3 forward = node->Forward();
    // The side from corner 0 to 1 as the light sees it, if it runs along x. Dividing by 57.3 turns
    // degrees into radians: at 30 degrees a side of 10 counts as 5.
    const float height =
        std::abs(std::sin(Angle(kRight, -forward) / 57.3f)) * glm::distance(corners[1], corners[0]);
    const float width = glm::distance(corners[1], corners[2]);
    if (!IsSide(height) || !IsSide(width)) return false;

    node->SetLocalRotation(AngleAxis(-Angle(ConstructCam(forward), node->Up()), kForward));
    // Stands back from the point where the middle of the view meets the floor. The roll set above
    // is about the forward axis, so `forward` still holds.
    node->SetPosition(GetInterection(eye, eye + mean) - forward * kStandBack);
    shadow.orthographicSize = height * 0.5f * ShadowScaleY;
    // Blends from ShadowScaleX at size 9.5 to 1 at size 24.5; size 17 lies halfway.
    const float scaleX = Lerp(ShadowScaleX, 1.0f, (shadow.orthographicSize - 9.5f) / 15);
    // Dividing by the scale narrows the map: width 20 and height 10 give aspect 2 at scale 1, and
    // aspect 1 at scale 2.
    shadow.SetAspect(width / (height * scaleX));
    return true;
}

}  // namespace diorama
