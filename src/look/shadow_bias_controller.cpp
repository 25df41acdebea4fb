/*
 * Picks a shadow bias for the time of day and the camera's zoom, and writes it to the material of
 * the node's renderer at each fixed step. Waking sorts the list from the widest view to the
 * narrowest, and the blend relies on that order, since it takes the two ends without looking at
 * sizes.
 */
#include "look/shadow_bias_controller.h"

#include "engine/render/renderer.h"
#include "look/weather_data.h"

namespace diorama {

using namespace engine;

namespace {

const PropertyId kCamBias = "_CamBias";

Vector4 AtThisTimeOfDay(const ShadowBias& bias) {
    switch (static_cast<WeatherTime>(GlobalWeather::Get().CurrentWeatherType)) {
        case WeatherTime::Morning: return bias.Morning;
        case WeatherTime::Afternoon: return bias.Afternoon;
        case WeatherTime::Night: return bias.Night;
        default: return bias.Noon;
    }
}

}  // namespace

REGISTER_TYPE(KipShadowBiasController);

void KipShadowBiasController::Wake() {
    std::ranges::sort(ShadowBiasList, std::greater(), &ShadowBias::orthographicSize);
}

void KipShadowBiasController::FixedUpdate() {
    const auto renderer = GetComponent<Renderer>();
    if (const Ref<Material> material = renderer ? renderer->GetMaterial() : nullptr) {
        material->SetVector(kCamBias, Bias());
    }
}

Vector4 KipShadowBiasController::Bias() const {
    if (ShadowBiasList.empty()) return DefaultBias;
    const ShadowBias &big = ShadowBiasList.front(), &small = ShadowBiasList.back();
    if (!mCamera) return AtThisTimeOfDay(big);
    // With sizes 2 and 10 at the ends, a camera at 4 gives a weight of 0.25, a quarter of the way
    // from the narrow bias to the wide one.
    const float weight =
        InverseLerp(small.orthographicSize, big.orthographicSize, mCamera->orthographicSize);
    return Lerp(AtThisTimeOfDay(small), AtThisTimeOfDay(big), weight);
}

}  // namespace diorama
