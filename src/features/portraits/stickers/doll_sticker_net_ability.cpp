/*
 * Registers a host service while the ability is active and turns its two actions into work on a
 * single renderer object. RawData is measured, decoded and handed to DollStickerBuilder, reusing
 * the renderer of an earlier batch if it is still alive; FinishScreenshot clears and destroys that
 * renderer. The reference in dollStickerCObject_ is the only state carried from one request to the
 * next.
 */
#include "features/portraits/stickers/doll_sticker_net_ability.h"

#include "bridge/native_manager.h"
#include "bridge/service_params.h"
#include "entity/cso.h"
#include "features/portraits/stickers/doll_sticker_builder.h"
#include "features/portraits/stickers/doll_sticker_const.h"

namespace diorama {

void DollStickerNetAbility::OnActive(bool active) {
    if (active) {
        NativeManager::AddNativeService(DollStickerConst::ServiceName,
                                        {this, &DollStickerNetAbility::OnDollStickerService});
    } else {
        NativeManager::RemoveNativeService(DollStickerConst::ServiceName);
    }
}

Routine DollStickerNetAbility::OnDollStickerService(ServiceRequest message,
                                                    Ref<ServiceResult> /*result*/) {
    if (message.param.is_null()) co_return;
    // The host may send the batch as an object or as its text.
    const Json params =
        message.param.is_string() ? ParseJson(message.param.get<std::string>()) : message.param;
    if (message.action == DollStickerConst::RawData) {
        const Json& list = Member(params, "list");
        // The raw list is measured before the batch is decoded, so an oversized one builds no
        // records; a list of exactly MaxBatchStickers passes.
        if (list.is_array() && list.size() > DollStickerConst::MaxBatchStickers) {
            throw JsonError(
                fmt::format("a batch of {} stickers, more than the {} that one may ask for",
                            list.size(), DollStickerConst::MaxBatchStickers),
                "list");
        }
        const auto batch = ReadHostParams<Ref<DollStickerRawDataModel>>(params);
        if (!batch) co_return;
        if (!dollStickerCObject_ || dollStickerCObject_->Destroying()) {
            dollStickerCObject_ = CSO::CreateWithParent<DollStickerBuilder>(cso, "DollSticker");
        }
        DollStickerBuilder::OnRefresh(dollStickerCObject_, batch);
    } else if (message.action == DollStickerConst::FinishScreenshot) {
        // The member is emptied before the teardown, so a second FinishScreenshot finds nothing
        // and the next batch builds a new renderer.
        if (const auto renderer = std::exchange(dollStickerCObject_, nullptr)) {
            DollStickerBuilder::OnClearData(renderer);
            renderer->Destroy();
        }
    }
}

}  // namespace diorama
