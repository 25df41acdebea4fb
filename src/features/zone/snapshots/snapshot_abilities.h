#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "bridge/service_bus.h"
#include "entity/collection.h"
#include "kit/waitable_signal.h"
#include "space/snapshot/space_snapshot_base_ability.h"

// The zone's pictures of its room: the cover after a save, the thumbnail of a sample, the four
// examine views that the host asks for, and the moment photo of what the user sees. Each renders
// once with a camera that lives only for that render.

namespace diorama {

/// The layers of every zone snapshot: the zone camera's, less `removed`, with the hidden players
/// and furniture added.
engine::LayerMask ZoneSnapshotMask(const Ref<CObject>& zone,
                                   std::initializer_list<std::string_view> removed);

/// How far a cover snapshot has come.
enum class SpaceSnapState { NONE = 0, START = 1, CanSnap = 2, END = 3 };

/// The room's cover, taken when every created element reports complete, uploaded and registered
/// with the server; and the thumbnail of a sample room.
class PersonalZoneSnapshotRoomAbility final : public SpaceSnapshotBaseAbility {
public:
    static constexpr char kSnapshotUploadPath[] = "api/proxy/userspace/zone/snapshot_upload";

    /// Waits for the room, renders, uploads and posts the cover. Ends quietly when the zone goes
    /// away or is deactivated first.
    void SpaceSnapshot();
    /// The uploaded thumbnail's address; empty if the upload failed.
    Task<std::string> SnapshotSample();
    /// The local file and its uploaded address, either empty on failure.
    Task<std::pair<std::string, std::string>> DoSnapshot(ImageRequest imageRequest,
                                                         engine::LayerMask cullingMask);

    SpaceSnapState State() const { return spaceSnapState_; }

protected:
    void SetCameraParamters(const Ref<CObject>& zoneCsoObject, const ImageRequest& imageRequest,
                            const Ref<engine::Camera>& camera) override;
    std::string GetSnapShotResoult(const Ref<engine::Camera>& camera,
                                   const ImageRequest& imageRequest) override;

private:
    void OnUpdate() override;
    Task<> TakeCover();
    void HideRoomPlaces() const;

    SpaceSnapState spaceSnapState_ = SpaceSnapState::NONE;
    Ref<CSOCollection> collection_;
};

/// The four fixed views of the room that the host's report asks for.
class PersonalZoneSnapshotExaineAbility final : public SpaceSnapshotBaseAbility {
public:
    using EndCallBack = std::function<void(const std::vector<std::string>&)>;

    /// Starts the examine task. On success `result->Value` holds the reply; either way `signal`
    /// is finished, so the host is always answered.
    void TryToUploadSpaceSnapshot(const Ref<ServiceResult>& result,
                                  const Ref<WaitableSignal>& signal);
    /// Renders left, over, right and front, uploads them in that order, and calls `endCallBack`
    /// with the addresses as [over, right, front, left]. `callFail` runs when the zone goes away
    /// between steps or a step fails.
    void SnapshotExamineTask(EndCallBack endCallBack, std::function<void()> callFail);
    /// The local path of one view; empty on failure.
    Task<std::string> SnapshotExamine(ExamineDirection examineDirection);
    /// Empty once the zone is gone, or for a failed upload.
    Task<std::string> UploadSnapshotEx(std::string LocalImagePath);

    static SnapshotCameraParam GetCameraParamByExamineDir(ExamineDirection direction,
                                                          float showAllSize);
    /// The camera's place for that Euler rotation: a step back from the middle of the camera's
    /// grid bounds, two units up, relative to the zone's root.
    Vector3 GetCameraPosExamine(const Vector3& angle) const;

protected:
    void SetCameraParamters(const Ref<CObject>& zoneCsoObject, const ImageRequest& imageRequest,
                            const Ref<engine::Camera>& camera) override;
    std::string GetSnapShotResoult(const Ref<engine::Camera>& camera,
                                   const ImageRequest& imageRequest) override;

private:
    Task<> RunExamine(EndCallBack endCallBack, std::function<void()> callFail);
};

/// The moment photo: what the user sees now, kept in memory for the moment panel. It owns the
/// texture of the last photo until the next one or its own removal.
class PersonalZoneSnapshotMomentAbility final : public SpaceSnapshotBaseAbility {
public:
    using CallBack = std::function<void(const SnapshotResultBean*)>;

    /// Renders at once; `callBack` gets the result, or null when the render failed.
    void SpaceSnapshotMomonets(ImageRequest imageRequest, CallBack callBack);

    const SnapshotResultBean& Result() const { return snapshotResult_; }

protected:
    void SetCameraParamters(const Ref<CObject>& zoneCsoObject, const ImageRequest& imageRequest,
                            const Ref<engine::Camera>& camera) override;
    std::string GetSnapShotResoult(const Ref<engine::Camera>& camera,
                                   const ImageRequest& imageRequest) override;

private:
    void OnRemove() override { ReleaseTexture(); }
    void ReleaseTexture();

    SnapshotResultBean snapshotResult_;
    bool rendered_ = false;
};

}  // namespace diorama
