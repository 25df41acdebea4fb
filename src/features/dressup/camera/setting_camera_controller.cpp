/*
 * Turns three broadcast messages into framing switches on a weakly held ScaleHelper. LookAtAvatar
 * picks head or body and remembers the choice; FullScreen leaves that memory alone, so
 * FullScreenToBefore can go back to it. Init supplies the helper, and messages arrive only between
 * Enable and Disable.
 */
#include "features/dressup/camera/setting_camera_controller.h"

#include "features/dressup/camera/scale_helper.h"
#include "kit/messenger.h"
#include "kit/msg_type.h"

namespace diorama {

using LookMode = DressUpCameraController::LookMode;

void UserAvatarSettingCameraController::Init(const Ref<ScaleHelper>& scaleHelper) {
    scaleHelper_ = scaleHelper;
    // This opening framing is shown at once; the later switches pass false and are smoothed.
    if (scaleHelper) scaleHelper->SwitchSpriteCamera(LookMode::BODY, true);
}

void UserAvatarSettingCameraController::Enable() {
    Messenger::AddListener<int>(MsgType::LookAtAvatar,
                                {this, &UserAvatarSettingCameraController::LookAtAvatar});
    Messenger::AddListener<std::string>(MsgType::FullScreen,
                                        {this, &UserAvatarSettingCameraController::FullScreen});
    Messenger::AddListener<std::string>(
        MsgType::FullScreenToBefore,
        {this, &UserAvatarSettingCameraController::FullScreenToBefore});
}

void UserAvatarSettingCameraController::Disable() {
    // Each removal repeats the type, message and method of its AddListener, so a listener added in
    // Enable needs its twin here.
    Messenger::RemoveListener<int>(MsgType::LookAtAvatar,
                                   {this, &UserAvatarSettingCameraController::LookAtAvatar});
    Messenger::RemoveListener<std::string>(MsgType::FullScreen,
                                           {this, &UserAvatarSettingCameraController::FullScreen});
    Messenger::RemoveListener<std::string>(
        MsgType::FullScreenToBefore,
        {this, &UserAvatarSettingCameraController::FullScreenToBefore});
}

void UserAvatarSettingCameraController::LookAtAvatar(const int& target) {
    const Ref<ScaleHelper> helper = scaleHelper_.Lock();
    if (helper && target == LOOK_AT_HEAD) helper->SwitchSpriteCamera(LookMode::HEAD, false);
    if (helper && target == LOOK_AT_BODY) helper->SwitchSpriteCamera(LookMode::BODY, false);
    // Stored even when the helper is gone or the value is neither constant. After a 2, for
    // instance, FullScreenToBefore matches neither test and the full framing stays.
    currentLookAt = target;
}

void UserAvatarSettingCameraController::FullScreen(const std::string&) {
    if (const Ref<ScaleHelper> helper = scaleHelper_.Lock())
        helper->SwitchSpriteCamera(LookMode::FULL, false);
}

void UserAvatarSettingCameraController::FullScreenToBefore(const std::string&) {
    const Ref<ScaleHelper> helper = scaleHelper_.Lock();
    if (!helper) return;
    if (currentLookAt == LOOK_AT_HEAD) helper->SwitchSpriteCamera(LookMode::HEAD, false);
    if (currentLookAt == LOOK_AT_BODY) helper->SwitchSpriteCamera(LookMode::BODY, false);
}

}  // namespace diorama
