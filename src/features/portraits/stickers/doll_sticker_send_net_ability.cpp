/*
 * Packs the outcome of one sticker into a JSON object and sends it to the host with the option
 * that NPFacade gives for the sticker page.
 */
#include "features/portraits/stickers/doll_sticker_send_net_ability.h"

#include "bridge/native_manager.h"
#include "features/portraits/stickers/doll_sticker_const.h"
#include "services/modules/np_facade.h"

namespace diorama {

void DollStickerSendNetAbility::SendDollStickerToNa(int typeId, const std::string& photoId,
                                                    const std::optional<std::string>& imgPath,
                                                    int /*isReadCache*/, int code) {
    Json params = Json::object();
    params["code"] = code;
    params["type_id"] = typeId;
    params["photo_id"] = photoId;
    // A missing path is sent as an explicit null, so the key is present for failures too.
    params["paster_path"] = imgPath ? Json(*imgPath) : Json(nullptr);
    NativeManager::SendNativeService(
        HostApi::PuppetShowService::kPuppetDataCallBack, std::move(params),
        NPFacade::GetCurrentOption(std::string(DollStickerConst::PageName)));
}

}  // namespace diorama
