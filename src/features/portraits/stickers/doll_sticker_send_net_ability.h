#pragma once

#include <optional>
#include <string>

#include "entity/ability.h"

namespace diorama {

/// Tells the host of one sticker: "PuppetShowService" / "puppetDataCallBack" {"code", "type_id",
/// "photo_id", "paster_path"}, with null for the path of a sticker that failed. Not awaited.
class DollStickerSendNetAbility final : public CSOAbilityComponent {
public:
    /// `isReadCache` is not sent; every caller passes 0.
    static void SendDollStickerToNa(int typeId, const std::string& photoId,
                                    const std::optional<std::string>& imgPath, int isReadCache,
                                    int code);
};

}  // namespace diorama
