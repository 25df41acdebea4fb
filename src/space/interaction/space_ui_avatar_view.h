#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/any.h"
#include "base/task.h"
#include "catalog/forward.h"
#include "engine/scene/node.h"

namespace diorama {

class Actor;
class IActorPlayer;
class SimpleActor;

/// One avatar shown outside a space, such as on the home stage or in the baking of animations: it
/// puts the avatar under a parent and on a render layer, plays its animation on a catalogue asset
/// (seating it on a seat prop), hides the dress slots that the animation covers, and keeps the prop
/// objects that it made until `Destroy`. Each start of an animation makes every request made before
/// it stale.
///
/// It does not own the avatar's parent or a prop object that it is given. After `Destroy` it plays
/// nothing.
class SpaceUIAvatarView final : public Object {
public:
    using AssetIds = std::vector<std::string>;
    /// Runs with the asset ids that the view's props were made for.
    using Callback = std::function<void(const AssetIds&)>;

    /// A prop object that this view made for an animation.
    struct AnimationEntry {
        const ::Asset::Animation* animation;
        Ref<engine::Node> object;
        std::string assetId;
    };

    /// Puts the avatar's root under `parent`, where it stays in the world, unless that is none.
    SpaceUIAvatarView(const Ref<Actor>& avatar, const Ref<engine::Node>& parent);
    SpaceUIAvatarView(const Ref<SimpleActor>& avatar, const Ref<engine::Node>& parent);

    /// The layer for the avatar's whole tree and the objects it makes; `parent` is where the
    /// objects go, and the avatar when it leaves a seat.
    void Init(std::string_view layerName, const Ref<engine::Node>& parent);

    /// Loads the assets and then plays them in order. The animation index is not read: it is always
    /// the first variant of the first seat. Only the first asset plays, since its start makes the
    /// rest stale; `callback` runs once for each asset. After a failed load nothing plays and the
    /// callback does not run.
    Task<> PlayAnim(AssetIds assetIds, Callback callback, int animIndex, bool muted, bool looping);

    /// Plays one asset at once, on `prop` if it is given. The animation index is not read.
    void PlayAnim(const std::string& assetId, const Ref<engine::Node>& prop, int animIndex,
                  bool muted, bool looping);

    /// Gives the avatar back (a pooled actor to its pool) and destroys the props it made.
    void Destroy();

    /// Whether the animation may play with the avatar's dress: always for a dressed actor.
    bool IsAnimSupportDressup(const ::Asset::Animation& animation) const;
    /// Puts the avatar's tree on the view's layer again.
    void OnDressupChanged(const std::vector<Any>& tokens);

    AssetIds GetAssetIds() const;

    const Ref<engine::Node>& root() const { return pObj_; }
    const std::vector<AnimationEntry>& Animations() const { return animations_; }
    IActorPlayer& Avatar() const { return *avatar_; }
    int m_version() const { return version_; }

    bool Destroyed = false;
    bool IsActive = false;

private:
    SpaceUIAvatarView(Ref<Object> owner, IActorPlayer& avatar, const Ref<engine::Node>& parent,
                      bool keepParent);

    void PlayOne(const std::string& assetId, const Callback& callback, int version,
                 Ref<engine::Node> prop, bool muted, bool looping);
    void PlaySeatTimelines(const ::Asset::Prop& row, const Ref<engine::Node>& prop) const;
    bool StartAnimation(const ::Asset::Animation& animation, const Ref<engine::Node>& prop,
                        int version, bool muted, bool looping, float speed);
    void DestroyAnim(const ::Asset::Animation& animation, const Ref<engine::Node>& removed);
    void SetLayer(const Ref<engine::Node>& node) const;

    Ref<Object> avatarOwner_;
    IActorPlayer* avatar_;
    bool dressUpController_;
    Ref<engine::Node> pObj_;
    std::string layerName_;
    std::vector<AnimationEntry> animations_;
    Weak<engine::Node> holder_;
    int version_ = 0;
};

}  // namespace diorama
