/*
 * Ties the avatar editor to its page: entering requests the VIP info and reports the first scene
 * as ready, each resume creates a dress-up controller, and a pause destroys it. On resume the
 * parameters are applied first, because the controller builds its avatar from the same user record
 * that they may change.
 */
#include "features/dressup/dressup_module.h"

#include "base/numbers.h"
#include "bridge/stop_watch_helper.h"
#include "features/dressup/conflicts/cloth_conflict.h"
#include "features/dressup/edits/user_avatar_dressup.h"
#include "kit/timer_utility.h"
#include "services/data/data_center.h"
#include "services/root/app_cold_launch_lift_cycle_ability.h"
#include "services/root/my_app.h"
#include "services/users/user_info.h"

namespace diorama {

void ActorDressupModuleEntry::OnEnter() {
    DataCenter::Instance()->GetVIPInfo();
    TimerUtility::StartCoroutine(SetFirstSceneReady());
}

Routine ActorDressupModuleEntry::SetFirstSceneReady() {
    // The report waits for the next frame and is skipped when the launch already counts as ready;
    // the log line is written either way.
    co_yield WaitForNextFrame{};
    const auto launch = MyApp::AppColdLaunchLiftCycleAbility();
    if (launch && !launch->IsFirstSceneReady()) launch->UnityFirstSceneLoadFinish();
    StopWatchHelper::AppLaunchLog("SceneEnterFirstSceneReady Done", "通知NA取消启动Loading蒙层");
}

void ActorDressupModuleEntry::OnResume() {
    if (!JsonParams.empty()) {
        try {
            // Unreadable parameters cost only their own effect, as the controller is still created
            // below.
            ApplyParams();
        } catch (const JsonError& error) {
            Log::Warning("换装参数无法解析: {}", error.what());
        }
    }
    DressupCtrl = UserAvatarDressup::Create();
}

void ActorDressupModuleEntry::ApplyParams() {
    const Json params = ParseJson(JsonParams);
    const Json& sexValue = Member(params, "sex");
    const std::string sexText = sexValue.is_null() ? "" : TextOf(sexValue);
    const Json& registerValue = Member(params, "isRegister");
    const bool isRegister = registerValue.is_boolean() && registerValue.get<bool>();
    if (isRegister) {
        // Told again, even when an earlier page has told it: sign-up covers the launch screen.
        if (const auto launch = MyApp::AppColdLaunchLiftCycleAbility()) {
            launch->UnityFirstSceneLoadFinish();
        }
    }

    const auto center = DataCenter::Instance();
    const Ref<asset_user_info> record = center->GetUserInfo(center->MyUserId);
    if (!record || !record->userinfos) return;
    const std::optional<int> sex = ParseNumber<int>(sexText);
    // A sex of "1" on a record with 0 passes during sign-up; a missing text or "abc" gives no
    // number and changes nothing.
    if (isRegister && sex && *sex != record->userinfos->sex) {
        record->userinfos->sex = *sex;
        if (center->DataCenterData) center->DataCenterData->sex = sexText;
        // The new sex is already set here, and the old dress has to go before EnsureDressData can
        // fill in a default one.
        record->userinfos->dress_data = nullptr;
        record->EnsureDressData();
    }
    // Comes after the possible replacement, so it checks the dress the avatar is about to wear.
    ClothConflict::CheckClothConflictAndRecord(record);
}

void ActorDressupModuleEntry::OnPause() {
    if (!DressupCtrl) return;
    try {
        DressupCtrl->Destory();
    } catch (const std::exception&) {
        // The avatar and the service are given back as far as they can be.
    }
}

}  // namespace diorama
