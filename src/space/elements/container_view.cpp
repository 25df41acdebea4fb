/*
 * Binds a container entity's content list to its model, to the sub-view that shows the contents
 * and to the animations in its prop row. Control starts in ContainerView::OnStart, which fetches
 * the parts, subscribes to their changes and runs SetData; later changes come back through those
 * subscriptions. The model may turn up after the view, so SetData does the one-time set-up on the
 * first pass that finds one. ContainerAnimationPlayerView turns animation ids into catalogue
 * entries and hands them to PropAnimationPlayerView, which holds the player and the completion
 * callbacks.
 */
#include "space/elements/container_view.h"

#include "avatar/animation/animation_mgr.h"
#include "catalog/pavra_schema.pb.h"
#include "engine/render/mesh_renderer.h"
#include "look/text_inputs.h"
#include "services/assets/asset_loading.h"
#include "space/document/element_components.h"
#include "space/document/scene_object_component.h"
#include "space/elements/container_components.h"
#include "space/elements/cso_faster.h"
#include "space/elements/cso_furniture_helper.h"
#include "space/elements/prop_conf_component.h"

namespace diorama {

// PropAnimationPlayerView

void PropAnimationPlayerView::Init(const std::string& strUid, const Ref<engine::Node>& pObj) {
    playerRoot_ = pObj;
    isInited_ = true;
    // The player is keyed by a hash of the uid and the node's instance id together, so the same
    // uid on another node asks for another key.
    propAnimPlayer_ = OrmAnimationMgr::Instance()->CreatePropAnimationWrap(
        OrmAnimationMgr::CalHashId(strUid, pObj->InstanceId()));
    propAnimPlayer_->OnComplete() += {this, &PropAnimationPlayerView::OnComplete};
}

// Every play, stop, pause and resume goes through here, so a call before Init, or after OnRemove
// has given the player up, throws instead of dereferencing null.
IAnimationPlayer& PropAnimationPlayerView::Player() const {
    if (!propAnimPlayer_) throw Error("{} plays before Init", cso->Name());
    return *propAnimPlayer_;
}

void PropAnimationPlayerView::OnComplete(const Animation& animation,
                                         const Ref<engine::Node>& /*instance*/) {
    // An entry stays in the map after it has run. A play without a completion stores an empty
    // action over the old one, which is why both the pointer and the action are tested.
    const Action<>* action = finishActions_.Find(animation.animation_id());
    if (action && *action) (*action)();
}

void PropAnimationPlayerView::PlayAnimation(const Animation& animation, Action<> complete) {
    Player().Add(animation, playerRoot_, nullptr);
    finishActions_.insert_or_assign(animation.animation_id(), std::move(complete));
}

void PropAnimationPlayerView::StopAnimation(const Animation& animation) {
    Player().Remove(animation);
}

void PropAnimationPlayerView::StopAllAnimation() {
    Player().StopAll();
    // What is still in the paused state after StopAll is taken out entry by entry.
    for (const Animation* paused : Player().GetInStateAnimations(engine::PlayState::Paused)) {
        Player().Remove(*paused);
    }
}

void PropAnimationPlayerView::PauseAllAnimation() {
    Player().PauseAll();
}

void PropAnimationPlayerView::ResumeAllAnimation() {
    Player().ResumeAll();
}

void PropAnimationPlayerView::OnRemove() {
    // A view whose model never came has no player, and StopAllAnimation would throw.
    if (!propAnimPlayer_) return;
    // Handlers go first, so that nothing the stop may raise reaches finishActions_ while the view
    // is being taken down. The stop in turn must come before the exchange below, since Player()
    // throws once the reference is empty.
    propAnimPlayer_->OnComplete().Clear();
    StopAllAnimation();
    // Only the view holds its player, and the animation manager keeps the unit until the player
    // is disposed of: without this, every room that was left would leave its walls' units behind.
    std::exchange(propAnimPlayer_, nullptr)->Dispose();
    // ContainerView::OnActive tests this flag, so a late activation skips the player rather than
    // throwing.
    isInited_ = false;
}

// ContainerAnimationPlayerView

const ::Asset::Prop* ContainerAnimationPlayerView::GetConf() const {
    // Any entity can be bound to the furniture accessor, as it only fetches parts; a container
    // without a PropConf part gives null here.
    const auto conf = FastFurniture(cso).PropConf();
    return conf ? conf->Conf() : nullptr;
}

const ::Asset::Animation* ContainerAnimationPlayerView::Find(const std::string& animationId) const {
    const auto* row = GetConf();
    if (!row) return nullptr;
    for (const auto& animation : row->common_animation().animations()) {
        if (animation.animation_id() == animationId) return &animation;
    }
    return nullptr;
}

// When the id isn't in the prop row, `complete` is dropped without being run and the result is
// false.
bool ContainerAnimationPlayerView::PlayById(const std::string& animationId, Action<> complete) {
    const auto* animation = Find(animationId);
    if (animation) PlayAnimation(*animation, std::move(complete));
    return animation != nullptr;
}

void ContainerAnimationPlayerView::ContainerPlayDefaultAnimation() {
    const auto* row = GetConf();
    if (!row) return;
    // Protobuf getters return an empty default message for an unset field, so the chain needs no
    // null checks and an absent setting is just an empty list. Only the first entry is played.
    const auto& list = row->prop_container_info().default_anim().default_anim();
    if (!list.empty()) PlayById(list[0].animation_id(), {});
}

void ContainerAnimationPlayerView::ContainerPlayNewMessageAnimation(Action<> finishCallBack,
                                                                    bool loop) {
    const auto* row = GetConf();
    if (row) {
        const auto& prompt = row->prop_container_info().propmt_anim();
        const auto& list = loop ? prompt.default_anim() : prompt.new_content_anim();
        if (!list.empty()) {
            PlayById(list[0].animation_id(), std::move(finishCallBack));
            return;
        }
    }
    // Reached when there is no row or the list is empty, so a caller that waits for the prompt to
    // end still goes on.
    if (finishCallBack) finishCallBack();
}

void ContainerAnimationPlayerView::ContainerPlayFirstContentAnimation(
    const std::string& animationId, int unitIndex, UnitCallback finishCallBack) {
    ContainerPlaySwitchContentAnimation(animationId, unitIndex, std::move(finishCallBack));
}

bool ContainerAnimationPlayerView::ContainerPlaySwitchContentAnimation(
    const std::string& animationId, int unitIndex, UnitCallback finishCallBack) {
    // The player's completion carries no arguments, so the lambda keeps the unit index and hands
    // it back.
    return PlayById(animationId, [finishCallBack, unitIndex] {
        if (finishCallBack) finishCallBack(unitIndex);
    });
}

void ContainerAnimationPlayerView::ContainerStopDefaultAnimation() {
    const auto* row = GetConf();
    if (!row) return;
    const auto& list = row->prop_container_info().propmt_anim().default_anim();
    if (!list.empty()) ContainerStopAnimation(list[0].animation_id());
}

void ContainerAnimationPlayerView::ContainerStopAnimation(const std::string& animationId) {
    if (const auto* animation = Find(animationId)) StopAnimation(*animation);
}

// ContainerView

const Ref<engine::Node>& ContainerView::root() const {
    // Valid from OnStart on, which fills model_. The node itself can still be null while the
    // entity has no model.
    return model_->SceneObj();
}

int ContainerView::ContentCount() const {
    return contents_ ? contents_->GetContainerInfoCount() : 0;
}

void ContainerView::OnStart() {
    contents_ = cso->GetComp<FeedContentInfoComponent>();
    model_ = cso->GetOrAddComp<SceneObjectComponent>();
    animationPlayer_ = cso->GetView<ContainerAnimationPlayerView>();

    subscriptions_.push_back(
        contents_->OnDirty.Connect({this, [this](const auto&) { SetData(); }}));
    subscriptions_.push_back(contents_->ValueNotify.Connect(
        {this, [this](ValueDirtyType type, const ContentList& items) {
             if (type == ValueDirtyType::Remove && subview_) subview_->OnDataDeleted();
             // Only the number of added items is passed on; AddData compares it with the full
             // count.
             if (type == ValueDirtyType::Add) AddData(static_cast<int>(items.size()));
         }}));
    subscriptions_.push_back(model_->OnDirty.Connect({this, [this](const auto&) { SetData(); }}));
    if (const auto visible = cso->GetComp<ZoneOnVisibleMsgComponent>()) {
        subscriptions_.push_back(visible->OnDirty.Connect({this, [this, visible](const auto&) {
                                                               if (subview_)
                                                                   subview_->ZoneOnVisible(visible);
                                                           }}));
    }
    // The subscriptions report later changes only, so what is already there is picked up by this
    // call. It comes last because SetData uses contents_, model_ and animationPlayer_.
    SetData();
}

void ContainerView::OnRemove() {
    subscriptions_.clear();
}

void ContainerView::OnActive(bool active) {
    // Activation can come before the model does, and the player throws until Init has run.
    if (!animationPlayer_ || !animationPlayer_->IsInited()) return;
    if (active) {
        animationPlayer_->ResumeAllAnimation();
    } else {
        animationPlayer_->PauseAllAnimation();
    }
}

void ContainerView::OnUpdate() {
    const auto& model = root();
    if (model && model->ActiveInHierarchy() && subview_) subview_->OnUpdate();
}

void ContainerView::SetData() {
    const auto& model = root();
    const std::string& uid = FastFurniture(cso).ObjectId()->ObjId();
    // Runs once per view. The flag is set even with no sub-view, so a sub-view must be set before
    // this pass to get its Init from here.
    if (model && !isInit_) {
        if (subview_) subview_->Init(model);
        if (animationPlayer_) animationPlayer_->Init(uid, model);
        CSOFurnitureHelper::SetSignAndLayer(model, uid);
        isInit_ = true;
    }
    // The set-up above doesn't wait for contents, while the part below needs the model and a list.
    // Either one may arrive last, since both have SetData as their dirty handler.
    if (!Added() || !model || !contents_->HasList()) return;
    if (animationPlayer_) animationPlayer_->StopAllAnimation();
    containerInfos_ = contents_->Value();
    if (subview_) subview_->SetData(containerInfos_);
}

void ContainerView::AddData(int changedCount) {
    // If the added items are all there is, the list was empty before and the sub-view needs a full
    // SetData. Adding 3 items to none gives a count of 3 and a full pass; adding 2 to 3 gives 5,
    // so the sub-view only hears OnDataAdded(2).
    if (changedCount == ContentCount()) return SetData();
    if (subview_) subview_->OnDataAdded(changedCount);
}

bool ContainerView::PlaySwitchContentAnimation(const std::string& animationId, int unitIndex) {
    if (unitIndex >= ContentCount() || !animationPlayer_) return false;
    return animationPlayer_->ContainerPlaySwitchContentAnimation(
        animationId, unitIndex, {this, &ContainerView::OnSwitchContentAniFinish});
}

void ContainerView::OnSwitchContentAniFinish(int unitIndex) {
    if (subview_) subview_->OnSwitchContentAniFinish(unitIndex);
}

void ContainerView::PlayDefaultAnimation(bool isForcePlay) {
    // The idle animations belong to an empty container, so any content suppresses them unless
    // forced. PlayFirstContentAnimation has the opposite condition.
    if ((ContentCount() != 0 && !isForcePlay) || !animationPlayer_) return;
    animationPlayer_->ContainerPlayDefaultAnimation();
    animationPlayer_->ContainerPlayNewMessageAnimation({}, true);
}

void ContainerView::PlayFirstContentAnimation(const std::string& animationId, int unitIndex,
                                              bool isForcePlay) {
    if ((ContentCount() == 0 && !isForcePlay) || !animationPlayer_) return;
    animationPlayer_->ContainerPlayNewMessageAnimation({}, false);
    animationPlayer_->ContainerPlayFirstContentAnimation(
        animationId, unitIndex, {this, &ContainerView::OnFirstContentAniFinish});
}

void ContainerView::StopDefaultAnimation() {
    if (animationPlayer_) animationPlayer_->ContainerStopDefaultAnimation();
}

void ContainerView::StopFristAnimation(const std::string& animationId) {
    if (animationPlayer_) animationPlayer_->ContainerStopAnimation(animationId);
}

// Strings and references are taken by value because the coroutine still uses them after it
// suspends, when the caller's own may be gone.
Task<> ContainerView::SetImage(std::string imageUrl, Ref<engine::MeshRenderer> meshRenderer,
                               std::string mapName, Action<> callback,
                               Ref<engine::Material> usedMaterial, int imageSizeType) {
    if (!usedMaterial && meshRenderer) usedMaterial = meshRenderer->GetMaterial();
    if (!usedMaterial) co_return;
    // Emptied before the load starts, so the slot doesn't show the former picture meanwhile; it
    // stays empty if the load fails.
    usedMaterial->SetTexture(mapName, nullptr);

    const auto handle = LoadWebAssetImageNativeAsync(std::move(imageUrl),
                                                     static_cast<ImageSizeType>(imageSizeType));
    if (!handle) co_return;
    co_await handle->GetTask();
    // The view or its entity may have gone during the wait. The handle is then released here,
    // since nothing will take its texture.
    if (!Added() || cso->Destroying()) {
        handle->Release();
        co_return;
    }
    if (!handle->AssetObject()) co_return;  // The load failed.
    if (const auto texture = handle->GetTexture(Transform()))
        usedMaterial->SetTexture(mapName, texture);
    if (callback) callback();
}

void ContainerView::SetShaderText(const Ref<engine::Node>& tmp, const std::string& content,
                                  bool isVertical) {
    if (!tmp) return;
    // The scroll control wins over a plain text component when the node has both.
    if (const auto scroll = tmp->GetComponent<TMPScrollScreenCtrl>()) {
        if (isVertical) return scroll->TMPVerticalScrollInput(content);
        return scroll->TMPScrollInput(content);
    }
    if (const auto text = tmp->GetComponent<engine::Text3D>()) text->SetText(content);
}

}  // namespace diorama
