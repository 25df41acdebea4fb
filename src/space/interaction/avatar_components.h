#pragma once

#include <functional>
#include <string>
#include <vector>

#include "avatar/forward.h"
#include "catalog/forward.h"
#include "engine/scene/node.h"
#include "entity/dirty_component.h"
#include "services/forward.h"
#include "space/document/space_models.h"

// The data of an avatar in a space, besides its placement and what it sits on and holds
// (AvatarInteractComponent). Each operation that marks a component dirty says so; the entity's next
// dirty pass then announces it once.

namespace diorama {

/// Lets the avatar's view load the actor, once the user's record is in place.
class AvatarStartLoadFlagComponent : public CSODirtyComponent<> {
public:
    bool WithBornAnim = false;  ///< The view plays the born animation once the actor shows.

    bool StartLoadFlag() const { return startLoadFlag_; }
    /// Marks dirty.
    void SetValue(bool flag) {
        startLoadFlag_ = flag;
        ForceDirty();
    }

    /// Every notice then reloads the actor, also after a finished load. Nothing sets it yet.
    bool RefreshLoad() const { return refreshLoad_; }
    void SetRefreshLoadValue(bool flag) { refreshLoad_ = flag; }
    /// Marks dirty.
    void SetRefreshLoad(bool flag) {
        refreshLoad_ = flag;
        ForceDirty();
    }

private:
    bool startLoadFlag_ = false;
    bool refreshLoad_ = false;
};

enum class AvatarPlayingDirtyType { Set, Destroy };

/// The animation objects that the avatar's view instantiated and plays. Rows are compared by
/// identity: the catalogue keeps them at stable addresses.
class AvatarPlayingAnimComponent : public CSODirtyComponent<> {
public:
    struct Entry {
        const ::Asset::Animation* animation = nullptr;
        Ref<engine::Node> target;
        std::string assetId;
        int index = 0;
    };

    std::vector<Entry> Animations;
    std::string LastPlayAssetId;
    AvatarPlayingDirtyType DirtyType = AvatarPlayingDirtyType::Set;

    /// Appends; marks dirty.
    void SetValue(const ::Asset::Animation* animation, Ref<engine::Node> target,
                  std::string assetId, int index);

    /// Destroys the target of the last entry of that row and object, at once, after telling
    /// `beforeDestroy` its asset id, and drops the entry; marks dirty. False if there is none.
    bool TryDestroyAnim(const ::Asset::Animation* animation, const Ref<engine::Node>& target,
                        const std::function<void(const std::string&)>& beforeDestory = {});

    bool HasAssetId(std::string_view assetId) const;
    /// The target of the last entry of that asset, or null.
    Ref<engine::Node> GetTarget(std::string_view assetId) const;
    /// The first entry of that row and object, or an empty one.
    Entry GetAnim(const ::Asset::Animation* animation, const Ref<engine::Node>& target) const;
};

/// The motions that an avatar plays (postures, statuses, emotions, dances), which are saved with
/// the space: asset id to variant and play options.
class AvatarMotionComponent : public CSODirtyComponent<> {
public:
    using CacheEntry = std::pair<std::string, SpaceMotionModel>;

    const SpaceMotionMap& Motion() const { return motion_; }
    SpaceMotionMap& EditMotion() { return motion_; }

    const std::string& AssetId() const { return assetId_; }
    void SetAssetId(std::string id) { assetId_ = std::move(id); }

    /// A snapshot of the motions in order, which callers walk while they remove motions. The same
    /// list is reused while the count stays.
    const std::vector<CacheEntry>& CacheList();

    /// Replaces them all; marks dirty.
    void SetValue(std::optional<SpaceMotionMap> motion);

    /// Adds or replaces one motion, after dropping, if asked, every motion whose animation
    /// conflicts with its own; marks dirty. An empty id changes nothing.
    void SetMotionInfo(const std::string& assetId, int animIndex, bool isRemoveConflic,
                       Ref<OrmAnimPlayOptions> playOptions = {});

