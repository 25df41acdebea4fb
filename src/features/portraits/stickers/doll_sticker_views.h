#pragma once

#include <optional>

#include "base/connection.h"
#include "base/task.h"
#include "engine/scene/node.h"
#include "entity/ability.h"
#include "entity/dirty_component.h"
#include "features/portraits/stickers/doll_sticker_records.h"
#include "space/snapshot/image_request.h"

namespace engine {
class Camera;
class Scene;
class SceneHandle;
}  // namespace engine

namespace diorama {

/// Takes the sticker's picture through that camera, cut to what is drawn, on transparent ground,
/// and keeps where it was written in `LocalImagePath`, or nothing if it could not be.
void ShootSticker(const Ref<engine::Camera>& camera, ImageRequest request,
                  OneDollStickerModel& sticker);

class Actor;
class DollStickerSceneViewComponent;
class DollStickerAvatarViewComponent;

/// Sets the step of a sticker renderer: through the batch's guard where it has one.
void SetDollStickerStep(CObject& cso, DollStickerState step, bool isForce);

/// Loads the render scene on its step, makes the avatar on its, and lets both go at a batch's end.
class DollStickerViewComponent : public CSOViewComponent {
public:
    Ref<DollStickerSceneViewComponent> SceneViewComponent;
    Ref<DollStickerAvatarViewComponent> AvatarViewComponent;

    Ref<engine::Camera> Camera() const;
    Ref<engine::Node> Root() const;
    Ref<diorama::Actor> Actor() const;

protected:
    void OnStart() override;
    void OnActive(bool active) override;
    virtual void StateOnDirty(const Ref<CSODirtyComponent<>>& component);

private:
    Connection stepDirty_;
};

/// The render scene "SnapShotDollStickerScene": one load at a time, which a later batch waits for,
/// and its own unload, by its handle, that gives the caller back its scene, its render settings
/// and the room's shadow.
class DollStickerSceneViewComponent : public CSOViewComponent {
public:
    void TryLoadScene();
    void TryUnloadScene();
    /// Whether the scene is loaded or loading.
    bool HasScene() const { return static_cast<bool>(handle_); }

protected:
    virtual void LoadSceneEnd();
    void OnRemove() override;
    void OnDestroyView() override;

private:
    Task<> WaitForLoad(Ref<engine::SceneHandle> handle);
    /// Gives back what the scene took, unloading it first unless it has gone of itself.
    void LetSceneGo(const Ref<engine::SceneHandle>& handle, bool unload);
    void OnSceneUnloaded(const Ref<engine::Scene>& scene);

    Ref<engine::SceneHandle> handle_;
    Connection sceneUnloaded_;  ///< Watches for the scene's going while it is held.
    bool loading_ = false;
    Weak<engine::Scene> callerScene_;
    Weak<CObject> shadowedZone_;  ///< The room whose custom shadow is off for the scene.
};

/// The signed-in user's avatar, made once for the scene and kept for the batches that follow.
class DollStickerAvatarViewComponent : public CSOViewComponent {
public:
    Ref<diorama::Actor> Actor;

    void TryCreateAvatar(const Ref<engine::Node>& root);
    /// Stops what it plays and lets it go; its nodes go with the scene.
    void DropAvatar();

protected:
    virtual void LoadAvatarEnd();

private:
    Task<> Prepare(Ref<diorama::Actor> actor);
};

/// Poses the avatar for one sticker, renders it and tells the host.
class DollStickerTimeLineViewComponent : public CSOViewComponent {
public:
    /// A render side beyond this cannot be made.
    static constexpr int MaxImageSide = 8192;
    /// What the particles of a pose get, so that they show within the pose's moment.
    static constexpr float ParticleStartSpeed = 2.6f;

    /// The layer "SnapshotRoomScene", which only the scene's camera sees.
    static int SnapshotRoomLayer();
    /// The moment posed: `timelineInitializeTime` less ten fixed steps, and 0 below that; none for
    /// text that is no number.
    static std::optional<double> GetSnapShotTime(std::string_view timelineInitializeTime);

    void InitTimelineData();
    void PreloadTimeLine();
    void StopAni();

    const Ref<engine::Node>& TimelinePrefab() const { return timelinePrefab_; }

protected:
    void OnStart() override;
    void OnActive(bool active) override;

    virtual void SnapEnd(const Ref<OneDollStickerModel>& data);
    virtual Task<> OnStatusAssetLoaded(Ref<OneDollStickerModel> data);
    virtual void DoSnap(const Ref<OneDollStickerModel>& data);
    virtual void FindExcelSheet(int& imageW, int& imageH);
    virtual void OnSnapshot(const Ref<OneDollStickerModel>& sticker);

    /// Whether the sticker can be rendered: a pose row of a size that can be made, and a moment.
    static bool CanRender(const OneDollStickerModel& sticker);
    /// Places the camera and turns the avatar and its pose as the sticker's pose row says, the
    /// camera's size being `cameraSize` if given, and takes the row's image size. Nothing
    /// without a camera or a row.
    void FrameByPoseRow(int& imageW, int& imageH, std::optional<float> cameraSize);
    /// Puts the pose beside the avatar, both on the render layer, and frames them.
    void StageTimeline(const Ref<diorama::Actor>& actor, const Ref<engine::Node>& timeline);
    void DestroyTimeline();

    Ref<engine::Node> timelinePrefab_;
    int imageW_ = 1024;
    int imageH_ = 1024;
    Ref<OneDollStickerModel> Data;
    Ref<DollStickerViewComponent> ViewComponent;

private:
    void StateOnDirty(const Ref<CSODirtyComponent<>>& component);
    void StateddOnDirty(const Ref<CSODirtyComponent<>>& component);

    Connection stepDirty_;
    Connection tabDirty_;
    Task<> snap_;
};

}  // namespace diorama
