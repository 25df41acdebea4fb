/*
 * Bakes one task into a single atlas image, a frame of animation per cell. Update gets an avatar
 * from the preloader, sizes the grid from the avatar's timeline and poses the next frame; Capture,
 * which must follow in the same frame, renders that pose into its cell. When the last frame is
 * captured the group counts as finished, and StartSave reads the image back, trims it if asked and
 * writes it. Destroy can come at any point, and the flags it sets stop a save at its next check.
 */
#include "features/portraits/bake/bake_animation_group.h"

#include <cmath>

#include "avatar/model/actor.h"
#include "base/files.h"
#include "base/log.h"
#include "engine/platform/clock.h"
#include "engine/render/particle_system.h"
#include "engine/scene/waits.h"
#include "engine/timeline/director.h"
#include "features/portraits/bake/bake_animation_helper.h"
#include "features/portraits/bake/bake_animation_mgr.h"
#include "kit/file_utility_bridge.h"
#include "space/interaction/space_ui_avatar_view.h"

namespace diorama {
namespace {

Vector3 ToVector(const std::array<float, 3>& values) {
    return {values[0], values[1], values[2]};
}

}  // namespace

BakeAnimationGroupItem::BakeAnimationGroupItem(const Ref<BakeAnimationGroup>& group,
                                               std::string aniAssetId, Ref<ActorData> data)
    : group(group), aniAssetId(std::move(aniAssetId)), data(std::move(data)) {}

void BakeAnimationGroupItem::Step(int frame) {
    const auto owner = group.Lock();
    if (!owner || !data->gameObject || !data->director) return;
    const BakeTask& task = *owner->task;
    frameIndex = frame;
    // Cells fill row by row: with 5 columns, frame 7 lands in row 1, column 2.
    row = frame / owner->ColumnCount();
    column = frame % owner->ColumnCount();
    data->gameObject->SetActive(true);
    // The distance between poses grows with the group's number. Frame 7 in a 5-column grid stands
    // at (20, 30, 0) in group 1 and at (40, 60, 0) in group 2. Capture reads the position back
    // from the avatar, so the camera follows.
    const auto spacing = static_cast<float>(10 * owner->TaskNum);
    data->gameObject->SetPosition(
        {spacing * static_cast<float>(row + 1), spacing * static_cast<float>(column + 1), 0});
    data->gameObject->SetLocalEulerAngles(ToVector(task.playerRotation));
    const float time = task.GetFrameTime(frame);
    // The time alone does not pose the avatar; Evaluate applies it, and the particles are then
    // brought to the same time.
    data->director->SetTime(time);
    data->director->Evaluate();
    SimulateParticles(time);
}

void BakeAnimationGroupItem::SimulateParticles(float time) const {
    for (const auto& track : data->director->Outputs()) {
        const auto bound = data->director->Binding(track).As<engine::Node>();
        // Tracks bound to something other than a node have no particles to run.
        if (!bound) continue;
        for (const auto& particles :
             bound->GetComponentsInChildren<engine::ParticleSystem>(engine::Inactive::Include))
            particles->Simulate(time, true);
    }
}

// Harmless when repeated. Step reads the data without testing it, so it must not run afterwards;
// the group drops its items right after this call.
void BakeAnimationGroupItem::Destroy() {
    if (data) data->DestroyView();
    data = nullptr;
}

int BakeAnimationGroup::FrameCount(float frameRate, float duration) {
    // In single precision, so that 20 x 1.0 is exactly 20 and gives 21 frames.
    const float product = frameRate * duration;
    // The extra frame makes room for both ends, time 0 and the end: 15 frames a second for 1.5
    // seconds is 22.5, rounded up to 23, plus 1 gives 24.
    return static_cast<int>(std::ceil(product)) + 1;
}

// Needs at least one frame, since 0 would give 0 columns and a division by zero. For 12 frames the
// root is 3.46, so 4 columns and 3 rows; for 21 it is 5 by 5, with four cells left empty.
Vector2Int BakeAnimationGroup::GridOf(int frames) {
    auto columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(frames))));
    // The root of a square in double precision is exact; guard the integer result all the same.
    while (columns * columns < frames) ++columns;
    while (columns > 1 && (columns - 1) * (columns - 1) >= frames) --columns;
    return {columns, (frames + columns - 1) / columns};
}