    /// Marks dirty only if there was one.
    void RemoveMotionId(std::string_view assetId);
    /// Marks dirty, also when it was empty.
    void ClearMotion();

private:
    SpaceMotionMap motion_;
    std::vector<CacheEntry> cacheList_;
    std::string assetId_;
};

/// The loaded actor's nodes, and where its body stands.
class AvatarPosInfoComponent : public CSODirtyComponent<> {
public:
    int AvatarAnimIndex = 2;  ///< Written by SetAnimIndex, and read by nobody.

    /// Each marks dirty.
    void SetBodyTr(Ref<engine::Node> node) { Assign(bodyTr_, std::move(node)); }
    void SetHeadTr(Ref<engine::Node> node) { Assign(headTr_, std::move(node)); }
    void SetRootTr(Ref<engine::Node> node) { Assign(rootTr_, std::move(node)); }
    void SetActor(Ref<Actor> actor);
    void SetAnimIndex(int index) { AvatarAnimIndex = index; }

    const Ref<engine::Node>& root() const { return rootTr_; }
    const Ref<Actor>& GetActor() const { return actor_; }
    bool IsAvatarAssigned() const { return assigned_; }

    /// Each is zero without a body, or a head.
    Vector3 GetBodyPosition() const;
    Vector3 GetBodyFoward() const;
    Vector3 GetHeadPoint() const;
    /// 0.3 below the body; zero without a root or a body.
    Vector3 GetDownPosition() const;

private:
    void Assign(Ref<engine::Node>& field, Ref<engine::Node> node) {
        field = std::move(node);
        assigned_ = true;
        ForceDirty();
    }

    Ref<engine::Node> bodyTr_;
    Ref<engine::Node> headTr_;
    Ref<engine::Node> rootTr_;
    Ref<Actor> actor_;
    bool assigned_ = false;
};

/// Whether the avatar was poked, and the reaction has not played yet.
class AvatarPokeComponent : public CSODirtyComponent<> {
public:
    bool IsBePoke() const { return bePoke_; }
    /// Marks dirty once a poke.
    void BePoke() {
        if (bePoke_) return;
        bePoke_ = true;
        ForceDirty();
    }
    void ResetPoke() { bePoke_ = false; }

private:
    bool bePoke_ = false;
};

/// Furniture that the avatar brought along from its owner's bag, and sits on: object id to seat.
class AvatarBagSitFurnitureComponent : public CSODirtyComponent<> {
public:
    /// Object ids of bag furniture that goes once the avatar leaves it.
    std::vector<std::string> FurniturePrepareToRemove;

    const SpaceSitMap& Furniture() const { return furniture_; }
    SpaceSitMap& EditFurniture() { return furniture_; }

    const std::vector<std::string>& GetFurniturePrepareToRemove() const {
        return FurniturePrepareToRemove;
    }
    /// Marks dirty; a repeated id is listed again.
    void AddFurniturePrepareToRemove(std::string objId) {
        FurniturePrepareToRemove.push_back(std::move(objId));
        ForceDirty();
    }

    /// Each of these marks dirty.
    void SetValue(std::optional<SpaceSitMap> furniture) {
        furniture_ = std::move(furniture).value_or(SpaceSitMap());
        ForceDirty();
    }
    void Remove(std::string_view objId) {
        if (furniture_.erase(objId)) ForceDirty();
    }
    void SetSit(std::string_view objId, int seatIndex, int animIndex) {
        furniture_.insert_or_assign(objId, {.PosIndex = seatIndex, .AnimIndex = animIndex});
        ForceDirty();
    }
    void SetHold(std::string_view objId, int animIndex) { SetSit(objId, 0, animIndex); }

    const SpaceSitModel* TryGetSit(std::string_view objId) const { return furniture_.Find(objId); }

private:
    SpaceSitMap furniture_;
};

/// The user's record, with the dress that the actor wears.
class AvatarAssetUserInfoComponent : public CSODirtyComponent<> {
public:
    const Ref<asset_user_info>& AssetUserInfo() const { return info_; }
    /// Announces nothing: for the record that comes before the first load.
    void SetValue(Ref<asset_user_info> info) { info_ = std::move(info); }
    /// Marks dirty, which has a loaded actor dress again.
    void SetDirtyValue(Ref<asset_user_info> info) {
        info_ = std::move(info);
        ForceDirty();
    }

private:
    Ref<asset_user_info> info_;
};

}  // namespace diorama
