#pragma once

#include <functional>

#include "base/connection.h"
#include "engine/tween/tween.h"
#include "entity/ability.h"

namespace diorama {

class ChatIMCameraSceneView;
struct ChatIMSceneContext;

/// Moves and zooms the scene's camera to the framing the host asks for, shifted sideways by the
/// current centring on the pair, and springs its zoom at the end of the message list.
class ChatIMCameraViewComponent final : public CSOViewComponent {
public:
    float duration = 0.25f;  ///< Seconds of a framing change.

    /// Moves and zooms to that framing; nothing without a camera or a framing of that type. A
    /// change under way is killed where it stands. `onComplete` runs once the move has ended, if
    /// the camera object still exists.
    void ChangeCamera(int type, std::function<void()> onComplete = {});

    /// The sideways shift, which every later framing keeps; moves the camera's world x to it.
    void SetCameraXPos(float rightOffset);
    float RightOffset() const { return rightOffset_; }

    void CameraSpringDown(float offset) { CameraSpringBack(offset); }
    void CameraSpringUp(float offset) { CameraSpringBack(offset); }

private:
    void OnStart() override;
    void OnRemove() override;

    Ref<ChatIMCameraSceneView> SceneView() const;
    void OnChatNoMoreMessage();
    void OnCameraParamInfo();
    void CameraSpringBack(float offset);

    float rightOffset_ = 0;
    Weak<ChatIMSceneContext> chatImSceneContext_;
    Ref<engine::Tween> moveTween_;
    Ref<engine::Tween> sizeTween_;
    std::vector<Connection> subscriptions_;
};

}  // namespace diorama
