#pragma once

#include <functional>

#include "engine/scene/behaviour.h"
#include "engine/tween/curve.h"
#include "look/passes/full_screen_effect_feature.h"

namespace diorama {

/// Plays a timed white-out or flash through the full-screen effect: it gives the active
/// FullScreenEffectVolume its material and drives that material's floats from curves over
/// normalised time. The caller starts the routines on the behaviour; disabling it stops them.
class FullScreenEffectStrl final : public engine::Behaviour {
public:
    /// The last one that woke; null before any.
    static Ref<FullScreenEffectStrl> Inst();

    /// "_intensity" of `whiteMat` by `whiteCurve`; `finishCallBack`, if any, runs once when it
    /// has played to its end, after the intensity is back at 0.
    Routine ScreenWhite(std::function<void()> finishCallBack = {});

    /// "_intensity", "_QuiverSpeed" and "_RandomQuiverController" of `effectMat` by their curves.
    Routine ScreenFlash();

    Ref<engine::Material> whiteMat;
    engine::Curve whiteCurve;
    float onceTime = 2;  ///< Seconds of scaled time that either effect lasts; 0 or less ends it.
    bool start = false;  ///< Nothing reads it.
    Ref<engine::Material> effectMat;
    engine::Curve intensityCurve;
    engine::Curve noiseChangeSpeed;
    engine::Curve quiverController;

    FIELDS(whiteMat, whiteCurve, onceTime, start, effectMat, intensityCurve, noiseChangeSpeed,
           quiverController)

private:
    void Wake() override;
    void OnDisable() override;

    Ref<FullScreenEffectVolume> settings_;
};

}  // namespace diorama
