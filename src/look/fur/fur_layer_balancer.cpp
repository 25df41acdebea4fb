/*
 * Decides how many shell layers a fur renderer gets for a camera, so that the fur on screen stays
 * near an overdraw budget. The first registration of a fur object hooks the start of the frame,
 * where the estimated overdraw of the registered objects is summed for each camera.
 * GetBalancedLayerCount then compares that sum with the budget and shrinks the count in
 * proportion. All of this shares one global state, and a camera without an estimate gets zero
 * layers.
 */
#include "look/fur/fur_layer_balancer.h"

#include "base/global.h"
#include "base/numbers.h"
#include "engine/render/render_pipeline.h"
#include "look/fur/shader_properties.h"
#include "look/fur/skinned_shell_based_fur.h"
#include "look/fur/static_shell_based_fur.h"

namespace diorama {
namespace {

constexpr float kDegreesToRadians = 0.017453292f;

struct Estimate {
    Weak<engine::Camera> camera;  // Weak, so that a camera destroyed mid-frame is never read.
    float overdraw = 0;
};

struct Balancer {
    float s_FurQuality = 0.4f;
    float s_MaxOverdraw = 6.0f;
    std::vector<Estimate> s_Camera2EstimatedOverdraw;
    std::vector<Weak<SkinnedShellBasedFur>> s_SkinnedShellBasedFurObjects;
    std::vector<Weak<StaticShellBasedFur>> s_StaticShellBasedFurObjects;
    Connection beginFrame;
    bool subscribed = false;
};

Balancer& State() {
    return Global<Balancer>::Get();
}

/// The first registration subscribes to the frame, for as long as the process runs.
Balancer& Subscribed() {
    Balancer& state = State();
    if (!std::exchange(state.subscribed, true)) {
        state.beginFrame = engine::RenderPipeline::Get().beginFrameRendering.Connect(
            [](std::span<const Ref<engine::Camera>> cameras) {
                FurLayerBalancer::BeginFrame(cameras);
            });
    }
    return state;
}

template <class Fur>
void Register(std::vector<Weak<Fur>>& list, Fur& fur) {
    // A second registration does nothing, so an object is not counted twice in the sum.
    if (std::ranges::find(list, Weak<Fur>(&fur)) == list.end()) list.emplace_back(&fur);
}

template <class Fur>
void Unregister(std::vector<Weak<Fur>>& list, Fur& fur) {
    // Entries whose object is gone are swept out along with this one.
    std::erase_if(list, [&](const Weak<Fur>& each) { return each == Weak<Fur>(&fur) || !each; });
}

float PixelHeight(const engine::Camera& camera) {
    return float(camera.PixelArea().height);
}

/// The layers and the share of the screen that one object's fur covers.
float Overdraw(const engine::Camera& camera, float height) {
    // Height and width are each capped at the whole screen. At height 0.5 and aspect 2, n layers
    // give n * 0.5 * 0.25 = 0.125 n.
    return FurLayerBalancer::GetExpectedLayerCountByOD(camera, height) * std::min(height, 1.f) *
           std::min(height / camera.Aspect(), 1.f);
}

}  // namespace

void FurLayerBalancer::RegisterSkinned(SkinnedShellBasedFur& fur) {
    Register(Subscribed().s_SkinnedShellBasedFurObjects, fur);
}

void FurLayerBalancer::UnregisterSkinned(SkinnedShellBasedFur& fur) {
    Unregister(State().s_SkinnedShellBasedFurObjects, fur);
}

void FurLayerBalancer::RegisterStatic(StaticShellBasedFur& fur) {
    Register(Subscribed().s_StaticShellBasedFurObjects, fur);
}

void FurLayerBalancer::UnregisterStatic(StaticShellBasedFur& fur) {
    Unregister(State().s_StaticShellBasedFurObjects, fur);
}

void FurLayerBalancer::SetMaxOverdraw(float overdraw) {
    State().s_MaxOverdraw = overdraw;
}

float FurLayerBalancer::MaxOverdraw() {
    return State().s_MaxOverdraw;
}

void FurLayerBalancer::SetFurQuality(FurQuality quality) {
    // A quality whose value is 2 gives 0.4, the factor in force before the first call.
    State().s_FurQuality = 0.2f + 0.1f * float(quality);
}

float FurLayerBalancer::FurQualityFactor() {
    return State().s_FurQuality;
}

float FurLayerBalancer::GetRelativeHeight(const engine::Camera& camera,
                                          const engine::Renderer& renderer) {
    if (!renderer.IsVisible()) return 0;
    const Bounds bounds = renderer.WorldBounds();
    // The longest side stands in for the height, so a wide, flat object counts as being as tall as
    // it is wide.
    const float size = std::max({bounds.size.x, bounds.size.y, bounds.size.z});
    const float distance = glm::length(bounds.center - camera.GetNode()->Position());
    return DistanceToRelativeHeight(camera, distance, size);
}

float FurLayerBalancer::DistanceToRelativeHeight(const engine::Camera& camera, float distance,
                                                 float size) {
    // The orthographic size is half the view's height, and distance plays no part: size 2 at an
    // orthographic size of 5 gives 1 / 5 = 0.2.
    if (camera.orthographic) return size * 0.5f / camera.orthographicSize;
    const float halfAngle = camera.fieldOfView * kDegreesToRadians * 0.5f;
    // The divisor is half the view's height at that distance. With a 90 degree field of view, size
    // 2 at distance 10 gives 1 / (1 * 10) = 0.1. At distance 0 a positive size gives infinity,
    // which the layer counts cap at `kMaxLayers`.
    return size * 0.5f / (std::tan(halfAngle) * distance);
}

float FurLayerBalancer::GetExpectedLayerCount(const engine::Material* material,
                                              const engine::Camera& camera, float relativeHeight) {
    // An orthographic camera gets one layer for every two pixels of fur length and ignores
    // `relativeHeight`: length 0.1, 1000 pixels and an orthographic size of 5 give 0.1 * 0.5 *
    // 1000 * 0.5 / 5 = 5. A perspective camera ignores the material and goes by the object's
    // height in pixels.
    const float layers = camera.orthographic ? GetFurLength(material) * 0.5f * PixelHeight(camera) *
                                                   0.5f / camera.orthographicSize
                                             : PixelHeight(camera) * relativeHeight;
    return std::min(layers, kMaxLayers);
}

float FurLayerBalancer::GetExpectedLayerCountByOD(const engine::Camera& camera,
                                                  float relativeHeight) {
    // There is no material to read here, so both projections go by the relative height, unlike in
    // GetExpectedLayerCount.
    const float layers = camera.orthographic
                             ? relativeHeight * 0.5f * PixelHeight(camera) / camera.orthographicSize
                             : PixelHeight(camera) * relativeHeight;
    return std::min(layers, kMaxLayers);
}

float FurLayerBalancer::GetFurLength(const engine::Material* material) {
    const engine::PropertyId& length = ShaderProperties::FUR_LENGTH;
    if (!material || !(material->HasProperty(length) || material->properties.Find(length))) {
        // With no length, an orthographic camera expects no layers.
        return 0;
    }
    return material->GetFloat(length);
}

void FurLayerBalancer::CalcEstimatedOverdraw(engine::Camera& camera) {
    Balancer& state = State();
    float sum = 0;
    for (const Weak<SkinnedShellBasedFur>& fur : state.s_SkinnedShellBasedFurObjects) {
        if (const auto alive = fur.Lock())
            sum += Overdraw(camera, alive->GetRelativeHeight(camera));
    }
    for (const Weak<StaticShellBasedFur>& fur : state.s_StaticShellBasedFurObjects) {
        if (const auto alive = fur.Lock())
            sum += Overdraw(camera, alive->GetRelativeHeight(camera));
    }
    auto& estimates = state.s_Camera2EstimatedOverdraw;
    const auto found = std::ranges::find_if(
        estimates, [&](const Estimate& each) { return each.camera.Lock().get() == &camera; });
    // BeginFrame has emptied the list, so a match means the camera was already estimated since
    // then. The new sum replaces the old one instead of adding to it.
    if (found != estimates.end()) {
        found->overdraw = sum;
    } else {
        estimates.push_back({Weak<engine::Camera>(&camera), sum});
    }
}

std::optional<float> FurLayerBalancer::EstimatedOverdraw(const engine::Camera& camera) {
    for (const Estimate& each : State().s_Camera2EstimatedOverdraw) {
        // An entry whose camera is gone locks to null and matches nothing, so a new camera at the
        // same address cannot inherit its estimate.
        if (each.camera.Lock().get() == &camera) return each.overdraw;
    }
    return std::nullopt;
}

void FurLayerBalancer::BeginFrame(std::span<const Ref<engine::Camera>> cameras) {
    // A camera missing from this frame's list thereby loses its estimate.
    State().s_Camera2EstimatedOverdraw.clear();  // Keeps its storage for the next frame.
    for (const Ref<engine::Camera>& camera : cameras) {
        if (camera) CalcEstimatedOverdraw(*camera);
    }
}

int FurLayerBalancer::GetBalancedLayerCount(const engine::Camera& camera,
                                            const engine::Material* material,
                                            const engine::Renderer& renderer) {
    const std::optional<float> estimate = EstimatedOverdraw(camera);
    if (!estimate) return 0;
    float layers = GetExpectedLayerCount(material, camera, GetRelativeHeight(camera, renderer));
    const float budget = State().s_MaxOverdraw;
    // With a budget of 6 and an estimate of 12, 20 layers become 20 * 6 / 12 = 10. Below the
    // budget the count stays as it is.
    if (*estimate / budget >= 1) layers = layers * budget / *estimate;
    // Rounding up keeps at least one layer for any positive count, so the total may end slightly
    // over the budget.
    return CeilToInt(layers);
}

}  // namespace diorama
