#pragma once

#include "support/app_on_phone.h"

namespace fuzz {

/// The home screen with an instant match under way, in which the server never finds anyone by
/// itself: each input enters a match, does what it does, and interrupts the match again.
class HomeMatch {
public:
    HomeMatch();

    AppOnPhone app;

    /// Opens the home screen if need be, and enters a match.
    void Enter();
    /// Interrupts the match, if one is under way, and runs until every call has been answered.
    void Leave();
};

}  // namespace fuzz
