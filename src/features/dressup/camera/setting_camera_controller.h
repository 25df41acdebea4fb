#pragma once

#include <string>

#include "base/object.h"
#include "base/ref.h"

namespace diorama {

class ScaleHelper;

/// Turns the host's view requests, which the edit service broadcasts, into the framings.
class UserAvatarSettingCameraController final : public Object {
public:
    static constexpr int LOOK_AT_BODY = 0;
    static constexpr int LOOK_AT_HEAD = 1;

    /// Keeps the behaviour, and puts a present one at once into the body framing.
    void Init(const Ref<ScaleHelper>& scaleHelper);
    void Enable();
    void Disable();

    void LookAtAvatar(const int& target);
    void FullScreen(const std::string& animTime);
    void FullScreenToBefore(const std::string& animTime);

    int currentLookAt = 0;

private:
    Weak<ScaleHelper> scaleHelper_;
};

}  // namespace diorama
