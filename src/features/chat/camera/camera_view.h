#pragma once

#include <functional>
#include <optional>

#include "base/connection.h"
#include "engine/scene/layers.h"
#include "engine/tween/tween.h"
#include "entity/ability.h"

namespace diorama {

class ChatIMCameraSceneView;
struct ChatIMSceneContext;

/// When a stage of two loads shows: once both are there, or `kWait` after it was first asked,
/// with whatever is there by then, so that a load that fails, or both, never keeps the stage
/// from the screen.
class ChatIMStageGate {
public:
    /// Seconds of the frame clock.
    static constexpr float kWait = 2;

    /// Whether the stage shows, given what has loaded by this frame and the frame's length in
    /// seconds. Once it has said yes it says so for good.
    bool Open(bool background, bool pair, float delta);

private:
    float waited_ = 0;
    bool open_ = false;
};

/// Moves and zooms the scene's camera to the framing the host asks for, shifted sideways by the
/// current centring on the pair, and springs its zoom at the end of the message list.
///
/// Until the friend's background and the pair are there to show at once, the camera draws only the
/// scene's waiting ground, not a stage without its people; the stage shows in the frame in which
/// the two start to walk in. A stage that shows without its background, which failed or is late,
/// keeps the waiting ground under it until the background comes.
class ChatIMCameraViewComponent final : public CSOViewComponent {
public:
    float duration = 0.25f;  ///< Seconds of a framing change.

    /// The layer of the ground that the camera shows while the stage waits.
    static constexpr char kWaitingLayer[] = "Terrain";

    /// Moves and zooms to that framing; nothing without a camera or a framing of that type. A
    /// change under way is killed where it stands. `onComplete` runs once the move has ended, if
    /// the camera object still exists.
    void ChangeCamera(int type, std::function<void()> onComplete = {});

    /// The sideways shift, which every later framing keeps; moves the camera's world x to it.
    void SetCameraXPos(float rightOffset);
    float RightOffset() const { return rightOffset_; }

    /// Whether the camera shows the stage yet.
    bool StageShown() const { return stageShown_; }

    void CameraSpringDown(float offset) { CameraSpringBack(offset); }
    void CameraSpringUp(float offset) { CameraSpringBack(offset); }

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnRemove() override;

    Ref<ChatIMCameraSceneView> SceneView() const;
    void OnChatNoMoreMessage();
    void OnCameraParamInfo();
    void CameraSpringBack(float offset);
    /// Whether the chat's background and its pair have come.
    bool BackgroundShown() const;
    bool PairArrived() const;
    /// Whether the host has started the chat with its start record.
    bool Started() const;
    /// Draws the stage, or only the waiting ground; a stage without its background over the
    /// waiting ground.
    void ShowStage(bool shown);

    float rightOffset_ = 0;
    ChatIMStageGate stageGate_;
    bool stageShown_ = false;
    bool groundUnderStage_ = false;  // The stage shows before its background, over the ground.
    std::optional<engine::LayerMask> sceneMask_;  // The camera's own, kept while the stage waits.
    Weak<ChatIMSceneContext> chatImSceneContext_;
    Ref<engine::Tween> moveTween_;
    Ref<engine::Tween> sizeTween_;
    std::vector<Connection> subscriptions_;
};

}  // namespace diorama
