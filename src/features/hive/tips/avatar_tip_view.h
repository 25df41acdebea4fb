#pragma once

#include <string>
#include <vector>

#include "base/event.h"
#include "entity/ability.h"
#include "entity/forward.h"

namespace diorama {

/// Opens, places and closes the tips over the apartment's avatars: a name tip once an avatar's tips
/// are allowed, and for a member on trial in an unbanned room the two waiting tips, of which the
/// camera state picks one frame by frame. Waiting tips close once the group no longer lists their
/// member as waiting; every tip closes itself when its avatar or the zone goes.
class HiveAvatartipView final : public CSOViewComponent {
public:
    void CreateWaitingTip(const Ref<CObject>& avatar, std::int64_t joinTime);

private:
    void OnStart() override;
    void OnRemove() override;
    void OnDirty(const Ref<CObject>& avatar, const Ref<CSODirtyComponent<>>& component);
    void OnDataChange(const Ref<CSODirtyComponent<>>& component);

    std::vector<std::string> waitingUserIds_;
    std::vector<Connection> subscriptions_;
    Ref<CSODirtyComponent<>> group_;
};

}  // namespace diorama
