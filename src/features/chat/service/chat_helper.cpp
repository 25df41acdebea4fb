#include "features/chat/service/chat_helper.h"

#include "features/chat/records.h"
#include "services/modules/base_module_entry.h"
#include "services/modules/module_mgr.h"
#include "space/elements/cso_furniture_helper.h"
#include "space/interaction/avatar_components.h"

namespace diorama {

std::string ChatHelper::HasSit(const AvatarMotionComponent& motion) {
    for (const auto& [assetId, _] : motion.Motion()) {
        if (CSOFurnitureHelper::IsSitProp(assetId)) return assetId;
    }
    return {};
}

void ChatHelper::ShowResourceLoading(std::string_view itemId, bool isShow) {
    if (itemId.empty()) return;
    const auto module = ModuleMgr::Instance()->CurrentModule<BaseModuleEntry>();
    if (!module) return;
    module->SendUIMessage("updateLoadingStatus", Json{{"isShow", isShow}, {"item_id", itemId}});
}

ChatInputState CastActionType2InputState(std::string_view actionType) {
    if (actionType == "QX:TxtMsg") return ChatInputState::Type;
    if (actionType == "QX:VcMsg") return ChatInputState::Voice;
    if (actionType == "QX:PhotoMsg") return ChatInputState::Photo;
    if (actionType == "QX:ImgMsg") return ChatInputState::Image;
    return ChatInputState::Free;  // "QX:End", and anything else.
}

}  // namespace diorama
