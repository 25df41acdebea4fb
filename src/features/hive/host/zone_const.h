#pragma once

// The module messages that the hive sends to the host, which show and hide its group pages.

namespace diorama::HiveZoneConst {

inline constexpr char ShowGroupUser[] = "showGroupUser";
inline constexpr char HidGroupUser[] = "hidGroupUser";
inline constexpr char SwitchGroupUser[] = "switchGroupUser";
inline constexpr char Share[] = "share";
inline constexpr char ShowRecommendUsers[] = "showRecommendUsers";
inline constexpr char HideRecommendUsers[] = "hidRecommendUsers";
inline constexpr char HidGroupDetails[] = "hidGroupDetails";
inline constexpr char ShowGroupDetails[] = "showGroupDetails";
inline constexpr char ShowTryoutVoteDialog[] = "showTryoutVoteDialog";

}  // namespace diorama::HiveZoneConst
