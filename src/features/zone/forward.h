#pragma once

#include "entity/forward.h"

// The zone's types that its folders name in one another's headers.

namespace diorama {

// The module and its records.
class PersonalZoneModuleEntry;
struct PersonalZoneModuleParams;
struct ZoneDataModel;
struct ZoneInfoModel;

// Panels, each declared ahead of the view that calls back into it.
class CSOSpacePostStatusPanel;
class PersonalZoneEditStatePanel;
class PersonalZoneHomeStatePanel;
class PersonalZoneIndicatePanel;
class PersonalZoneLoadingPanel;
class PersonalZonePreviewStatePanel;
class PersonalZoneReviewModelStatePanel;
class PersonalZoneSnapshotMomentPanel;
class PersonalZoneSpecialStatePanel;

// Live sync and what the bag's assets do to avatars.
class CSOSpaceUseAssetBaseCommand;
class PersonalZoneSpaceSyncAbilityComponent;
struct PrepareMotion;

// The visit page and the touch tools.
class PersonalZoneInputType;
class PersonalZonePreviewUIAbility;
class PersonalZoneSnapshotMomentUIAbility;

}  // namespace diorama
