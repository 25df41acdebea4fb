/*
 * Turns the abilities' calls into messages for the host. Most go out through
 * NativeManager::SendNativeService and are forgotten. Those that need an answer are coroutines,
 * which wait for the reply and then run the caller's callback. What a failed reply does differs:
 * the wallet and red dot queries still call back, while sharing and the update dialog stay silent.
 * The classes hold no state of their own, so calls need no order.
 */
#include "services/root/host_abilities.h"

#include "bridge/engine_to_native.h"
#include "bridge/native_manager.h"
#include "services/data/data_center.h"

namespace diorama {
namespace {

// The host's answer about one badge. Its defaults mean no news.
struct RedDotModel {
    int count = 0;
    std::string type;

    FIELDS(count, type)
};

// A reply that cannot be read and a count of 0 both give false, and a count of 3 gives true, so
// the callback cannot tell a failure from no news. `type` is taken by value because the coroutine
// may outlive the caller's string.
Task<> GetRedDot(std::string type, Action<bool> callback) {
    const auto reply = co_await NativeManager::SendNativeService(HostApi::RedDotService::kGetRedDot,
                                                                 {{"type", type}});
    const auto dot = reply->TryResultAs<RedDotModel>();
    if (callback) callback(dot && dot->count > 0);
}

// Copies the route into the parameters, so the view need not outlive the call.
void PushPage(std::string_view route, Json params) {
    NativeManager::SendNativeService(HostApi::PageRouterService::kPush,
                                     PageRouterObjParams{std::string(route), std::move(params)});
}

}  // namespace

void ToastAbility::ShowNAToast(std::string_view msg) const {
    NativeManager::SendNativeService(HostApi::ToastService::kShowToast, {{"showText", msg}});
}

void ToastAbility::ShowLoading() const {
    NativeManager::SendNativeService(HostApi::ToastService::kShowWindowLoading);
}

void ToastAbility::HideLoading() const {
    NativeManager::SendNativeService(HostApi::ToastService::kHidWindowLoading);
}

// The reply is not awaited, so the button that the user presses does not reach the caller.
// OpenSingleSceneUpdateDialog shows how to wait for a choice.
void ToastAbility::ShowNAAlertView(std::string_view title, std::string_view content,
                                   std::string_view submitText, std::string_view cancelText) const {
    NativeManager::SendNativeService(HostApi::ToastService::kShowNormalDialog,
                                     {{"title", title},
                                      {"content", content},
                                      {"positive", submitText},
                                      {"negative", cancelText}});
}

// True means that the caller should stop. The toast has then been sent already and must not be
// shown again.
bool ToastAbility::CheckMuzzledWithToast() const {
    const bool muzzled = DataCenter::Instance()->IsMuzzled();
    if (muzzled) ShowNAToast("账号禁言期间无法操作");
    return muzzled;
}

void RechargeAbility::OpenRechargePage() const {
    PushPage(HostRoute::kRechargeCoinPage, Json::object());
}

void RechargeAbility::ShowPursePromptDialog(std::int64_t balance) const {
    NativeManager::SendNativeService(HostApi::PurseService::kPursePromptDialog,
                                     {{"lackNum", balance}, {"previousPage", ""}});
}

Task<> RechargeAbility::FetchWalletInfo(bool fromServer, WalletCallback callback) const {
    const auto reply = co_await NativeManager::SendNativeService(
        HostApi::PurseService::kFetchWalletInfo, {{"update", fromServer ? 1 : 0}});
    // Runs for a failed reply too, with an empty optional, so the callback must test it before
    // reading the balance.
    if (callback) callback(reply->TryResultAs<WalletModel>());
}

void RedDotAbility::GetZoneVisitorRedDot(Action<bool> callback) const {
    GetRedDot("100081", std::move(callback));
}

void RedDotAbility::GetZoneNoteRedDot(Action<bool> callback) const {
    GetRedDot("100082", std::move(callback));
}

Task<> ShareAbility::ShareHomePage(std::string targetUserId, std::string coverUrl,
                                   Action<bool> callback) const {
    const auto reply = co_await NativeManager::SendNativeService(
        HostApi::ShareService::kShareHomepage,
        {{"target_userid", targetUserId}, {"cover", coverUrl}});
    // A failed share ends here without a word, so callers must not hang clean-up on the callback.
    if (reply->IsValid() && callback) callback(true);
}

// The enum's number goes to the host as it is: Weak is 1, Normal 2, Strong 3. Reordering the names
// would change the message.
void VibrationAbility::PhoneVibration(VibrationType type) const {
    NativeManager::SendNativeService(HostApi::VibrationService::kVibration,
                                     {{"type", static_cast<int>(type)}});
}

void ImagePreviewAbility::OpenImagePreviewPage(const std::vector<ImagePreviewModel>& images,
                                               int selectIndex) const {
    PushPage(HostRoute::kOpenImagePreviewPage,
             {{"images", ToJson(images)}, {"selectIndex", selectIndex}});
}

void NAOperationAbility::OpenMarket() const {
    NativeManager::SendNativeService(HostApi::BasicService::kOpenMarket);
}

void NAOperationAbility::RestartApp() const {
    NativeManager::SendNativeService(HostApi::BasicService::kRestartApp);
}

Task<> NAOperationAbility::OpenSingleSceneUpdateDialog(Action<> leftBack,
                                                       Action<> rightBack) const {
    const auto reply = co_await NativeManager::SendNativeService(
        HostApi::WidgetService::kDialogWidget, {{"title", "功能刚刚更新了"},
                                                {"content", "请重新打开App继续使用"},
                                                {"negative", "稍后再说"},
                                                {"positive", "好的"},
                                                {"showCancel", false}});
    if (!reply->IsValid()) co_return;

    // The host answers with the key of the pressed button, not with its label. Any other answer
    // runs neither callback and does not restart.
    const std::string choice = reply->ToResultString();
    if (choice == "negative") {
        if (leftBack) leftBack();
    } else if (choice == "positive") {
        // Runs before the restart is requested, and is not awaited, so its work should be done by
        // the time it returns.
        if (rightBack) rightBack();
        RestartApp();
    }
}

}  // namespace diorama
