/*
 * Holds the fixed values that a space's code shares: version numbers, default assets and colours,
 * and the names of host messages. There is no logic here, and the values are compile-time
 * constants with one definition across the program.
 */
#pragma once

#include "services/space/image_domains.h"
#include "space/document/color_param.h"

namespace diorama::SpaceConst {

// Equal to DataVersion in value but not derived from it, so raising one leaves the other as it is.
inline constexpr int CodeVersion = 3;
/// The newest layout of a document that this build shows, and the one that it writes.
inline constexpr int DataVersion = 3;
inline constexpr int MinCodeVersion = 3;
inline constexpr int MinDataVersion = 0;

/// What a document has in place of `DefaultBackgroundAssetId`.
inline constexpr char DefaultBackground[] = "DefaultBackground";
// Asset ids stay text. At this size neighbouring doubles lie 32 apart, so an id passed through a
// floating-point number could change, and this one differs from the floor's by 1.
inline constexpr char DefaultBackgroundAssetId[] = "201151035077750822";
inline constexpr char DefaultFloor[] = "201151035077750821";
inline constexpr char DefaultLeftWall[] = "201151034889007109";
inline constexpr char DefaultRightWall[] = "201151034889007110";

// Each channel is 229 and the alpha is 255. A colour with all four at zero would count as not
// chosen.
inline constexpr ColorParam DefaultCubeColor{0xE5, 0xE5, 0xE5, 0xFF};
// Follows the cube colour, as the left wall's does, so changing that one changes all three.
inline constexpr ColorParam DefaultFloorColor = DefaultCubeColor;
inline constexpr ColorParam DefaultLeftWallColor = DefaultCubeColor;

// The messages that the personal zone exchanges with the host.
inline constexpr char BackAction[] = "back";
// The text is what travels, and it can differ from the constant's name, as here with the ending
// Fov. Renaming a constant is harmless to the exchange; changing its text or letter case is not.
inline constexpr char ChangePersonalSpaceCameraAction[] = "ChangePersonalSpaceCameraFov";
inline constexpr char GiftSendMsgShowAction[] = "giftSendMsgShow";
inline constexpr char RechargeSuccessNotification[] = "chargeSuccessNotification";
inline constexpr char CheckSpaceLoadingCompleted[] = "CheckSpaceLoadingCompleted";
inline constexpr char OnlineListShow[] = "onlineListShow";
inline constexpr char OnlineListHid[] = "onlineListHid";
inline constexpr char OnlineListFold[] = "onlineListFold";
inline constexpr char OnlineListChange[] = "onlineListChange";
inline constexpr char PersonalSpaceLoadingCompleted[] = "personalSpaceLoadingCompleted";
inline constexpr char SaveMomentsShoot[] = "saveMomentsShoot";
inline constexpr char MomentShare[] = "momentShare";
inline constexpr char GiftTimeLineShow[] = "giftTimeLineShow";
inline constexpr char GiftTimeLineHid[] = "giftTimeLineHid";
inline constexpr char GiftTimeLineChange[] = "giftTimeLineChange";
inline constexpr char GiftTimeLineGetMore[] = "giftTimeLineGetMore";
inline constexpr char GiftTimeLineDisappear[] = "giftTimeLineDisappear";
inline constexpr char GiftSendMsgHid[] = "giftSendMsgHid";
inline constexpr char GiftDiyImageSelect[] = "giftDiyImageSelect";
inline constexpr char GiftDiyShow[] = "giftDiyShow";
inline constexpr char GiftDiySave[] = "giftDiySave";
inline constexpr char GiftDiyGetContent[] = "giftDiyGetContent";
inline constexpr char UpdateMusic[] = "updateMusic";
inline constexpr char SwitchState[] = "switchState";

}  // namespace diorama::SpaceConst