BakeAnimationGroup::BakeAnimationGroup(BakeAnimationMgr& manager,
                                       const Ref<BakeAnimationMgr::TaskData>& request,
                                       const Ref<BakeTask>& task, Completion completion)
    : request(request), task(task), manager_(&manager), completion_(std::move(completion)) {
    // The link back is weak because the group holds the task strongly; two strong links would keep
    // both alive forever.
    task->BakeGroup = Weak(this);
}

BakePreloader::Key BakeAnimationGroup::Key() const {
    return BakePreloader::KeyOf(task->playerUserInfo, task->aniAssetId, task->timeLineName);
}

void BakeAnimationGroup::Update() {
    if (destroyed_ || finished_) return;
    auto& preloader = *BakePreloader::Inst();
    // The preload is requested once; later updates only look whether an avatar has arrived.
    if (!preloaded_) {
        preloaded_ = true;
        startedAt_ = engine::Time::RealSinceStart();
        preloader.Preload(task->playerUserInfo, task->aniAssetId, task->timeLineName,
                          kParallelCount);
    }
    // Until the preloader has an avatar the loop does nothing and the group stays uninitialised,
    // so no frame is lost by waiting.
    while (std::ssize(items_) < kParallelCount && preloader.HasActorData(Key())) {
        items_.push_back(New<BakeAnimationGroupItem>(Ref(this), task->aniAssetId,
                                                     preloader.GetActorData(Key())));
        // Only possible once an avatar is there, since the duration comes from its director.
        // Posing can then begin in the same update.
        if (!initialised_) InitBake();
    }
    if (initialised_) StepFrames();
}

void BakeAnimationGroup::InitBake() {
    const float initStart = engine::Time::RealSinceStart();
    const float duration = items_.front()->data->director->Duration();
    if (auto* frames = dynamic_cast<BakeFrameTask*>(task.get())) {
        totalBakeFrames_ = static_cast<int>(frames->times.size());
    } else {
        // The cast to a reference throws for another type; BakeAnimationAbility::IsValidRequest
        // lets only the two known types through.
        auto& animation = dynamic_cast<BakeAnimationTask&>(*task);
        animation.SetDuration(duration);
        totalBakeFrames_ = FrameCount(animation.FrameRate, duration);
    }
    task->TotalFrameCount = totalBakeFrames_;
    const Vector2Int grid = GridOf(totalBakeFrames_);
    rtColumnCount_ = grid.x;
    rtRowCount_ = grid.y;
    // Four samples a pixel: with one, every outline of the avatar comes out jagged.
    renderTexture_ = New<engine::RenderTexture>(
        engine::RenderTextureDescriptor{.width = task->textureSize[0] * rtColumnCount_,
                                        .height = task->textureSize[1] * rtRowCount_,
                                        .samples = 4});
    // Taken before the first Step, which spaces the avatars by this number.
    if (const auto manager = manager_.Lock()) TaskNum = manager->TakeTaskNum();
    initialised_ = true;
    Log::Info("BakeAnimation: group {} set up {} frames in {} x {} in {:.1f} ms", TaskNum,
              totalBakeFrames_, rtColumnCount_, rtRowCount_,
              (engine::Time::RealSinceStart() - initStart) * 1000);
}

void BakeAnimationGroup::StepFrames() {
    // Capture renders just what this list names, so poses of an earlier update must not remain in
    // it.
    steppedItems_.clear();
    for (const auto& item : items_) {
        // With several avatars the last update may have fewer frames left than avatars; the rest
        // stay idle.
        if (currBakeFrames_ >= totalBakeFrames_) break;
        item->Step(currBakeFrames_);
        steppedItems_.push_back(item);
        ++currBakeFrames_;
    }
}

