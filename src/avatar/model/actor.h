#pragma once

#include "avatar/model/actor_interfaces.h"
#include "avatar/model/avatar_data.h"
#include "base/any.h"
#include "services/assets/resource_compatibility.h"

namespace diorama {

class Avatar;
struct OrmAnimPlayOptions;

/// A user's avatar in a scene. It is usually taken from the ActorPool.
///
///     actor_ = ActorPool::Instance()->GetActor(user, BusinessType::PersonalRoom);
///     co_await actor_->WaitInit();
///     actor_->Add(hatId);
///     ...
///     actor_->Dispose();
///
/// Dress operations edit the actor's own copy of the record at once, and show some frames later. A
/// token given to one comes back through `DressupChanged`. The actor lives at least as long as its
/// root node, and once that is destroyed it shows nothing more.
class Actor : public Object,
              public IAvatarContentProvider,
              public IActorPlayer,
              public IAvatarLifeCycleProvider {
public:
    using Node = engine::Node;
    using Tokens = std::vector<Any>;

    Actor(const Ref<asset_user_info>& data, BusinessType business);

    /// Layer 0 stands for "Player".
    Actor(const Ref<asset_user_info>& data, BusinessType business, std::string_view status,
          int layer, const Ref<Node>& parent);

    // Loading

    bool IsLoad() const { return isLoad_; }
    bool IsReady() const override;
    void AddOnReady(Action<> action) override;
    void RemoveOnReady(const Action<>& action) override { onReady_ -= action; }

    bool IsCompleted() const override { return isCompleted_; }
    void AddOnCompleted(Action<> action) override;
    void RemoveOnCompleted(const Action<>& action) override { initCompleted_ -= action; }

    /// Drops the callbacks of both.
    void ClearAction();

    /// Ends when it is completed or destroyed.
    Task<> WaitInit();

    // The user

    const Ref<asset_user_info>& AssetUserInfo() const { return data_.Info(); }
    void SetAssetUserInfo(const Ref<asset_user_info>& data) { Reset(data, true); }
    void Reset(const Ref<asset_user_info>& data, bool copyData);

    const std::string& UserId() const { return data_.UserId(); }
    int Sex() const { return data_.Sex(); }
    const Ref<Equipments>& DressupData() const { return data_.DressData(); }
    const AvatarData& Data() const { return data_; }

    /// The role state, "normal" or "sleep". Setting it does not refresh.
    const std::string& Status() const { return data_.RoleState; }
    void SetStatus(std::string_view status) { data_.RoleState = status; }

    // Dressing. Items go to, and come from, the normal dress whatever the status.

    /// Has the avatar show the dress state as it is now.
    Ref<ICallbackWait> Refresh(Any token = {});
    Ref<ICallbackWait> Wait() const override;

    /// Refreshes and waits. False if the avatar is destroyed first.
    Task<bool> RefreshAndWait();

    /// False while a change is loading.
    bool IsChanged() const { return isChanged_; }

    Ref<ICallbackWait> Add(const AssetIds& assetIds, Any token = {});
    Ref<ICallbackWait> Add(const std::string& assetId, Any token = {});

    /// The default clothes take the places that this leaves empty.
    void Remove(const AssetIds& assetIds, Any token = {});
    void Remove(const std::string& assetId, Any token = {});
    void RemoveBySlotBits(std::optional<SlotBites> suitSlotBites, std::string_view status);

    void FillDefault();
    void PutOnDefault();
    void ClearToDefault();
    std::span<const std::string_view> GetNormalDressupAssetIds() const {
        return data_.GetNormalDressupAssetIds();
    }

    void UpdateColor(const ColorInfo& colorInfo);
    int Qx_model() const { return DressupData()->qx_model; }
    void SetQx_model(int qxModel);

    SlotBites HideSlots() const override { return data_.HideSlots; }
    void SetHideSlots(SlotBites slots) override;

    // Scene objects

    const Ref<Avatar>& GetAvatar() const { return avatar_; }

    /// Empty once destroyed.
    Ref<Node> Root() const;
    Ref<Node> RootSceneObject() const override { return Root(); }
    Ref<Node> GetAvatarObj() const override { return Root(); }

    /// The parent of the body and the dress items.
    Ref<Node> Holder() const;
    Ref<Node> GetBody() const override;
    Ref<Node> GetHead() const override;
    Ref<Node> GetHeadPoint() const;
    std::vector<Ref<Node>> GetDressupItemObjects(const AssetIds& assetIds) const;

    void UpdateCollider(float radius) override;

    /// The arms at rest or, if `isBig`, held wide.
    void SetTPose(bool isBig);
    void SetDefaultShape();

    /// Moves it to its layer, or to "Hidden_Player". During a change only the root goes at once.
    void Show();
    void Hide();

    /// Sets `Layer`, where 0 stands for "Player", and moves the root alone to it.
    void ResetLayer(int layer);

    // Animation

    Ref<IAnimationPlayer> AvatarAnimPlayer() const override;
    bool IsAnimConflicDressup(const ::Asset::Animation& animation) const override {
        return data_.IsAnimConflicDressup(animation);
    }

    /// Loads an asset, puts an instance of it under the root and plays the variant `index` of its
    /// animation; of a resource file, that timeline. A status brings its dress, and anything else
    /// the normal one. Gives the instance, which is the caller's to destroy; or nothing, if the
    /// load fails or the avatar is destroyed. Throws as AvatarHelper::GetAnimation does.
    Task<Ref<Node>> Play(std::string assetId, Ref<OrmAnimPlayOptions> options = {}, int index = 0,
                         int sitIndex = 0) {
        return LoadAndPlay(std::move(assetId), std::move(options), {}, index, sitIndex);
    }

    /// The index is the place of the node of that name among its siblings, or else 0.
    Task<Ref<Node>> Play(std::string assetId, Ref<OrmAnimPlayOptions> options,
                         std::string timeLineName, int sitIndex = 0) {
        return LoadAndPlay(std::move(assetId), std::move(options), std::move(timeLineName), 0,
                           sitIndex);
    }

    // The end

    /// Gives it back to the pool.
    void Dispose() override;
    void Destroy();
    bool IsDestoryed() const;

    BusinessType Module;
    int Layer = 0;

    Event<> BodyLoaded;

    /// After each change, with the tokens that it answers.
    Event<const Tokens&> DressupChanged;

private:
    friend class ActorPool;
    friend class Avatar;

    void Assemble();
    Task<> Init();
    void ModelWasLoaded();
    void HideAnimatedSlots(const ::Asset::Animation&, const Ref<Node>&);
    void HideSlotsFor(const ::Asset::Animation& animation);
    Task<Ref<Node>> LoadAndPlay(std::string assetId, Ref<OrmAnimPlayOptions> options,
                                std::string timeLineName, int index, int sitIndex);
    void HandOverColors();
    void MoveToLayer(int layer);
    AssetIds DefaultAssetIds() const;

    // The avatar's reports.
    void DressupIsChanging();
    void InitIsCompleted();
    void DressupIsChanged(const Tokens& tokens);
    void AvatarWasDestroyed();

    AvatarData data_;
    Ref<Avatar> avatar_;
    bool isLoad_ = false;
    bool isCompleted_ = false;
    bool isChanged_ = true;
    Event<> onReady_;
    Event<> initCompleted_;

    // A refresh that comes during a change waits for the next, so each change has its own barrier.
    Ref<CallbackWaitDisposableBarrier> nextChange_;
    Ref<CallbackWaitDisposableBarrier> runningChange_;
};

}  // namespace diorama
