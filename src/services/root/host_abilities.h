#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/record.h"
#include "entity/ability.h"

// The root's thin clients of host services. Every callback may be left out, and one whose reply
// never comes is never called.

namespace diorama {

class ToastAbility final : public CSOAbilityComponent {
public:
    void ShowNAToast(std::string_view msg) const;
    void ShowLoading() const;
    void HideLoading() const;
    void ShowNAAlertView(std::string_view title, std::string_view content,
                         std::string_view submitText, std::string_view cancelText) const;

    /// Whether the account is muzzled, in which case the user is told so.
    bool CheckMuzzledWithToast() const;
};

struct WalletModel {
    std::int64_t AccountBalance = 0;
    bool IsFrozen = false;

    FIELDS((AccountBalance, "account_balance"), (IsFrozen, "is_frozen"))
};

/// The coin wallet.
class RechargeAbility final : public CSOAbilityComponent {
public:
    using WalletCallback = Action<const std::optional<WalletModel>&>;

    void OpenRechargePage() const;

    /// Tells the user that `balance` coins are lacking.
    void ShowPursePromptDialog(std::int64_t balance) const;

    /// Calls back with nothing if the query fails.
    Task<> FetchWalletInfo(bool fromServer, WalletCallback callback = {}) const;
};

/// The zone's badges. Each calls back with whether there is news; with false if the query fails.
class RedDotAbility final : public CSOAbilityComponent {
public:
    void GetZoneVisitorRedDot(Action<bool> callback = {}) const;
    void GetZoneNoteRedDot(Action<bool> callback = {}) const;
};

class ShareAbility final : public CSOAbilityComponent {
public:
    /// Calls back, with true, only on success.
    Task<> ShareHomePage(std::string targetUserId, std::string coverUrl,
                         Action<bool> callback = {}) const;
};

class VibrationAbility final : public CSOAbilityComponent {
public:
    enum class VibrationType { Weak = 1, Normal, Strong };

    void PhoneVibration(VibrationType type) const;
};

struct ImageUserInfo {
    std::string UserId;
    std::string Name;
    std::string Avatar;

    FIELDS((UserId, "userid"), (Name, "name"), (Avatar, "avatar"))
};

struct ImagePreviewModel {
    std::string ImageUrl;
    int ImageWidth = 1;
    int ImageHeight = 1;
    std::optional<ImageUserInfo> UserInfo;

    FIELDS((ImageUrl, "imageUrl"), (ImageWidth, "imageWidth"), (ImageHeight, "imageHeight"),
           (UserInfo, "userInfo"))
};

class ImagePreviewAbility final : public CSOAbilityComponent {
public:
    void OpenImagePreviewPage(const std::vector<ImagePreviewModel>& images, int selectIndex) const;
};

/// Actions on the host app itself.
class NAOperationAbility final : public CSOAbilityComponent {
public:
    /// Opens the app's page in the store.
    void OpenMarket() const;
    void RestartApp() const;

    /// Offers a restart for an update's sake. Accepting calls `rightBack` and then restarts.
    Task<> OpenSingleSceneUpdateDialog(Action<> leftBack = {}, Action<> rightBack = {}) const;
};

}  // namespace diorama
