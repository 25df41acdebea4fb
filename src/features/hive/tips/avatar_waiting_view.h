#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "base/event.h"
#include "base/task.h"
#include "entity/ability.h"
#include "entity/forward.h"

namespace diorama {

/// Decides when an avatar's tips may appear: once the preview panel has shown its hint, at once for
/// a full member, and for a member on trial after a one-off waiting animation, played the first
/// time this device shows them in this group.
class HiveAvatarWaitingView final : public CSOViewComponent {
public:
    static constexpr char kWaitingAnimAssetId[] = "335452976372199425";
    static constexpr float kWaitingAnimSeconds = 6.5f;
    static constexpr char kKeySuffix[] = "_first_hive_waiting_anim";

    /// The preference that remembers the animation of that member.
    std::string WaitingKey(std::string_view userId) const;

private:
    void OnStart() override;
    void OnRemove() override;
    void OnAvatarDirty(const Ref<CObject>& avatar, const Ref<CSODirtyComponent<>>& component);
    void OnNewTipChange(const Ref<CSODirtyComponent<>>& component);
    Task<> OnDirty(Ref<CObject> avatar);

    std::string hiveKey_;
    /// The avatars whose animation runs; only compared, never followed.
    std::unordered_set<const CObject*> playing_;
    std::vector<Connection> subscriptions_;
    Ref<CSODirtyComponent<>> newTip_;
};

}  // namespace diorama
