#pragma once

#include "entity/ability.h"
#include "entity/dirty_component.h"
#include "features/home/forward.h"
#include "features/home/match/match_ability.h"
#include "features/home/messages/native_ui_msg_ability.h"
#include "features/home/records.h"
#include "space/elements/cso_faster.h"

// The data of the home object, which the module builds on every resume, and the three flags by
// which the stage's layout views tell whether their move is under way.

namespace diorama {

/// The module's parameters; none when the host gave none or they could not be read.
struct HomeModuleParamsComponent final : CSODataComponent<> {
    Ref<HomeModuleParams> Params;
};

/// Set once the stage has loaded and laid itself out: host messages wait for it.
class HomeModuleLoadFinishComponent final : public CSODirtyComponent<bool> {};

/// The share of the screen's height that the host's own view covers at the top, from 0 to 1.
class HomeMatchNaViewHeight final : public CSODirtyComponent<float> {
public:
    /// 271 of the 812 points of the host's tallest reference screen.
    static constexpr float kDefault = 271.0f / 812.0f;
};

/// The stage's layout. The states set `WithAnimate` first and then the layout; the main view reads
/// both when the change is announced, once a frame.
class HomeMatchStateComponent final : public CSODirtyComponent<MatchState> {
public:
    bool WithAnimate = false;
};

/// Set by the stage once its content is placed.
class HomeMatchViewLoadedComponent final : public CSODirtyComponent<bool> {};

/// The module that built the object, which outlives it.
class HomeModuleEntryComponent final : public CSODirtyComponent<> {
public:
    Ref<HomeModuleEntry> Value() const { return entry_.Lock(); }
    void SetValue(const Ref<HomeModuleEntry>& entry) { entry_ = entry; }

private:
    Weak<HomeModuleEntry> entry_;
};

/// The time of day at the build.
class HomeTimeZoneComponent final : public CSODirtyComponent<HomeTimeZoneType> {};

/// Whether the layout view of the same name is running its move (Fold, Home and Unfold).
struct HomeMatchStateFoldAbilty final : CSOAbilityComponent {
    bool IsTweening = false;
};
struct HomeMatchStateHomeAbilty final : CSOAbilityComponent {
    bool IsTweening = false;
};
struct HomeMatchStateUnFoldAbilty final : CSOAbilityComponent {
    bool IsTweening = false;
};

// clang-format off
#define DIORAMA_HOME_PARTS(X)                                        \
    X(GetComp, HomeModuleParams, HomeModuleParamsComponent)          \
    X(GetComp, HomeModuleLoadFinish, HomeModuleLoadFinishComponent)  \
    X(GetComp, HomeMatchState, HomeMatchStateComponent)              \
    X(GetComp, HomeMatchViewLoaded, HomeMatchViewLoadedComponent)    \
    X(GetComp, HomeModuleEntry, HomeModuleEntryComponent)            \
    X(GetComp, HomeTimeZone, HomeTimeZoneComponent)                  \
    X(GetComp, HomeMatchNaViewHeight, HomeMatchNaViewHeight)         \
    X(GetAbility, HomeMatchAbility, HomeMatchAbility)                \
    X(GetAbility, HomeNativeUIMsgAbility, HomeNativeUIMsgAbility)    \
    X(GetAbility, HomeMatchStateFoldAbilty, HomeMatchStateFoldAbilty) \
    X(GetAbility, HomeMatchStateHomeAbilty, HomeMatchStateHomeAbilty) \
    X(GetAbility, HomeMatchStateUnFoldAbilty, HomeMatchStateUnFoldAbilty)
// clang-format on

/// The home object's parts: `FastHome(home).HomeTimeZone()`.
DIORAMA_CSO_FASTER(Home, DIORAMA_HOME_PARTS)

}  // namespace diorama
