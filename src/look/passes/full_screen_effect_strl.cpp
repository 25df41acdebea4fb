/*
 * Animates the full-screen effect with two coroutines. Each puts its material into the active
 * volume, sets that material's floats once a frame until `onceTime` has passed, then zeroes the
 * intensity and empties the volume's setting again. Both use the same setting, so the routine
 * started later replaces the other's material.
 */
#include "look/passes/full_screen_effect_strl.h"

#include "base/global.h"
#include "engine/platform/clock.h"

namespace diorama {
namespace {

const engine::PropertyId kIntensity = "_intensity";
const engine::PropertyId kQuiverSpeed = "_QuiverSpeed";
const engine::PropertyId kRandomQuiver = "_RandomQuiverController";

struct LastEffects {
    Weak<FullScreenEffectStrl> instance;
};

}  // namespace

REGISTER_TYPE(FullScreenEffectStrl);

Ref<FullScreenEffectStrl> FullScreenEffectStrl::Inst() {
    // The stored reference is weak, so this is also null once that behaviour is gone.
    return Global<LastEffects>::Get().instance.Lock();
}

void FullScreenEffectStrl::Wake() {
    Global<LastEffects>::Get().instance = this;
}

void FullScreenEffectStrl::OnDisable() {
    // A stopped effect leaves the volume as it is; the intensity 0 turns the pass off.
    StopAllRoutines();
    if (whiteMat) whiteMat->SetFloat(kIntensity, 0);
    if (effectMat) effectMat->SetFloat(kIntensity, 0);
}

Routine FullScreenEffectStrl::ScreenWhite(std::function<void()> finishCallBack) {
    settings_ = engine::VolumeStack::Get<FullScreenEffectVolume>();
    if (settings_) settings_->active = true;
    // `finishCallBack` does not run on this way out, nor when OnDisable stops the routine.
    if (onceTime <= 0 || !settings_ || !whiteMat) co_return;
    settings_->effectMaterial = {whiteMat, false};
    const Ref<engine::Material> material = settings_->effectMaterial.value;
    if (!material) co_return;

    // The end of the curve is not sampled: with a `onceTime` of 2 and frames of 0.5 s, it is read
    // at 0, 0.25, 0.5 and 0.75. Hence the explicit 0 after the loop.
    for (float t = 0; t < onceTime; t += engine::Time::Delta()) {
        material->SetFloat(kIntensity, whiteCurve.Evaluate(t / onceTime));
        co_yield WaitForEndOfFrame{};
    }
    material->SetFloat(kIntensity, 0);
    settings_->effectMaterial.value = nullptr;
    settings_->active = false;
    // The callback comes last, so an effect that it starts is not undone by the resets above.
    if (finishCallBack) finishCallBack();
}

Routine FullScreenEffectStrl::ScreenFlash() {
    settings_ = engine::VolumeStack::Get<FullScreenEffectVolume>();
    if (settings_) settings_->active = true;
    if (!effectMat || onceTime <= 0 || !settings_) co_return;
    settings_->effectMaterial = {effectMat, false};
    const Ref<engine::Material> material = settings_->effectMaterial.value;
    if (!material) co_return;

    for (float t = 0; t < onceTime; t += engine::Time::Delta()) {
        // The loop's condition keeps `t` below `onceTime`, so the divisor is above 0 and the
        // result stays below 1.
        const float normalised = t / onceTime;
        material->SetFloat(kIntensity, intensityCurve.Evaluate(normalised));
        material->SetFloat(kQuiverSpeed, noiseChangeSpeed.Evaluate(normalised));
        material->SetFloat(kRandomQuiver, quiverController.Evaluate(normalised));
        co_yield WaitForEndOfFrame{};
    }
    material->SetFloat(kIntensity, 0);
    settings_->effectMaterial.value = nullptr;
    settings_->active = false;
}

}  // namespace diorama
