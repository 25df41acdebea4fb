#pragma once

// The types that headers of other folders name without needing their definitions.

namespace diorama {

class CameraDataComponent;
class CameraShowAllAbility;
class PlayerInputGesture;
class SpaceAvatarAbility;
struct SpaceBgmModel;
class ZoneSpacePlayerInputGesture;

}  // namespace diorama
