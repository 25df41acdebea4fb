#pragma once

#include "base/routine.h"
#include "bridge/service_bus.h"
#include "entity/ability.h"

namespace diorama {

/// The root's host service "DollStickerService", served while the ability is active:
///
/// - "RawData" {batch} renders the batch's stickers that are not on disk yet, replacing the batch
///   under way; each sticker, on disk or rendered, is told to the host on its own;
/// - "FinishScreenshot" tears the renderer down, with its scene.
///
/// Both are answered at once with an empty success; a request without params does nothing.
class DollStickerNetAbility final : public CSOAbilityComponent {
public:
    /// The renderer, from the first batch to the next "FinishScreenshot".
    const Ref<CObject>& DollStickerCObject() const { return dollStickerCObject_; }

private:
    void OnActive(bool active) override;
    void OnRemove() override { OnActive(false); }

    Routine OnDollStickerService(ServiceRequest message, Ref<ServiceResult> result);

    Ref<CObject> dollStickerCObject_;
};

}  // namespace diorama
