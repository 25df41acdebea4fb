#pragma once

#include <boost/describe/enum.hpp>

#include "base/record.h"

// The home screen's records: the module's parameters, its layouts and times of day, and the names
// of the messages that it sends to the host's page.

namespace diorama {

/// The parameters of the module "HomeScene".
struct HomeModuleParams final : Object {
    /// The home screen is the app's first screen, so it tells the host when that has loaded.
    bool FirstScreen = false;
    FIELDS(FirstScreen)
};

/// The stage's layout: `Home` at rest, `Fold` under the host's folded page, `Unfold` during a
/// match, and `None` before the first layout.
BOOST_DEFINE_ENUM_CLASS(MatchState, None, Home, Fold, Unfold)

/// The time of day that the stage, the panels and the light follow.
BOOST_DEFINE_ENUM_CLASS(HomeTimeZoneType, Sunrise, Daytime, Sunset, Night)

/// The UI messages that the home screen sends to the host's page.
namespace HomeMessageType {
inline constexpr char HomeEntryMatch[] = "enterMatch";
inline constexpr char HomeExitMatch[] = "exitMatch";
inline constexpr char HomeBackDefaultState[] = "backHomeState";
inline constexpr char HomeShowRecommendedOnlineUsers[] = "showRecommendedOnlineUsers";
inline constexpr char HomeHideRecommendedOnlineUsers[] = "hideRecommendedOnlineUsers";
inline constexpr char HomeShowUserTagsView[] = "showUserTagsView";
inline constexpr char HomeShowUserDressUpView[] = "showUserDressUpView";
inline constexpr char HomeShowChooseSexView[] = "showChooseSexView";
inline constexpr char HomeThemeChange[] = "homeThemeChange";
}  // namespace HomeMessageType

}  // namespace diorama
