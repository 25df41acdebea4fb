#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/any.h"
#include "base/connection.h"
#include "base/json.h"
#include "base/task.h"
#include "bridge/async_service.h"
#include "bridge/service_bus.h"
#include "features/portraits/records.h"
#include "services/users/slot_bites.h"

namespace diorama {

class Actor;
class DressUpUIItemInfo;
class ScaleHelper;
class UserAvatarData;
class UserAvatarNet;
class UserAvatarSettingCameraController;

/// The dress-up scene's controller, from a module resume to the next pause: it holds the user's
/// avatar, takes the host page's cards on and off it, keeps the page told of the worn dress and of
/// each card's spinner, takes its pictures, and saves the dress and outfits to the server.
///
/// `Create` takes an avatar from the pool for the signed-in user and registers the edit service;
/// `Destory` gives both back. Operations that run on after that find no avatar, and end with an
/// empty reply; those that start after it throw.
class UserAvatarDressup final : public Object {
public:
    using Ids = std::vector<std::string>;

    static constexpr std::string_view SaveDressUrl = "api/proxy/user/info/savedressprofile";
    static constexpr std::string_view SaveCollocationUrl =
        "api/proxy/economy-api/dress/usercollocation/savev2";
    static constexpr std::string_view UpdateCollocationUrl =
        "api/proxy/economy-api/dress/usercollocation/updatev2";
    static constexpr std::string_view UILoadingStatus = "updateLoadingStatus";
    static constexpr std::string_view UIDressupCallback = "setDressupCallback";
    static constexpr std::string_view ShopPage = "PageSetVitualImage";
    static constexpr std::string_view CartPreviousPage = "PageDressSample";

    /// Whatever fails after the avatar is asked for is dropped: the controller then lacks that part
    /// and all that comes after it.
    static Ref<UserAvatarDressup> Create();

    /// Unhooks the avatar and gives it back to the pool, removes the service and stops the view
    /// requests. A second call does nothing.
    void Destory();

    // The edit service's operations.

    Task<> InitNative(Ref<ServiceResult> result);
    void SetDressup(const Json& param);
    void SetQXModel(const Json& param, const Ref<ServiceResult>& result);
    Task<> SnapShoot(Json param, Ref<ServiceResult> result);
    Task<> SaveDressup(Json param, Ref<ServiceResult> result);
    Task<> SaveCollocation(std::string iconUrl, Ref<ServiceResult> result);
    Task<> UpdateCollocation(std::string iconUrl, std::string collId);
    Task<> RemoveAllClothesAction();

    /// The server's refusal of a save, shown as a toast or a cart.
    static void RequestFailed(const RemoteError& error);

    const Ref<Actor>& GetActor() const { return actor_; }
    const Ref<UserAvatarData>& Data() const { return userAvatarData_; }
    const Ref<ScaleHelper>& GetScaleHelper() const { return scaleHelper_; }
    SlotBites SuitSlotBites() const { return suitSlotBites_; }
    const std::optional<Ids>& BackedUp() const { return bakAssetIds_; }

private:
    void Build();
    void ActorChangeDressUpCallback(const std::vector<Any>& tokens);
    void WaitCompleted();
    Task<> NoticeLate();

    void BusinessHandle(DressUpUIItemInfo& card) const;
    void ChangeSuit(const DressUpUIItemInfo& card, bool isRemove);
    void ChangeCloth(const DressUpUIItemInfo& card, bool isRemove);
    void SendLoading(const std::string& cardId, bool isShow) const;
    void NoticeDressupToNative() const;

    Task<Ref<SnapshotResponseBean>> StartSnapShoot(std::vector<SnapPose> poses);
    Task<bool> Buy();
    std::function<bool(const std::string&)> OffSuitSlots() const;
    void RefreshMyDressupInfo(const Json& cloth) const;
    bool IsGone() const { return !actor_; }

    Ref<Actor> actor_;
    Ref<UserAvatarNet> userAvatarNet_;
    Ref<UserAvatarData> userAvatarData_;
    Ref<ScaleHelper> scaleHelper_;
    Ref<UserAvatarSettingCameraController> cameraController_;
    Connection dressupChanged_;
    SlotBites suitSlotBites_ = SlotBites::Zero;
    std::optional<Ids> bakAssetIds_;
    int lastMenuId_ = 0;
    bool lastIsSuit_ = false;
    Ids lastSuitAssetIds_;
};

}  // namespace diorama
