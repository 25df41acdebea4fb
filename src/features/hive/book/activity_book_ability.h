#pragma once

#include <map>
#include <string>

#include "base/cancellation.h"
#include "base/delegate.h"
#include "base/math.h"
#include "base/task.h"
#include "catalog/forward.h"
#include "engine/canvas/forward.h"
#include "engine/packages/asset_handle.h"
#include "engine/render/forward.h"
#include "entity/ability.h"
#include "entity/dirty_component.h"

namespace diorama {

class HiveActivityBookPreloader;
class IAnimationPlayer;
struct new_content_info;

/// On the hive zone: the activity book. It flies the book out of the preview panel's bookmark to
/// the middle of the screen over a veil, turns its pages on a swipe, opens the host's picture
/// preview on a tap on a picture, and flies it back on a tap beside it or on back.
///
/// The step says what runs; only in Showed do taps and swipes act. The activities are the zone's
/// HiveZoneActivityContentDataComponent, which each opening resets and fills page by page; one
/// page request is out at a time, and a reply to an earlier opening is dropped. `DoRemove` takes
/// the book away at once from any step: what was running stops before its next step.
class HiveZoneActivityBookAbility final : public CSOAbilityComponent {
public:
    enum class StepType { None, Init, Enter, Showed, Fliping, GoOut };

    static constexpr std::string_view BookAssetId = "335251507643625473";
    static constexpr std::string_view kMaskCanvas = "MaskCanvas";
    /// The touches that the veil takes are its own, not the scene's.
    static constexpr std::string_view kMaskTag = "HiveBookMask";
    static constexpr char kBookName[] = "Book";
    /// World units in front of the camera.
    static constexpr float kSpawnDepth = 20;
    static constexpr float kMaskPlaneDistance = 30;
    /// The tips canvas lies behind the veil while the book is out.
    static constexpr float kTipsPlaneDistance = 32;
    static constexpr float kTapRayLength = 888;
    enum Clip { kOpen = 0, kTurnNewer = 1, kTurnOlder = 2, kClose = 3 };
    static constexpr char kEarliestToast[] = "已经是最早一页了";
    static constexpr char kLatestToast[] = "已经是最新一页了";
    static constexpr char kGoneToast[] = "内容已不存在";

    StepType CurrStepType() const { return currStepType_; }
    const Ref<HiveActivityBookPreloader>& Preloader() const { return preloader_; }
    /// The book entity while it is out.
    const Ref<CObject>& Book() const { return book_; }
    const Ref<engine::Node>& MaskCanvas() const { return maskCanvas_; }

    /// The preview state is entered: a new preloader starts loading the page backgrounds.
    void OnShow();
    /// Opens the book from the bookmark at that point of the screen, in pixels. Only from None.
    void ShowActivityBookMark(Ref<engine::Camera> camera, Vector3 bookBtnScreenPos);
    /// Back while the book holds it: closes it in Showed.
    void OnEscapeGoOut();
    void GoOut();
    /// A swipe's end: towards the older activity, or the newer one.
    void FlipBook(bool isRight);
    /// A tap on the veil.
    void OnClick();
    void OpenImageDetail(const new_content_info& record) const;
    /// Asks for the next page when few activities follow the current one.
    void CheckLoadData();
    /// Plays that book animation alone, and runs `complete` when it ends.
    void PlayAnimation(int index, Action<> complete);
    /// Takes the book away at once.
    void DoRemove();
    /// After a member's departure: the book goes if it was the own user's.
    void ResetBook(const std::string& spaceId);
    /// The hive camera's orthographic size / 12, but no more than lets the open book take 92 % of
    /// the view's width.
    float BookScaleByCameraSize() const;

private:
    void OnRemove() override;

    Task<> Open();
    Task<> InitModels(int run);
    Task<> Entrance(int run);
    Task<> Close(int run);
    Task<> LoadData(int lastId, bool first);
    /// The routine of that run may go on: the book was not removed since it began.
    bool Running(int run) const { return run == run_ && !IsCanceled(); }
    void OnAnimationComplete(const ::Asset::Animation& animation, const Ref<engine::Node>& obj);
    void OnContentDataDirty(const Ref<CSODirtyComponent<>>& component);
    Task<> FadeMask(float alpha, int run);
    void FailOpening();

    StepType currStepType_ = StepType::None;
    Ref<engine::Camera> camera_;
    Vector3 spawnPoint_{0};
    Ref<CObject> book_;
    Ref<engine::Node> bookObj_;
    const ::Asset::Prop* bookConf_ = nullptr;
    Ref<IAnimationPlayer> propAnimationPlayer_;
    std::map<const ::Asset::Animation*, Action<>> animationCompletes_;
    Ref<engine::Node> maskCanvas_;
    Ref<engine::CanvasGroup> maskCanvasGroup_;
    Ref<engine::AssetHandle> maskHandle_;
    Ref<HiveActivityBookPreloader> preloader_;
    /// Counts the openings; a routine or reply of an earlier one sees a different number.
    int run_ = 0;
    CancellationSource routines_;
    /// The opening whose page request is out, or -1.
    int pageRequestRun_ = -1;
    /// The last animation played has completed.
    bool clipCompleted_ = false;
    bool subscribed_ = false;
};

}  // namespace diorama
