#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "base/object.h"
#include "services/forward.h"

namespace diorama {

class BakeAnimationGroup;

/// Where the capture camera stands for a frame, from the posed avatar.
struct BakeCameraData {
    std::array<float, 3> cameraVec3{0, 1, -10};    ///< World units, from the avatar's position.
    std::array<float, 3> cameraRotation{0, 0, 0};  ///< Euler degrees, the camera's local rotation.
    float orthSize = 1.3f;                         ///< Half the height that a cell sees, in units.
};

/// One atlas to bake. The baker sets `TotalFrameCount` when it starts and `BakeGroup` when it is
/// queued; `TaskIndex` is the caller's own.
class BakeTaskBase : public Object {
public:
    /// Seconds into the animation at which frame `index` is taken.
    virtual float GetFrameTime(int index) const = 0;

    int TotalFrameCount = 0;
    int TaskIndex = 0;
    Weak<BakeAnimationGroup> BakeGroup;
};

/// Whose avatar, which animation, the cell, the camera and the file.
class BakeTask : public BakeTaskBase {
public:
    Ref<asset_user_info> playerUserInfo;  ///< Compared by identity for the preloaded actors.
    std::string aniAssetId;
    std::string timeLineName;                      ///< Only part of the preloader's key.
    std::array<int, 2> textureSize{128, 128};      ///< One cell, in pixels.
    std::array<float, 3> playerRotation{0, 0, 0};  ///< Euler degrees, the avatar's local rotation.
    std::string savePngPath;
    BakeCameraData bakeCameraData;
    int TrimMargin = 0;  ///< Pixels kept around each cell's content; below 1, no trimming.
};

/// Frames at the given times, in seconds. It needs at least one.
class BakeFrameTask final : public BakeTask {
public:
    float GetFrameTime(int index) const override { return times.at(index); }

    std::vector<float> times;
};

/// Frames over the whole timeline: ceil(FrameRate x duration) + 1 of them, frame f at
/// min(f / FrameRate, duration), so that the first is at 0 and the last at the end.
class BakeAnimationTask final : public BakeTask {
public:
    float GetFrameTime(int index) const override;

    /// What the duration is, set by the baker when it starts.
    void SetDuration(float seconds) { duration_ = seconds; }

    float FrameRate = 20;  ///< Frames a second; at or below 0 a task is refused.

private:
    float duration_ = 0;
};

/// The handle of one request. Destroying the task cancels the request.
class BakeAnimationState final : public Object {
public:
    void DestroyTask();
};

using BakeTasks = std::vector<Ref<BakeTask>>;
/// Runs once for each task of a request, after its atlas is written.
using BakeStepCompletAct = std::function<void(const Ref<BakeTask>&)>;

}  // namespace diorama
