#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/connection.h"
#include "base/files.h"
#include "base/task.h"
#include "catalog/forward.h"
#include "entity/ability.h"
#include "features/portraits/records.h"
#include "space/snapshot/image_request.h"

namespace engine {
class Camera;
class Scene;
class SceneHandle;
}  // namespace engine

namespace diorama {

class Actor;

/// The root's renderer of avatar pictures: it draws an avatar into PNG files in fixed poses, one
/// run at a time.
///
///     const auto request = New<SnapshotRequest>();
///     request->snapImages = {SnapPose::Head};
///     request->avatarData = DataCenter::Instance()->GetMyAvatarInfo();
///     const auto response = New<SnapshotResponseBean>();
///     if (co_await MyApp::GetAbility<SnapActorAbility>()->ToSnapshot(request, response)) ...
///
/// A run loads the scene "Snapshot" beside the caller's, with its own cameras, lights and
/// surroundings, makes a new actor in it, takes the pictures and unloads the scene again, however
/// the run ends; nothing of the run outlives it. The files go to "Screenshot" in the cache folder,
/// where each pose keeps only its newest picture, and nothing stays longer than ten minutes.
///
/// While a run is under way the ability hears every camera that renders: only the pose camera sees
/// the scene's lights and surroundings, and the caller's scene is active for all the others.
class SnapActorAbility final : public CSOAbilityComponent {
public:
    static constexpr std::string_view SceneEarlySnapshot = "Snapshot";
    static constexpr float AvatarDefaultDegree = 247.6f;  ///< Degrees about the vertical.
    static constexpr int ImageW = 540;                    ///< Pixels, of an opaque picture.
    static constexpr int ImageH = 960;
    static constexpr std::string_view SaveFolder = "Screenshot";
    static constexpr std::string_view CreatePngFileFail = "Create PNG File fail.";

    using Callback = std::function<void(bool)>;

    /// True if the poses ran to their end; the pictures' paths are in `response`. A run is refused
    /// with false at once, leaving `response` as it was, while another is under way, or unless
    /// there are a request with an avatar, a status and a pose, and a response. `callback`, if
    /// any, gets the same answer.
    Task<bool> ToSnapshot(Ref<SnapshotRequest> request, Ref<SnapshotResponseBean> response,
                          Callback callback = {});

    bool IsWorking() const { return isWorking_; }

    /// The camera of the latest picture of the run under way; null outside a run.
    Ref<engine::Camera> CurrentCamera() const { return CurrentCamera_.Lock(); }

    /// The pose's camera in the scene while it is loaded; null for `None` and `StateShare`.
    Ref<engine::Camera> GetCamera(SnapPose pose) const;

    /// The file name that a picture of the pose gets now: its pattern with the time in ms.
    static std::string GetSaveName(SnapPose pose);
    /// What the pose's file names start with. Values without a pattern share "Sprite_a_pose_".
    static std::string_view GetSavePre(SnapPose pose);

    /// Makes the folder, or deletes from it the pose's earlier pictures and any file that was last
    /// written more than ten minutes ago.
    static void CheckFile(const Path& saveDir, SnapPose pose);

    /// The facing of a status picture, in degrees: that of the first animation of the status's
    /// variant `animIndex`, or AvatarDefaultDegree. Throws Error for a status with no variants.
    static float SetAvatarRotate(const ::Asset::Status& status, int animIndex);
    /// "30" is 30; "a,b" is 247.6 if b < a, a if they are equal, else a random angle between
    /// them for idea type 2, or else a or b. Text that is no number counts as 0.
    static float GetAngle(const ::Asset::StatusAnimationPostInfo& data);

private:
    void OnAdd() override;
    void OnRemove() override;

    bool CheckData(const Ref<SnapshotRequest>& request,
                   const Ref<SnapshotResponseBean>& response) const;
    Task<> InitScene();
    void Init();
    static bool IsSceneOpen();
    void OnBeginCameraRendering(engine::Camera& camera);
    void OnEndCameraRender(engine::Camera& camera);
    Task<Ref<Actor>> PrepareActor(Ref<AvatarInfo> data, std::string status);
    Task<bool> StartSnapShoot(Ref<SnapshotRequest> request, Ref<SnapshotResponseBean> response,
                              Ref<Actor> actor);
    Task<bool> Snapshoot(Ref<SnapshotResponseBean> resultBean, SnapPose pose,
                         Ref<engine::Camera> snapshotCamera);
    std::string SelectSnapshot(SnapPose pose, const std::string& saveName,
                               const Ref<engine::Camera>& camera);
    void SetResultPath(const std::string& spriteFile, const std::string& saveName,
                       SnapshotResponseBean& resultBean, SnapPose pose) const;
    Task<> RevertHandCloth(Ref<Actor> actor);
    Task<bool> PrepareAnimation(Ref<AvatarInfo> avatarInfo, Ref<Actor> actor);
    void Unload();

    int SnapshotLayer_ = -1;  ///< "AvatarScene", on which the actor and its props are drawn.
    bool isWorking_ = false;

    // The scene's, while it is loaded.
    Weak<engine::Node> AvatarRoot_;
    Weak<engine::Camera> APoseCam_, HeadCam_, HasStateCam_, EmptyStateCam_, GroupChatCam_,
        GroupChatHeadCam_;
    Weak<engine::Node> SnapshotRoot_, LightGroup_;

    Weak<engine::Camera> CurrentCamera_;
    Ref<engine::SceneHandle> CurrentSceneHandle_;
    Weak<engine::Scene> CurrentActivateScene_;  ///< The caller's.
    ImageRequest imageRequest_;
    std::vector<std::string> HandAssetIds_;  ///< Taken off for the first pictures.

    Connection beginCameraRendering_;
    Connection endCameraRendering_;
};

}  // namespace diorama
