#pragma once

#include "base/record.h"
#include "entity/dirty_component.h"

namespace diorama {

/// The "fire" of a friendship, which the private chat shows.
struct FireInfoModel final : Object {
    int FireValue = 0;
    int ReFireSchedule = 0;
    int ReFireScheduleTotal = 0;
    std::string FireStatus;
    std::string BackgroundImg3dAssetId;
    std::int64_t FireStatusUpdateAt = 0;
    std::string FriendUserId;

    FIELDS((FireValue, "fireValue"), (ReFireSchedule, "reFireSchedule"),
           (ReFireScheduleTotal, "reFireScheduleTotal"), (FireStatus, "fireStatus"),
           (BackgroundImg3dAssetId, "backgroundImg3d"),
           (FireStatusUpdateAt, "fire_status_update_at"), FriendUserId)
};

class FireInfoDataComponent final : public CSODirtyComponent<Ref<FireInfoModel>> {
public:
    /// Counts as a change even for the model that it holds, which may have been edited in place.
    void SetValue(Ref<FireInfoModel> model) override {
        SetOriginalValue(std::move(model));
        ForceDirty();
    }

    void SetOriginalValue(Ref<FireInfoModel> model) {
        CSODirtyComponent::SetValue(std::move(model));
    }
};

}  // namespace diorama
