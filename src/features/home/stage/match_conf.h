#pragma once

#include <optional>

#include "base/math.h"
#include "base/math_codecs.h"
#include "base/record.h"
#include "engine/tween/ease.h"

namespace diorama {

/// The home stage's tuning: the built-in resource "MatchConf", one record shared by the stage and
/// its layout views. Times are seconds (0 or more), lengths local units along y, scales uniform
/// factors. An ease is 0 for the tweening library's own, 1 for linear, and from 2 on the library's
/// eases in their order; one past the last counts as linear.
struct MatchConf final : Object {
    float IconAniDuration = 5.0f;         ///< One phase of the icon's animation.
    float IconA_Switch_BDuration = 0.6f;  ///< Each fade of the icon's glitter.
    int IconA_To_BEase = 1;
    float IconABAniTime = 1.0f;  ///< One loop of the icon's animation; 0 counts as one phase.
    float IconABDelay = 0;       ///< Between fading out and fading back in.
    float IconOffsetY = 0;
    float ActorOffsetY = 0;  ///< Added to the avatar's height on the chair.
    float ChairOffsetY = 0;
    float ApronOffsetY = -0.1f;
    Vector3 ApronOffsetRotation{5, 0, 0};  ///< The apron's local Euler angles, degrees.
    float RootOffsetY = 1.8f;              ///< Added to the root's height.
    float RootTweenDownTime = 0.8f;
    float RootTweenDownLength = 1.0f;
    int RootTweenDownEase = 1;
    float ApronTweenDownTime = 0.8f;
    float ApronTweenDownLength = 1.5f;
    int ApronTweenDownEase = 1;
    int ApronTweenDownAlphaEase = 1;  ///< Of every fade of the apron.
    int IconTweenDownAlphaEase = 1;
    float RootTweenUpTime = 0.8f;
    float RootTweenUpLength = 0.8f;
    int RootTweenUpEase = 1;
    float ActorTweenUpScaleTime = 0.8f;
    float ActorTweenUpScaleTo = 1.0f;
    int ActorTweenUpScaleEase = 1;
    float ChairTweenUpScaleTime = 0.8f;
    float ChairTweenUpScaleTo = 0;
    int ChairTweenUpScaleEase = 1;
    float ApronTweenUpScaleTime = 0.8f;
    float ApronTweenUpScaleTo = 0.2f;
    int ApronTweenUpScaleEase = 1;
    float IconTweenUpAlphaTime = 0.5f;
    int IconTweenUpAlphaEase = 1;
    float ApronTweenUpTime = 0.4f;
    int ApronTweenUpAlphaEase = 1;
    int IconAniLoopCount = 0;  ///< Worked out at the stage's start.
    int CurrIconAniIndex = 0;  ///< The icon animation now playing; 0 at the stage's start.

    FIELDS(IconAniDuration, IconA_Switch_BDuration, IconA_To_BEase, IconABAniTime, IconABDelay,
           IconOffsetY, ActorOffsetY, ChairOffsetY, ApronOffsetY, ApronOffsetRotation, RootOffsetY,
           RootTweenDownTime, RootTweenDownLength, RootTweenDownEase, ApronTweenDownTime,
           ApronTweenDownLength, ApronTweenDownEase, ApronTweenDownAlphaEase,
           IconTweenDownAlphaEase, RootTweenUpTime, RootTweenUpLength, RootTweenUpEase,
           ActorTweenUpScaleTime, ActorTweenUpScaleTo, ActorTweenUpScaleEase, ChairTweenUpScaleTime,
           ChairTweenUpScaleTo, ChairTweenUpScaleEase, ApronTweenUpScaleTime, ApronTweenUpScaleTo,
           ApronTweenUpScaleEase, IconTweenUpAlphaTime, IconTweenUpAlphaEase, ApronTweenUpTime,
           ApronTweenUpAlphaEase, IconAniLoopCount, CurrIconAniIndex)

    /// The tweening library's ease of an ease field; none for 0, which leaves the library's own.
    static std::optional<engine::Ease> EaseOf(int ease);
};

}  // namespace diorama
