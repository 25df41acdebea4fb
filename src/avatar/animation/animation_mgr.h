#pragma once

#include <array>
#include <unordered_map>

#include "avatar/animation/animation_player.h"
#include "base/ordered_map.h"
#include "engine/timeline/body_mask.h"
#include "kit/singleton.h"
#include "services/users/slot_bites.h"

namespace diorama {

class AnimationUnit;
class IAvatarContentProvider;

/// Hands out the players of avatars and props, owns the units behind them and ticks those from
/// AppEntry: the avatars' first. It also owns the masks of the seven body parts.
///
/// A unit stays until its player is disposed of. Asking for an id that is in use gives a second
/// player of the same unit, and drops that unit's animations without stopping them.
class OrmAnimationMgr final : public Singleton<OrmAnimationMgr> {
public:
    /// The id of a prop's unit.
    static std::string CalHashId(std::string_view id, int instanceId);

    /// The avatar is held weakly.
    Ref<IAnimationPlayer> CreateAvatarAnimationWrap(
        const std::string& id, const Ref<IAvatarContentProvider>& dressUpContext);
    Ref<IAnimationPlayer> CreatePropAnimationWrap(const std::string& id);

    /// False if there is none.
    bool RemoveAvatarAnimationUnit(const std::string& id) { return Remove(avatarAnimUnits_, id); }
    bool RemovePropAnimationUnit(const std::string& id) { return Remove(propAnimUnits_, id); }

    /// The union of those body parts' masks. Empty, which is the whole body, for no parts and if a
    /// part's mask is missing.
    Ref<engine::BodyMask> GetCombineMaskBySlotBites(SlotBites slotBites);

    /// The dress slots that lie on those body parts.
    static SlotBites GetCombineClothBites(SlotBites bodySlotBites);

    /// Stops the tick.
    void Dispose();

private:
    using Units = OrderedMap<std::string, Ref<AnimationUnit>>;

    void InitInstance() override;
    void LoadMaskTemplate();
    void Update();
    static bool Remove(Units& units, const std::string& id);

    Units avatarAnimUnits_;
    Units propAnimUnits_;
    std::array<Ref<engine::BodyMask>, 7> maskPartSlotTemplate_;
    std::unordered_map<SlotBites, Ref<engine::BodyMask>> combineMaskCache_;
};

}  // namespace diorama
