#pragma once

#include <functional>
#include <vector>

#include "engine/render/camera.h"
#include "features/portraits/bake/bake_animation_mgr.h"
#include "features/portraits/bake/bake_preloader.h"
#include "features/portraits/bake/bake_records.h"

namespace diorama {

class BakeAnimationGroup;

/// One avatar baking a group: it poses its avatar at a frame and tells the camera where it is.
class BakeAnimationGroupItem final : public Object {
public:
    BakeAnimationGroupItem(const Ref<BakeAnimationGroup>& group, std::string aniAssetId,
                           Ref<ActorData> data);

    /// Poses the avatar at frame `frame` of the group's task, in its cell of the grid.
    void Step(int frame);

    /// Runs the particle systems under every object that the director's tracks drive to `time`.
    void SimulateParticles(float time) const;

    /// Gives the avatar back.
    void Destroy();

    Weak<BakeAnimationGroup> group;
    std::string aniAssetId;
    Ref<ActorData> data;
    int row = 0;
    int column = 0;
    int frameIndex = 0;
};

/// One task being baked: the avatars that pose it, the grid they are rendered into, and its save.
/// It goes from the manager's waiting list to the running one, then to the finished one, and is
/// destroyed once its own save has ended, reported or not.
class BakeAnimationGroup final : public Object {
public:
    /// Runs with the request and the task once the atlas is written.
    using Completion =
        std::function<void(const Ref<BakeAnimationMgr::TaskData>&, const Ref<BakeTask>&)>;

    static constexpr int kParallelCount = 1;  ///< Avatars a group bakes with.

    /// The frames of a whole timeline: ceil(rate x duration) + 1, in single precision.
    static int FrameCount(float frameRate, float duration);
    /// The grid of `frames` cells: ceil(sqrt(frames)) columns, and as many rows as they fill.
    static Vector2Int GridOf(int frames);

    BakeAnimationGroup(BakeAnimationMgr& manager, const Ref<BakeAnimationMgr::TaskData>& request,
                       const Ref<BakeTask>& task, Completion completion);

    /// The first half of a frame's step: preload, take an avatar, initialise, pose the next frame.
    void Update();

    /// The end of a frame: renders each avatar posed this frame into its cell.
    void Capture(engine::Camera& camera);

    /// Reads the grid back and writes the atlas, in the background; then the manager lets go.
    void StartSave();

    /// Gives the avatars back and frees the grid. A save under way ends without a report. The
    /// key's preloaded avatars go too, unless `keepPreloaded` since another group shares the key.
    void Destroy(bool keepPreloaded = false);

    BakePreloader::Key Key() const;

    bool IsDestroyed() const { return destroyed_; }
    bool IsFinished() const { return finished_; }
    bool IsInitialised() const { return initialised_; }

    int RowCount() const { return rtRowCount_; }
    int ColumnCount() const { return rtColumnCount_; }
    int TotalBakeFrames() const { return totalBakeFrames_; }
    int CurrBakeFrames() const { return currBakeFrames_; }
    const std::vector<Ref<BakeAnimationGroupItem>>& Items() const { return items_; }

    Ref<BakeAnimationMgr::TaskData> request;
    Ref<BakeTask> task;
    int TaskNum = 0;

private:
    void InitBake();
    void StepFrames();
    Task<> Save(engine::Image readback);

    Weak<BakeAnimationMgr> manager_;
    Completion completion_;
    std::vector<Ref<BakeAnimationGroupItem>> items_;
    std::vector<Ref<BakeAnimationGroupItem>> steppedItems_;
    Ref<engine::RenderTexture> renderTexture_;
    bool hasReadback_ = false;
    int totalBakeFrames_ = 0;
    int currBakeFrames_ = 0;
    int rtRowCount_ = 0;
    int rtColumnCount_ = 0;
    bool preloaded_ = false;
    bool initialised_ = false;
    bool finished_ = false;
    bool destroyed_ = false;
    float startedAt_ = 0;
};

}  // namespace diorama
