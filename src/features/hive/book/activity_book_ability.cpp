/*
 * Runs the activity book over a zone from the tap that opens it to its removal: loading, entrance,
 * page turns, taps on pictures and closing. currStepType_ says which stage is on, and taps and
 * escape act only in Showed. Each opening takes a new number in run_, which the coroutines carry
 * along and check after their waits, so that one left from an earlier opening stops. DoRemove is
 * the common end of closing, failure and reset, and undoes what the opening changed in the
 * gestures, tips and UI. Activities arrive page by page through LoadData and reach the book by the
 * content component's dirty event.
 */
#include "features/hive/book/activity_book_ability.h"

#include <algorithm>

#include "avatar/animation/animation_mgr.h"
#include "avatar/animation/animation_player.h"
#include "base/log.h"
#include "base/numbers.h"
#include "catalog/pavra_schema.pb.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/scene/waits.h"
#include "engine/tween/node_tweens.h"
#include "engine/tween/tween.h"
#include "entity/cso.h"
#include "entity/entity.h"
#include "entity/ui/cso_ui.h"
#include "features/hive/book/activity_book.h"
#include "features/hive/book/activity_content.h"
#include "features/hive/book/book_preloader.h"
#include "features/hive/components.h"
#include "features/hive/states/zone_faster.h"
#include "features/hive/touch/gesture_ability.h"
#include "look/book_snapshot_bg.h"
#include "services/assets/asset_loading.h"
#include "services/data/data_center.h"
#include "services/root/host_abilities.h"
#include "services/root/my_app.h"
#include "services/users/content_info.h"
#include "space/document/element_components.h"
#include "space/document/scene_object_component.h"
#include "space/elements/prop_conf_component.h"
#include "space/gestures/layer_helper.h"
#include "space/tips/ui_tips.h"
#include "widgets/controls/buttons.h"
#include "widgets/panels/ui_type_const.h"

