#pragma once

#include <string>

#include "bridge/server_paths.h"
#include "services/space/menu_type.h"

namespace diorama {

/// What the decoration panel is opened with.
struct EnterEditPanelParams {
    MenuType defalutMenu = MenuType::None;  ///< The menu to open first.
    std::string sourceFlag;                 ///< Where it was opened from.
    std::string menuUrl{ServerPath::kGetSpaceMenu};
    std::string assetUrl{ServerPath::kGetSpaceAsset};
    std::string topCardId;  ///< The card to put first.
    std::string topCardType;
    bool autoUseTopCard = false;
    std::string remoldFeatureAssetID;
    bool isShowEditButtonAni = false;
    bool isFromNewSpace = false;
};

}  // namespace diorama