void BakeAnimationGroup::Capture(engine::Camera& camera) {
    if (destroyed_ || !initialised_) return;
    camera.targetTexture = renderTexture_;
    const BakeCameraData& setUp = task->bakeCameraData;
    const auto columns = static_cast<float>(rtColumnCount_);
    const auto rows = static_cast<float>(rtRowCount_);
    for (const auto& item : steppedItems_) {
        // An avatar whose object has gone since it was posed is skipped.
        if (!item->data || !item->data->gameObject) continue;
        const auto node = camera.GetNode();
        node->SetPosition(item->data->gameObject->Position() + ToVector(setUp.cameraVec3));
        node->SetLocalEulerAngles(ToVector(setUp.cameraRotation));
        camera.orthographicSize = setUp.orthSize;
        // Rows count from the top but the viewport's y from the bottom, hence the flip. In a 5 x 5
        // grid, row 1 and column 2 give x 0.4, y 0.6 and a size of 0.2 each way.
        camera.rect = {static_cast<float>(item->column) / columns,
                       1 - static_cast<float>(item->row + 1) / rows, 1 / columns, 1 / rows};
        camera.Render();
    }
    steppedItems_.clear();
    camera.targetTexture = nullptr;
    // Tested after rendering, so the last posed frame is in the texture before the group counts as
    // finished: with 21 frames, when the counter reaches 21.
    if (currBakeFrames_ > totalBakeFrames_ - 1) finished_ = true;
}

void BakeAnimationGroup::StartSave() {
    if (destroyed_ || !renderTexture_) return;
    engine::Image readback = renderTexture_->ReadPixels();
    // The cells were drawn onto a transparent clear: the file wants straight alpha.
    readback.Unpremultiply();
    // From here on the flag means that the save is still wanted; Destroy clears it, and Save tests
    // it after each wait.
    hasReadback_ = true;
    Save(std::move(readback));
}

Task<> BakeAnimationGroup::Save(engine::Image readback) {
    // Keeps the group alive across the waits, even if the manager lets go of it meanwhile.
    const Ref pin(this);
    bool reported = false;
    try {
        // A margin below 1 means no trimming, and the image is used as read. Otherwise the helper
        // gets the grid's size too, as it has to know the cells.
        engine::Image atlas =
            task->TrimMargin < 1
                ? std::move(readback)
                : co_await BakeAnimationHelper::TrimTexture(
                      {std::move(readback), rtColumnCount_, rtRowCount_, task->TrimMargin});
        // Destroyed during the trim: no file is written.
        if (!hasReadback_) co_return;
        co_await FileUtilityBridge::WriteAllBytesAsync(task->savePngPath, atlas.EncodePng());
        // Destroyed during the write: the file may exist, but nobody is told.
        if (!hasReadback_) co_return;
        Log::Info("BakeAnimation: {} written, {} frames, {:.0f} ms", task->savePngPath,
                  totalBakeFrames_, (engine::Time::RealSinceStart() - startedAt_) * 1000);
        // Set before the callback, so that an exception thrown by it does not also drop a task
        // that was already reported.
        reported = true;
        if (completion_) completion_(request, task);
    } catch (const std::exception& error) {
        Log::Error("BakeAnimation: {} was not written: {}", task->savePngPath, error.what());
    }
    // The callback may have destroyed this group, in which case the manager is not called again.
    if (const auto manager = manager_.Lock(); manager && !destroyed_) {
        // A failed save drops its task first, and only then does the manager hear that the save
        // has ended.
        if (!reported) manager->DropTask(request, task);
        manager->OnSaveEnded(Ref(this));
    }
}

void BakeAnimationGroup::Destroy(bool keepPreloaded) {
    // A second call does nothing, so the preloaded avatars are not released twice.
    if (destroyed_) return;
    destroyed_ = true;
    hasReadback_ = false;
    for (const auto& item : items_) item->Destroy();
    items_.clear();
    steppedItems_.clear();
    if (renderTexture_) {
        renderTexture_->Release();
        renderTexture_->Destroy();
        renderTexture_ = nullptr;
    }
    // Comes after the group's own avatars have been given back. The key is made of the user, the
    // animation and the timeline, so another group with the same three would lose its avatars too.
    if (!keepPreloaded) BakePreloader::Inst()->UnPreload(Key());
}

}  // namespace diorama
