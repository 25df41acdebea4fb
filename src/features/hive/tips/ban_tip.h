#pragma once

#include "space/tips/ui_tips_view.h"
#include "widgets/bindings/hive_bindings.h"

namespace diorama {

/// The lock badge over a room that the server has banned, on the zone's 2D tips. It is opened with
/// [the zone] and shows its template as it is; whoever opens it gives it the room to follow.
class HiveSpaceBanTip final : public UITipsView<HiveSpaceBanTipRef> {};

}  // namespace diorama
