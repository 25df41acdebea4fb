/*
 * Dresses a prop with a picture and frames it for the edit camera. `Wake` finds the material and
 * the prop point, `SetTextureHandle` supplies the picture, and gesture steps update the stored
 * tiling, offset and angle before `ApplyPropPicData` writes them to the material. Framing is
 * separate: it measures the prop's renderers and places the scene's camera, using the vertical
 * share worked out in `Wake`.
 */
#include "features/zone/gifts/diy_prop_handler.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/log.h"
#include "engine/packages/asset_handle.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "features/zone/gifts/diy_edit_scene.h"
#include "services/root/host_abilities.h"
#include "services/root/my_app.h"

namespace diorama {
namespace {

const engine::PropertyId kBaseColor = "_BaseColor";
const engine::PropertyId kUVRotationColumn = "_UVRotationColumn";
const engine::PropertyId kBaseMapST = "_BaseMap_ST";

constexpr char kUnsupportedPicture[] = "当前图片格式，不支持道具改造";
constexpr float kDegToRad = 0.017453292f;
/// The edit camera stands this far from the prop's centre along x and z, and 17 above it.
constexpr float kCameraReach = 20.37f;
constexpr float kCameraRise = 17;
/// Pixels below the target area's top to its centre, beyond its padding.
constexpr float kTargetAreaHalfHeight = 135;
/// An offset shift of a whole screen moves the picture by this many of its own sizes.
constexpr float kPanPerScreen = 3;
constexpr float kMinTiling = 0.2f;
constexpr float kMaxTiling = 10;

}  // namespace

REGISTER_TYPE(PersonalZoneDiyPropHandler);

void PersonalZoneDiyPropHandler::Wake() {
    st_ = kDefaultST;
    FindTargetMaterial();
    // Read only here, so the edit scene must be awake before this handler; otherwise
    // `RefreshCameraSizeAndPos` leaves the prop under its present parent.
    if (const auto scene = PersonalZoneDiyEditScene::Instance()) propParent_ = scene->tranPropPoint;
    // With the default sizes the target's centre is 148 + 135 = 283 pixels from the top, 143 above
    // the middle of 852, which gives about 0.168.
    yOffsetPercentage_ =
        (screenSize.y - targetAreaTopPadding - kTargetAreaHalfHeight - 0.5f * screenSize.y) /
        screenSize.y;
}

void PersonalZoneDiyPropHandler::OnDestroy() {
    if (const auto handle = std::exchange(textureHandle_, nullptr)) handle->Release();
    if (const auto material = std::exchange(targetMat_, nullptr)) material->Destroy();
    texture_ = nullptr;
}

void PersonalZoneDiyPropHandler::FindTargetMaterial() {
    for (const auto& renderer :
         GetNode()->GetComponentsInChildren<engine::Renderer>(engine::Inactive::Include)) {
        const auto& shared = renderer->sharedMaterials;
        for (std::size_t i = 0; i < shared.size(); ++i) {
            if (!shared[i] || shared[i]->Name().find("_uv2") == std::string::npos) continue;
            // Names are read from the shared materials, and `Materials()` is asked only of the
            // renderer that matches, at the same index.
            targetMat_ = renderer->Materials().at(i);
            return;
        }
    }
}

// The picture

void PersonalZoneDiyPropHandler::SetTextureHandle(Ref<engine::AssetHandle> handle) {
    // The old picture is given back before the new handle is checked, so a null handle leaves none
    // held.
    if (const auto previous = std::exchange(textureHandle_, nullptr)) previous->Release();
    texture_ = nullptr;
    if (!handle) {
        MyApp::ToastAbility()->ShowNAToast(kUnsupportedPicture);
        return;
    }
    textureHandle_ = std::move(handle);
    const auto texture = textureHandle_->GetTexture2D(GetNode());
    // The handle is kept even when it yields no texture, and is released by the next call or in
    // `OnDestroy`.
    if (!texture) return;
    texture_ = texture;
    SetSecondMatOn(true);
    if (targetMat_) targetMat_->SetMainTexture(texture_);
}

void PersonalZoneDiyPropHandler::SetSecondMatOn(bool isOn) const {
    if (targetMat_) targetMat_->SetColor(kBaseColor, {1, 1, 1, isOn ? 1.0f : 0.0f});
}

void PersonalZoneDiyPropHandler::ApplyPropPicData(float deg, float x, float y, float z, float w) {
    // Returns before storing anything, so a saved placement must be applied after the picture is
    // set or it is lost.
    if (!texture_ || !targetMat_) return;
    st_ = {x, y, z, w};
    angle_ = deg;
    const float d = deg * kDegToRad;
    // Packs the two columns of a rotation matrix into one vector: 90 degrees gives about (0, 1,
    // -1, 0).
    targetMat_->SetVector(kUVRotationColumn, {std::cos(d), std::sin(d), -std::sin(d), std::cos(d)});
    targetMat_->SetVector(kBaseMapST, st_);
}

void PersonalZoneDiyPropHandler::OnTwoFingerGestureChanged(float deltaScale, float deltaAngle,
                                                           Vector2 deltaPan) {
    if (!textureHandle_) return;
    const auto& screen = engine::Platform::Get().screen;
    if (screen.width <= 0 || screen.height <= 0) return;
    angle_ += deltaAngle;
    // fmod keeps the dividend's sign, so each offset stays within (-1, 1).
    const float offsetX = std::fmod(st_.z - deltaPan.x / float(screen.width) * kPanPerScreen, 1.0f);
    // On a screen 800 pixels high, a move of 100 takes 0.375 off the offset: -0.8 becomes -1.175,
    // and fmod leaves -0.175.
    const float offsetY =
        std::fmod(st_.w - deltaPan.y / float(screen.height) * kPanPerScreen, 1.0f);
    // Tiling 1 less a step of 0.5 is 0.5, a picture twice as large. The lower limit keeps the
    // tiling from reaching zero or turning negative, which would mirror the picture.
    const float tilingX = std::clamp(st_.x - deltaScale, kMinTiling, kMaxTiling);
    const float tilingY = std::clamp(st_.y - deltaScale, kMinTiling, kMaxTiling);
    // Stored here as well because `ApplyPropPicData` stores nothing without a texture or material;
    // `GetPropPicData` then still reports the step.
    st_ = {tilingX, tilingY, offsetX, offsetY};
    ApplyPropPicData(angle_, tilingX, tilingY, offsetX, offsetY);
}

// The camera

Vector2 PersonalZoneDiyPropHandler::TargetAreaFor(float w, float h, float d) const {
    const float m = std::max(w, d);
    // Must come before the ratio tests: 4 x 1 x 4 is flat and takes the square area, though its
    // ratio of 4 would also pass the wide test. A prop of 2 x 1 x 1 takes the wide area, and one
    // of 1 x 2 x 1, with ratio 0.5, the tall one.
    if (w / h > 3.5f && d / h > 3.5f) return targetAreaSize1X1;  // flat
    if (m / h > 1.5f) return targetAreaSize2X1;
    if (m / h < 0.66f) return targetAreaSize1X2;
    return targetAreaSize1X1;
}

void PersonalZoneDiyPropHandler::RefreshCameraSizeAndPos() {
    const auto scene = PersonalZoneDiyEditScene::Instance();
    const Ref<engine::Camera> camera = scene ? scene->cam : nullptr;
    if (!camera) return;
    const Ref<engine::Node> root = GetNode();
    // Comes before the measuring, since the bounds are in world space and must reflect the prop's
    // final place.
    if (propParent_) root->SetParent(propParent_);

    Bounds bounds{root->Position(), Vector3(0)};
    for (const auto& renderer : root->GetComponentsInChildren<engine::Renderer>()) {
        // Particles would otherwise count towards the prop's size.
        if (renderer->GetNode()->GetComponent<engine::ParticleSystem>()) continue;
        bounds.Encapsulate(renderer->WorldBounds());
    }
    const float w = bounds.size.x;
    const float h = bounds.size.y;
    const float d = bounds.size.z;
    const float m = std::max(w, d);
    // A prop with extent in just one direction still goes on; only one with none at all stops
    // here.
    if (m <= 0 && h <= 0) {
        Log::Warning("DIY 道具 {} 没有可见的网格，镜头不变", root->Name());
        return;
    }
    const Vector2 area = TargetAreaFor(w, h, d);
    const auto& screen = engine::Platform::Get().screen;
    const float aspect = float(screen.width) / float(screen.height);
    // The size is half the view's height, so a limiting width is divided by the aspect. A unit
    // cube is limited by height: 0.5 / (225 / 852) is about 1.89, and dividing by the tuning scale
    // 0.8 widens the view to about 2.37.
    const float size = m / h > area.x / area.y
                           ? m / (2 * aspect) / (area.x / screenSize.x)  // the width limits
                           : h * 0.5f / (area.y / screenSize.y);         // the height limits
    camera->orthographicSize = size / finalSizeTuningScale;
    const Vector3& centre = bounds.center;
    const Ref<engine::Node> node = camera->GetNode();
    // Lowering the camera raises the prop in the picture. `2 * size` is the view's height before
    // tuning; for the unit cube and default sizes the drop is 3.79 * 0.268, about 1.01 units.
    node->SetPosition(
        {centre.x + kCameraReach,
         centre.y + kCameraRise - 2 * size * (yOffsetPercentage_ + finalYOffsetTuningScale),
         centre.z + kCameraReach});
    // The direction leaves out the lowering, so the camera keeps one fixed angle and the prop
    // shifts up without tilting.
    node->SetRotation(LookRotation({-kCameraReach, -kCameraRise, -kCameraReach}, kUp));
}

}  // namespace diorama