namespace diorama {

namespace {

using engine::Node;
using engine::Tween;

// The three scales are stages of the entrance: popping up at the button, flying to the centre, and
// growing while the cover opens. Each is multiplied by BookScaleByCameraSize.
constexpr Vector3 kStep1Scale{0.1125f, 0.0675f, 0.1125f};
constexpr Vector3 kStep2Scale{0.5625f, 0.39375f, 0.5625f};
constexpr Vector3 kStep3Scale{0.9f, 0.9f, 0.9f};
constexpr Vector3 kOpenAngles{-30, 45, 0};
constexpr float kCentreRise = 1.4f;
constexpr float kCameraSizeUnit = 12;
/// Metres across the open book's covers, turned to the camera, at the step-3 scale with a scale
/// factor of 1 (0.9 of their 12.4); and the most of the view's width that they may take, so that
/// on a phone narrower than about 19:9 the book stays inside the screen.
constexpr float kOpenBookWidth = 11.2f;
constexpr float kOpenBookWidthShare = 0.92f;
constexpr float kFadeSeconds = 0.2f;
constexpr float kPopSeconds = 0.2f;
constexpr float kFlySeconds = 0.5f;
constexpr char kBookPrefix[] = "book_ye_";
constexpr char kMaskButton[] = "ExtendButton";

Ref<UITips2d> TipsOf(const Ref<CObject>& zone) {
    const auto context = zone ? zone->GetContext<UITips2dContext>() : nullptr;
    return context ? context->Tips2d() : nullptr;
}

Ref<HiveZoneGestureAbility> GesturesOf(const Ref<CObject>& zone) {
    return zone ? zone->GetAbility<HiveZoneGestureAbility>() : nullptr;
}

bool Playing(const Ref<Tween>& tween) {
    // A null tween counts as finished, so a wait on it cannot hang.
    return tween && tween->IsActive();
}

}  // namespace

float HiveZoneActivityBookAbility::BookScaleByCameraSize() const {
    if (!camera_) return 1;
    const float size = camera_->orthographicSize;
    const float viewWidth = 2 * size * camera_->Aspect();
    // The first term follows the view's height, the second caps the book by its width. At size 12
    // and aspect 0.45 the view is 10.8 wide, which gives about 0.89 against 1, so the cap wins; at
    // aspect 0.6 it is 14.4 wide, which gives about 1.18, and 1 is used.
    return std::min(size / kCameraSizeUnit, kOpenBookWidthShare * viewWidth / kOpenBookWidth);
}

void HiveZoneActivityBookAbility::OnShow() {
    preloader_ = New<HiveActivityBookPreloader>(cso->Transform());
}

// Opening

void HiveZoneActivityBookAbility::ShowActivityBookMark(Ref<engine::Camera> camera,
                                                       Vector3 bookBtnScreenPos) {
    // An opening, open or closing book ignores further taps on its button.
    if (currStepType_ != StepType::None || !camera) return;
    // Advanced before LoadData, which remembers the number in order to tell its reply from one to
    // an earlier opening.
    ++run_;
    const auto content = FastHiveZone(cso).HiveZoneActivityContentData();
    // Emptied before the request, so that the book does not start on activities of the last
    // opening.
    content->ResetValue();
    LoadData(0, true);
    camera_ = camera;
    spawnPoint_ = camera->ScreenToWorldPoint({bookBtnScreenPos.x, bookBtnScreenPos.y, kSpawnDepth});
    // The player is made once and kept over later openings, so its completion handler is added
    // only once; OnRemove takes it off.
    if (!propAnimationPlayer_) {
        propAnimationPlayer_ = OrmAnimationMgr::Instance()->CreatePropAnimationWrap(
            std::to_string(camera->InstanceId()));
        propAnimationPlayer_->OnComplete() +=
            {this, &HiveZoneActivityBookAbility::OnAnimationComplete};
    }
    Open();
}

Task<> HiveZoneActivityBookAbility::Open() {
    const int run = run_;
    co_await InitModels(run);
    // InitModels may have failed and removed everything, in which case the entrance must not
    // start.
    if (!Running(run)) co_return;
    co_await Entrance(run);
}

Task<> HiveZoneActivityBookAbility::InitModels(int run) {
    currStepType_ = StepType::Init;
    if (const auto gestures = GesturesOf(cso)) {
        // The zone's camera input stays off while the book is up; DoRemove reverses both settings.
        gestures->OnSetInputCameraEnable(false);
        gestures->SetDragBrush(true);
    }
    book_ =
        CSO::CreateWithParent<HiveActivityBookBuilder>(cso, kBookName, {std::string(BookAssetId)});
    maskHandle_ = LoadAssetAsyncEx<Node>(UITypeConst::GetPrefabPath(kMaskCanvas));
    // The wait works on its own references, because DoRemove clears the members while it may still
    // be pending.
    const Ref<CObject> book = book_;
    const Ref<engine::AssetHandle> mask = maskHandle_;
    const auto view = book->GetView<HiveActivityBookLoadView>();
    co_await AttachTaskToComp(engine::WaitUntil(
        [book, mask, view] {
            // A failed model load ends the wait too, and a null mask handle counts as done; the
            // check after the wait sorts out the failures.
            const bool built =
                book->GetComp<CreateCompleteComponent>()->Value() || (view && view->LoadFailed);
            return built && (!mask || mask->IsDone());
        },
        routines_.Token(), engine::Phase::LateUpdate));
    if (!Running(run)) co_return;
    bookObj_ = book->GetComp<SceneObjectComponent>()->SceneObj();
    if (!bookObj_ || !mask || !mask->Succeeded()) {
        FailOpening();
        co_return;
    }
    bookConf_ = book->GetComp<PropConfComponent>()->Conf();
    // ShowContent takes the preloader from this ability, so it has to exist by then, with its
    // holder and snapshot background set, since ShowContent already fills the first page.
    if (!preloader_) OnShow();
    preloader_->SetHolderObj(bookObj_);
    preloader_->SetBookSnapshotBg(
        bookObj_->GetComponentInChildren<BookSnapshotBg>(engine::Inactive::Include));
    const auto content = cso->GetComp<HiveZoneActivityContentDataComponent>();
    book->GetAbility<HiveActivityBookAbility>()->ShowContent(this, bookObj_, content);
    bookObj_->SetActive(false);

    maskCanvas_ = mask->InstantiateSync();
    if (!maskCanvas_) {
        FailOpening();
        co_return;
    }
    if (const auto button = maskCanvas_->FindDeep(kMaskButton)) {
        // Marks the full-screen button, so that code which looks at tags can tell the mask from
        // other controls.
        button->SetTag(std::string(kMaskTag));
        if (const auto click = button->GetComponent<ExtendButton>()) {
            click->onClick += {this, &HiveZoneActivityBookAbility::OnClick};
        }
    }
    if (const auto canvas = maskCanvas_->GetComponentInChildren<engine::Canvas>()) {
        canvas->SetWorldCamera(camera_);
        canvas->planeDistance = kMaskPlaneDistance;
    }
    maskCanvasGroup_ = maskCanvas_->GetComponentInChildren<engine::CanvasGroup>();
    // Starts clear, so that the entrance's fade to 1 runs the whole way.
    if (maskCanvasGroup_) maskCanvasGroup_->alpha = 0;
    if (!subscribed_) {
        // There is no wait between ShowContent and this line. A first page that arrived earlier
        // was read by ShowContent itself; a later one comes through this event.
        content->OnDirty += {this, &HiveZoneActivityBookAbility::OnContentDataDirty};
        subscribed_ = true;
    }
}

void HiveZoneActivityBookAbility::FailOpening() {
    Log::Warning("The activity book could not be loaded");
    // DoRemove copes with a half-built opening, because it checks each part before releasing it.
    DoRemove();
}

Task<> HiveZoneActivityBookAbility::FadeMask(float alpha, int run) {
    const Ref<engine::CanvasGroup> group = maskCanvasGroup_;
    // A mask without a canvas group is simply not faded, and the caller goes on at once.
    if (!group) co_return;
    const auto fade = Tween::To(
        group, [group] { return group->alpha; }, [group](float value) { group->alpha = value; },
        alpha, kFadeSeconds);
    fade->OnUpdate({this, [group] {
                        // The UI fades against the mask: at mask alpha 0.25 the UI stands at 0.75.
                        if (const auto ui = MyApp::UI()) ui->SetCanvasAlpha(1 - group->alpha);
                    }});
    co_await UntilCanceled(fade->Finished(), routines_.Token());
    // Settles the UI on the counterpart of the mask's last alpha. Skipped when the opening has
    // ended, because the UI then no longer belongs to this fade.
    if (Running(run) && MyApp::UI()) MyApp::UI()->SetCanvasAlpha(1 - group->alpha);
}

Task<> HiveZoneActivityBookAbility::Entrance(int run) {
    currStepType_ = StepType::Enter;
    if (const auto tips = TipsOf(cso)) tips->SetUICanvasDistance(kTipsPlaneDistance);
    if (const auto ui = MyApp::UI()) {
        ui->SetVisible(false);
        ui->SetCanvasAlpha(1);
    }
    co_await FadeMask(1, run);
    if (!Running(run)) co_return;

    // Taken once, so that all stages of the entrance keep the same proportions.
    const float k = BookScaleByCameraSize();
    const Ref<Node> book = bookObj_;
    book->SetActive(true);
    book->SetPosition(spawnPoint_);
    // Scaled to zero in the same step as it is activated, so the first thing seen is the pop at
    // the button.
    book->SetLocalScale(Vector3(0));
    co_await UntilCanceled(engine::TweenScale(book, kStep1Scale * k, kPopSeconds)->Finished(),
                           routines_.Token());
    if (!Running(run)) co_return;

    const auto& screen = engine::Platform::Get().screen;
    const Vector3 centre =
        camera_->ScreenToWorldPoint({screen.width * 0.5f, screen.height * 0.5f, spawnPoint_.z}) +
        Vector3(0, kCentreRise, 0);
    const auto move = engine::TweenMove(book, centre, kFlySeconds);
    const auto scale = engine::TweenScale(book, kStep2Scale * k, kFlySeconds);
    const auto turn = engine::TweenLocalRotate(book, kOpenAngles, kFlySeconds);
    // The three tweens run side by side for the same time, and the next stage waits until none is
    // active. A cancelled opening leaves through the token instead.
    co_await UntilCanceled(engine::WaitUntil([move, scale, turn] {
                               return !Playing(move) && !Playing(scale) && !Playing(turn);
                           }),
                           routines_.Token());
    if (!Running(run)) co_return;

    const auto grow = engine::TweenScale(book, kStep3Scale * k, kFlySeconds);
    // Cleared before the clip starts, so that the completion of this clip is the one that counts.
    clipCompleted_ = false;
    PlayAnimation(kOpen, {this, [this] { clipCompleted_ = true; }});
    // The growth and the opening clip have lengths of their own; the book is usable only when both
    // are over.
    co_await UntilCanceled(
        engine::WaitUntil([this, grow] { return !Playing(grow) && clipCompleted_; },
                          routines_.Token()),
        routines_.Token());
    if (!Running(run)) co_return;
    currStepType_ = StepType::Showed;
}

// Closing

void HiveZoneActivityBookAbility::OnEscapeGoOut() {
    // Escape during the entrance, a turn or the closing does nothing, so no second closing starts.
    if (currStepType_ == StepType::Showed) GoOut();
}

void HiveZoneActivityBookAbility::GoOut() {
    if (!bookObj_) return;
    Close(run_);
}

// The entrance in reverse: the clip closes the cover while the book shrinks, it flies back to the
// button, pops away, and the mask fades. The number passed in is that of the opening being closed.
Task<> HiveZoneActivityBookAbility::Close(int run) {
    const float k = BookScaleByCameraSize();
    const Ref<Node> book = bookObj_;
    const auto shrink = engine::TweenScale(book, kStep2Scale * k, kFlySeconds);
    clipCompleted_ = false;
    PlayAnimation(kClose, {this, [this] { clipCompleted_ = true; }});
    // Taps and escape are refused from here on, since both ask for Showed.
    currStepType_ = StepType::GoOut;
    co_await UntilCanceled(
        engine::WaitUntil([this, shrink] { return clipCompleted_ && !Playing(shrink); },
                          routines_.Token(), engine::Phase::Update),
        routines_.Token());
    if (!Running(run)) co_return;

    // The target is the point worked out at opening, so the book returns to where it came from.
    const auto move = engine::TweenMove(book, spawnPoint_, kFlySeconds);
    const auto turn = engine::TweenLocalRotate(book, Vector3(0), kFlySeconds);
    const auto scale = engine::TweenScale(book, kStep1Scale * k, kFlySeconds);
    co_await UntilCanceled(
        engine::WaitUntil(
            [move, turn, scale] { return !Playing(move) && !Playing(turn) && !Playing(scale); },
            routines_.Token(), engine::Phase::Update),
        routines_.Token());
    if (!Running(run)) co_return;

    co_await UntilCanceled(engine::TweenScale(book, Vector3(0), kPopSeconds)->Finished(),
                           routines_.Token());
    if (!Running(run)) co_return;
    co_await FadeMask(0, run);
    if (!Running(run)) co_return;
    // Comes last because it destroys the book and the mask that the steps above still animate.
    DoRemove();
}

// Turning

void HiveZoneActivityBookAbility::FlipBook(bool isRight) {
    if (!book_ || book_->Destroyed()) return;
    const auto pages = book_->GetAbility<HiveActivityBookAbility>();
    if (!pages) return;
    // Index 0 is the newest activity, so a turn to the right adds 1 and goes to an older one.
    const int delta = isRight ? 1 : -1;
    if (pages->CanFlip(delta)) {
        // Asked before FlipStart, so it goes by the index before the turn. With 5 loaded, the turn
        // from 1 to 2 asks for nothing and the one from 2 to 3 loads more.
        CheckLoadData();
        pages->FlipStart(delta);
        // Blocks picture taps and closing until the clip has ended.
        currStepType_ = StepType::Fliping;
        // The callback is kept in this ability's map and must not keep the book's pages alive, nor
        // reach them once they are gone.
        const Weak<HiveActivityBookAbility> weakPages = pages;
        PlayAnimation(isRight ? kTurnOlder : kTurnNewer,
                      {this, [this, weakPages, delta] {
                           currStepType_ = StepType::Showed;
                           if (const auto turned = weakPages.Lock()) turned->FlipEnd(delta);
                       }});
    } else if (pages->IsOverPage(delta)) {
        // Reached at the true ends of the list only. At the end of the loaded part with more to
        // come, the turn is dropped without a word.
        if (const auto toast = MyApp::ToastAbility()) {
            toast->ShowNAToast(isRight ? kEarliestToast : kLatestToast);
        }
    }
}

void HiveZoneActivityBookAbility::CheckLoadData() {
    const auto pages = book_ ? book_->GetAbility<HiveActivityBookAbility>() : nullptr;
    if (!pages || !pages->NeedLoadData()) return;
    // LastId marks where the next page of activities goes on; the first load passes 0 instead.
    LoadData(FastHiveZone(cso).HiveZoneActivityContentData()->LastId, false);
}

Task<> HiveZoneActivityBookAbility::LoadData(int lastId, bool first) {
    // One request at a time: a turn made while one is out would ask for the same page again.
    if (!first && pageRequestRun_ == run_) co_return;
    const int run = run_;
    // Holds the number of the opening whose request is out, or -1. The first load skips the check
    // above, because ShowActivityBookMark has just begun a new run.
    pageRequestRun_ = run;
    const auto params = FastHiveZone(cso).HiveModuleData()->Value();
    // Keeps the zone object alive over the wait, so that its destroyed flag can still be read
    // afterwards.
    const Ref<CObject> zone = cso;
    const auto page =
        co_await LoadHiveActivityContent(params ? params->groupId : std::string(), lastId);
    // A late reply to an earlier opening must not clear the mark of the current request.
    if (pageRequestRun_ == run) pageRequestRun_ = -1;
    // A reply to an earlier opening belongs to a list that has been reset since.
    if (zone->Destroyed() || run != run_ || !page) co_return;
    const auto content = zone->GetComp<HiveZoneActivityContentDataComponent>();
    // The first page replaces the list; later ones are added to it.
    if (first) {
        content->SetValue(*page);
    } else {
        content->ActivityAdded(*page);
    }
}

void HiveZoneActivityBookAbility::OnContentDataDirty(const Ref<CSODirtyComponent<>>&) {
    if (!book_ || book_->Destroyed()) return;
    if (const auto pages = book_->GetAbility<HiveActivityBookAbility>())
        pages->OnContentDataDirty();
}

// Animations

void HiveZoneActivityBookAbility::PlayAnimation(int index, Action<> complete) {
    if (!propAnimationPlayer_ || !bookConf_ || !bookObj_) return;
    const auto& animations = bookConf_->common_animation().animations();
    // The row's animations are all taken off before the chosen one is added, so that an earlier
    // clip doesn't pull at the same node.
    for (const auto& animation : animations) {
        propAnimationPlayer_->Stop(animation, true);
        propAnimationPlayer_->Remove(animation);
    }
    // An index that the row lacks ends here: the old clips are stopped, nothing plays, and the
    // callback is not kept.
    if (index < 0 || index >= animations.size()) return;
    const auto& chosen = animations.Get(index);
    // The key is the address of the animation in the catalogue row, which OnAnimationComplete
    // looks up again. Playing the same clip once more replaces its callback, so that each turn
    // ends with its own delta.
    animationCompletes_.insert_or_assign(&chosen, std::move(complete));
    propAnimationPlayer_->Add(chosen, bookObj_, nullptr);
}

void HiveZoneActivityBookAbility::OnAnimationComplete(const ::Asset::Animation& animation,
                                                      const Ref<Node>&) {
    const auto found = animationCompletes_.find(&animation);
    if (found == animationCompletes_.end()) return;
    // Copied out first, because the callback may change the map and with it the stored entry.
    const Action<> action = found->second;
    if (action) action();
}

// Taps

void HiveZoneActivityBookAbility::OnClick() {
    const auto gestures = GesturesOf(cso);
    // A tap that belongs to a held brush is left alone, as is one during any stage other than
    // Showed.
    if ((gestures && gestures->GetCurrentBrush()) || currStepType_ != StepType::Showed) return;
    if (!camera_) return;
    const Ray ray = camera_->ScreenPointToRay(engine::Input::PointerPosition());
    const auto layer = LayerHelper::SpaceUI3DLayerMask();
    // Nothing of the book lies under the pointer, so a tap beside it closes it.
    if (!engine::Physics::Raycast(ray, layer, kTapRayLength)) {
        GoOut();
        return;
    }
    const auto pages = book_ ? book_->GetAbility<HiveActivityBookAbility>() : nullptr;
    if (!pages) return;
    // All hits are needed, since other parts of the book may lie in front of a picture slot; names
    // without the prefix are passed over.
    for (const auto& hit : engine::Physics::RaycastAll(ray, layer, kTapRayLength)) {
        const std::string& name = hit.node->Name();
        if (name.find(kBookPrefix) == std::string::npos) continue;
        const auto cut = name.rfind('_');
        // For example "book_ye_3" gives 3 and asks for record 2, the same shift from slot to
        // record as when the pages are filled.
        const int number = ParseNumber<int>(std::string_view(name).substr(cut + 1)).value_or(0);
        const auto record = pages->GetCurrHiveActivityModelRecord(number - 1);
        if (!record) return;
        // The same test that chooses between a picture and the deleted texture on the page, so a
        // slot shown as gone answers with a toast.
        if (IsShowRecord(*record) && !record->images.empty()) {
            OpenImageDetail(*record);
        } else if (const auto toast = MyApp::ToastAbility()) {
            toast->ShowNAToast(kGoneToast);
        }
        return;
    }
}

void HiveZoneActivityBookAbility::OpenImageDetail(const new_content_info& record) const {
    const auto pages = book_ ? book_->GetAbility<HiveActivityBookAbility>() : nullptr;
    const auto activity = pages ? pages->GetCurrHiveActivityModel() : nullptr;
    if (!activity) return;
    std::vector<ImagePreviewModel> images;
    int selectIndex = 0;
    for (const auto& shown : activity->Records()) {
        // Records that cannot be shown are left out, so positions here differ from those on the
        // page. With the second of three gone, a tap on the third opens image 1 of two.
        if (!shown || !IsShowRecord(*shown) || shown->images.empty()) continue;
        const auto& image = shown->images.front();
        // Read before the push, so the size is the place this image is about to take. Without a
        // match the preview starts at the first image.
        if (shown->content_id == record.content_id) selectIndex = static_cast<int>(images.size());
        ImagePreviewModel item;
        item.ImageUrl = image.image_url;
        // A size the server left at 0 becomes 1, so the preview is not handed a zero side.
        item.ImageWidth = image.image_width == 0 ? 1 : image.image_width;
        item.ImageHeight = image.image_height == 0 ? 1 : image.image_height;
        const auto user = shown->user_info.value_or(User_Info{});
        item.UserInfo = ImageUserInfo{user.userid, user.nickname, user.profile};
        images.push_back(std::move(item));
    }
    if (const auto preview = MyApp::GetAbility<ImagePreviewAbility>()) {
        preview->OpenImagePreviewPage(images, selectIndex);
    }
}

// Removal

void HiveZoneActivityBookAbility::DoRemove() {
    // Comes first, so that a coroutine woken by anything below finds its opening over.
    ++run_;
    routines_.Cancel();
    // A cancelled source stays cancelled, and the next opening needs a token that its waits can
    // use.
    routines_ = CancellationSource();
    if (propAnimationPlayer_ && bookConf_) {
        // Stopped while the book's node still exists and before the row is forgotten, as the row
        // lists what to stop.
        for (const auto& animation : bookConf_->common_animation().animations()) {
            propAnimationPlayer_->Stop(animation, false);
            propAnimationPlayer_->Remove(animation);
        }
    }
    animationCompletes_.clear();
    // Tweens end before their target does, so none goes on writing to a destroyed node.
    if (bookObj_) Tween::KillTarget(bookObj_);
    if (const auto book = std::exchange(book_, nullptr)) book->Destroy();
    bookObj_ = nullptr;
    bookConf_ = nullptr;
    if (const auto mask = std::exchange(maskCanvas_, nullptr)) mask->Destroy();
    if (maskCanvasGroup_) Tween::KillTarget(maskCanvasGroup_);
    maskCanvasGroup_ = nullptr;
    maskHandle_ = nullptr;
    if (const auto tips = TipsOf(cso)) tips->ResetUICanvasDistance();
    if (const auto ui = MyApp::UI()) ui->SetVisible(true);
    // Makes the book ready to be opened again.
    currStepType_ = StepType::None;
    if (const auto gestures = GesturesOf(cso)) {
        gestures->OnSetInputCameraEnable(true);
        gestures->SetDragBrush(false);
    }
    // Failed openings can end before the event was subscribed, hence the flag.
    if (subscribed_) {
        if (const auto content = cso->GetComp<HiveZoneActivityContentDataComponent>()) {
            content->OnDirty -= {this, &HiveZoneActivityBookAbility::OnContentDataDirty};
        }
        subscribed_ = false;
    }
}

void HiveZoneActivityBookAbility::ResetBook(const std::string& spaceId) {
    // Acts only for the user's own space. The empty test keeps an id that isn't set from matching
    // a user id that isn't set either.
    if (!spaceId.empty() && spaceId == DataCenter::Instance()->MyUserId &&
        currStepType_ != StepType::None) {
        DoRemove();
    }
}

void HiveZoneActivityBookAbility::OnRemove() {
    CSOAbilityComponent::OnRemove();
    // A zone that never opened its book leaves the panels and the input as they are.
    if (currStepType_ != StepType::None || book_) DoRemove();
    // Released after DoRemove, which still needs the player to stop the clips.
    if (const auto player = std::exchange(propAnimationPlayer_, nullptr)) {
        player->OnComplete() -= {this, &HiveZoneActivityBookAbility::OnAnimationComplete};
    }
}

}  // namespace diorama
