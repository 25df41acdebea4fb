/*
 * Receives the zone's message channel while active, decodes each message and answers each
 * gift-changed op in its batch with a gift reload. Registering and unregistering both go through
 * OnActive, which OnRemove calls so that no receiver stays behind.
 */
#include "features/zone/sync/im_ability.h"

#include <string>

#include "base/routine.h"
#include "bridge/native_im_manager.h"
#include "bridge/service_bus.h"
#include "features/zone/gifts/gift_ability.h"
#include "features/zone/loading/zone_faster.h"
#include "features/zone/sync/room_sync_decoder.h"
#include "space/elements/zone_gift_components.h"

namespace diorama {

void PersonalZoneIMAbility::OnActive(bool active) {
    if (active) {
        NativeIMManager::Instance()->AddIMReceive(ImType::Zone,
                                                  {this, &PersonalZoneIMAbility::OnIMReceive});
    } else {
        NativeIMManager::Instance()->RemoveIMReceive(ImType::Zone);
    }
}

void PersonalZoneIMAbility::OnRemove() {
    OnActive(false);
}

Routine PersonalZoneIMAbility::OnIMReceive(std::string, Json envelope, Ref<ServiceResult>) {
    std::optional<RoomSyncDecoder::Message> message;
    try {
        message = RoomSyncDecoder::Read(envelope);
    } catch (const std::exception& error) {
        Log::Error("空间消息无法解析: {}", error.what());
        // Passed on after logging, so the routine fails instead of ending as if the message had
        // been handled.
        throw;
    }
    if (!message || !message->batch) co_return;
    for (const auto& opt : message->batch->opt_list) {
        if (opt.OptType() == kGiftChanged) ReloadGifts();
    }
}

void PersonalZoneIMAbility::ReloadGifts() const {
    const auto gifts = FastPersonalZone(cso).PersonalZoneGiftAbility();
    // The reload also needs the gift ability and its position component; without either, the op is
    // ignored.
    if (!gifts || !gifts->posComp || !gifts->posComp->UnreadGift.empty()) return;
    gifts->LoadGifts(true);
}

}  // namespace diorama
