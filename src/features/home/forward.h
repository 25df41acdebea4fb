#pragma once

#include "entity/forward.h"

// The home screen's types that its folders name in one another's headers.

namespace diorama {

// The module and its records.
class HomeModuleEntry;
struct HomeModuleParams;
struct MatchConf;

// The stage and its layouts.
class HomeMatchLoadView;
class HomeMatchMainView;
class HomeMatchStateViewBase;

// The lounge.
class HomeDefaultPanel;
class HomeDefaultPanelAnimation;

// The match.
class HomeMatchAbility;
class HomeMatchPanel;

}  // namespace diorama
