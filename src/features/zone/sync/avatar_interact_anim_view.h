#pragma once

#include "base/task.h"
#include "entity/ability.h"
#include "entity/forward.h"

namespace diorama {

/// Plays what the avatars under its object do with the furniture: it watches every avatar's seats,
/// held props, motions and bag furniture, waits until the assets and furniture views involved have
/// loaded, then clears the actor's animations and plays its seat, holds and motions again. It
/// also plays the poke reaction of a poked avatar. It is the only place where these changes reach
/// an avatar's actor. Its removal cancels the waits of every refresh and poke under way.
///
/// Seat and animation indices come from the network: one outside its list, or a list that is
/// empty, plays nothing.
class SpaceAvatarInteractAnimView final : public CSOViewComponent {
public:
    /// The posture of an avatar that does nothing else.
    static constexpr char kDefaultPosture[] = "203894894882910209";
    /// How long a refresh waits for a furniture's view, in seconds of scaled time.
    static constexpr float kWaitTimeout = 30;
    /// The poke reaction, a clip of the avatar's rig played under the name "poke".
    static constexpr char kPokeClip[] =
        "Assets/LocalShare/ExportBundle/ab_effect/ab_effect_zone/default/anim/"
        "000_hd_contact_chuoyichuo_whole.glb#Poke";
    static constexpr char kPokeClipName[] = "poke";

    /// Applies the avatar's interaction state to its actor, once what it needs has loaded. Several
    /// may run at once; the last to resume wins.
    Task<> RefreshAnimation(Ref<CObject> avatar);

private:
    void OnStart() override;
    void OnRemove() override;
    void onAnimRefresh(const Ref<CObject>& avatar, const Ref<CSODirtyComponent<>>& component);
    void onPoke(const Ref<CObject>& avatar, const Ref<CSODirtyComponent<>>& component);

    Task<> WaitMotionAnim(Ref<CObject> avatar);
    Task<> WaitHoladAnim(Ref<CObject> avatar);
    Task<> WaitSitAnim(Ref<CObject> avatar);
    /// Until the furniture's view is gone or loaded, at most kWaitTimeout.
    Task<> WaitFurnitureView(Ref<CObject> furniture);
    Task<> Poke(Ref<CObject> avatar);

    void PlaySeat(const Ref<CObject>& avatar) const;
    void PlayHolds(const Ref<CObject>& avatar) const;
    void RemovePreparedBagFurniture(const Ref<CObject>& avatar) const;
    Ref<CObject> Element(std::string_view objectId) const;

    Ref<CSOCollection> avatars_;
    Ref<CSOCollection> pokeable_;
};

}  // namespace diorama
