/*
 * Turns changes in the chat object's data into what the two avatars, their shared prop, the camera
 * and the background show. OnActive connects the handlers. The play handlers share one path: check
 * the chat state, take the avatars, let AvatarAniConditionToGo clear what the new event replaces,
 * then set the motion. An event is live or a replay; a replay covers the live pose, which
 * PlayLivePose or OnDirtyReplay brings back later. A together action also seats both avatars on
 * the prop in chatImDoubleFurnitureCObject_, which RemoveDouble takes down when a conflicting
 * action begins.
 */
#include "features/chat/scene/chat_view.h"

#include "avatar/animation/play_options.h"
#include "avatar/model/actor.h"
#include "entity/entity.h"
#include "features/chat/actions/pose_abilities.h"
#include "features/chat/avatars/avatar_ability.h"
#include "features/chat/avatars/avatar_components.h"
#include "features/chat/avatars/avatar_view.h"
#include "features/chat/background/background_builder.h"
#include "features/chat/background/background_view.h"
#include "features/chat/camera/camera_ability.h"
#include "features/chat/camera/camera_view.h"
#include "features/chat/components.h"
#include "features/chat/scene/double_furniture.h"
#include "features/chat/states/chat_states.h"
#include "services/data/data_center.h"
#include "space/document/kind_markers.h"
#include "space/document/space_models.h"
#include "space/elements/avatar_interact_component.h"
#include "space/interaction/avatar_components.h"
#include "space/interaction/avatar_helper.h"

namespace diorama {
namespace {

// Play options count the passes after the first; below 0 the animation loops.
constexpr int kPlayOnce = 0;
constexpr int kLoop = -1;

// Accepts a null object, so callers need to test only the component they get back.
template <class T>
Ref<T> CompOf(const Ref<CObject>& object) {
    return object ? object->GetComp<T>() : nullptr;
}

}  // namespace

// An inactive view holds no subscriptions. An activation rebuilds the whole list, so activating
// twice does not leave a handler connected twice.
void ChatIMViewComponent::OnActive(bool active) {
    subscriptions_.clear();
    if (!active) return;
    // A component that the chat object lacks is skipped, and its handler is then not called.
    const auto follow = [this](CSODirtyComponent<>* component,
                               void (ChatIMViewComponent::*handler)()) {
        if (!component) return;
        subscriptions_.push_back(component->OnDirty.Connect(
            {this, [this, handler](const auto&) { (this->*handler)(); }}));
    };
    // The handler gets the object whose component changed, not the component, and looks that up
    // again itself.
    const auto followAll = [this](const Ref<CSOCollection>& collection,
                                  void (ChatIMViewComponent::*handler)(const Ref<CObject>&)) {
        subscriptions_.push_back(
            collection->OnDirty.Connect({this, [this, handler](const auto& object, const auto&) {
                                             (this->*handler)(object);
                                         }}));
    };
    // The walk-in.
    follow(cso->GetComp<ChatIMEnterAnimatonDataComponent>().get(),
           &ChatIMViewComponent::OnEnterAniState);
    // The notice comes from one avatar, but its arguments are dropped: the handler has to look at
    // the whole collection to know whether the walk-in is over.
    subscriptions_.push_back(cso->GetCollection<ChatIMAvatarMoveXDataComponent>()->OnDirty.Connect(
        {this, [this](const auto&, const auto&) { OnEnterAniStateEnd(); }}));
    // The actions.
    followAll(cso->GetCollection<ChatIMAvatarEmotionDataComponent>(),
              &ChatIMViewComponent::PlayEmontion);
    followAll(cso->GetCollection<ChatIMAvatarPosDataComponent>(), &ChatIMViewComponent::PlayPose);
    followAll(cso->GetCollection<ChatIMAvatarPassiveDataComponent>(),
              &ChatIMViewComponent::PlayPassive);
    follow(cso->GetComp<ChatIMAniTogetherDataComponent>().get(),
           &ChatIMViewComponent::PlayTogether);
    subscriptions_.push_back(cso->GetCollection<ChatIMAvatarReplayDataComponent>()->OnDirty.Connect(
        {this,
         [this](const auto& object, const auto& component) { OnDirtyReplay(object, component); }}));
    // The centring.
    follow(cso->GetComp<ChatIMCameraCenterDataComponent>().get(),
           &ChatIMViewComponent::OnCameraCenterDirty);
}

void ChatIMViewComponent::OnDestroyView() {
    avatarMe_ = nullptr;
    avatarFriend_ = nullptr;
}

// The two avatars are cached separately, and one that is still missing is asked for again on the
// next call. Handlers call this before they use the members, since an avatar may be made after the
// view became active.
void ChatIMViewComponent::TakeAvatars() {
    const auto avatars = cso->GetAbility<ChatIMAvatarAbility>();
    if (!avatars) return;
    if (!avatarMe_) avatarMe_ = avatars->GetSelfAvatarCObject();
    if (!avatarFriend_) avatarFriend_ = avatars->GetFriendAvatarCObject();
}

// The argument has to be one of the two avatars: anything that is not the user's own gives the
// user's.
Ref<CObject> ChatIMViewComponent::Other(const Ref<CObject>& avatar) const {
    return avatar == avatarMe_ ? avatarFriend_ : avatarMe_;
}

// An avatar that is being destroyed counts as having no view, so callers need no check of their
// own.
Ref<ChatIMAvatarViewComponent> ChatIMViewComponent::ViewOf(const Ref<CObject>& avatar) const {
    return avatar && !avatar->Destroying() ? avatar->GetView<ChatIMAvatarViewComponent>() : nullptr;
}

// The walk-in

void ChatIMViewComponent::OnEnterAniState() {
    const auto enter = cso->GetComp<ChatIMEnterAnimatonDataComponent>();
    // OnEnterAniStateEnd sets End on this same component, which calls this handler again; the test
    // for Start makes that call do nothing.
    if (!enter || enter->Value() != ChatIMEnterAnimationState::Start) return;
    TakeAvatars();
    const auto me = ViewOf(avatarMe_);
    const auto pal = ViewOf(avatarFriend_);
    // The pair walks in together or not at all.
    if (!me || !pal) return;
    me->DoMoveX();
    pal->DoMoveX();
}

void ChatIMViewComponent::OnEnterAniStateEnd() {
    const auto moves = cso->GetCollection<ChatIMAvatarMoveXDataComponent>();
    for (const auto& avatar : moves->ObjectList()) {
        // With two avatars, the first to arrive finds the other's value still false and stops
        // here; the notice of the second passes the loop and ends the walk-in.
        if (!avatar->GetComp<ChatIMAvatarMoveXDataComponent>()->Value()) return;
    }
    TakeAvatars();
    if (const auto pal = ViewOf(avatarFriend_)) pal->SetAvatarPos();
    if (const auto me = ViewOf(avatarMe_)) me->SetAvatarPos();
    cso->GetComp<ChatIMEnterAnimatonDataComponent>()->SetValue(ChatIMEnterAnimationState::End);
}

// The centring

void ChatIMViewComponent::OnCameraCenterDirty() {
    if (cso->Destroying()) return;
    TakeAvatars();
    const auto cameraAbility = cso->GetAbility<ChatIMCameraAbility>();
    const auto backgroundAbility = cso->GetAbility<ChatIMBackgroundAbility>();
    const auto camera = cameraAbility ? cameraAbility->CameraCOBject() : nullptr;
    const auto background = backgroundAbility ? backgroundAbility->GetBackgroundCobject() : nullptr;
    const auto cameraView = camera ? camera->GetView<ChatIMCameraViewComponent>() : nullptr;
    const auto backgroundView =
        background ? background->GetView<ChatIMBackgroundViewComponent>() : nullptr;
    const auto me = ViewOf(avatarMe_);
    const auto pal = ViewOf(avatarFriend_);
    const auto myActor = me ? me->GetActor() : nullptr;
    const auto palActor = pal ? pal->GetActor() : nullptr;
    const auto myHead = myActor ? myActor->GetHeadPoint() : nullptr;
    const auto palHead = palActor ? palActor->GetHeadPoint() : nullptr;
    // The camera and the background move together or not at all, so one missing view or head point
    // leaves both where they were.
    if (!cameraView || !backgroundView || !myHead || !palHead) return;
    // Heads at x -0.5 and 0.9 give 0.2. The background takes the same x as the camera, which keeps
    // the two aligned.
    const float x = (palHead->Position().x + myHead->Position().x) / 2;
    cameraView->SetCameraXPos(x);
    backgroundView->SetBackGroundX(x);
}

// The actions

bool ChatIMViewComponent::Chatting() const {
    return !cso->Destroying() && cso->IsInState<ChatIMChatState>();
}

void ChatIMViewComponent::PlayEmontion(const Ref<CObject>& avatar) {
    const auto component = CompOf<ChatIMAvatarEmotionDataComponent>(avatar);
    if (!component || !Chatting()) return;
    TakeAvatars();
    // Runs before the id is tested, so an event with an empty asset id can still end a replay
    // although it starts no motion.
    AvatarAniConditionToGo(*component, avatar);
    if (component->GetDataAssetId().value_or("").empty()) return;
    SetMotionAssetId(avatar, *component, true);
    SetChildCSOItemState(avatar, *component);
}

// Plays once like an emotion but records no message item, so the avatar's item state keeps the
// last one written.
void ChatIMViewComponent::PlayPassive(const Ref<CObject>& avatar) {
    const auto component = CompOf<ChatIMAvatarPassiveDataComponent>(avatar);
    if (!component || !Chatting()) return;
    TakeAvatars();
    AvatarAniConditionToGo(*component, avatar);
    if (component->GetDataAssetId().value_or("").empty()) return;
    SetMotionAssetId(avatar, *component, true);
}

void ChatIMViewComponent::PlayPose(const Ref<CObject>& avatar) {
    const auto component = CompOf<ChatIMAvatarPosDataComponent>(avatar);
    if (!component || !Chatting()) return;
    TakeAvatars();
    AvatarAniConditionToGo(*component, avatar);
    if (component->GetDataAssetId().value_or("").empty()) return;
    SavePose(*component);
    // A pose loops until something replaces it, unlike an emotion or a passive animation, which
    // plays one pass.
    SetMotionAssetId(avatar, *component, false);
    SetChildCSOItemState(avatar, *component);
}

void ChatIMViewComponent::PlayTogether() {
    if (!Chatting()) return;
    TakeAvatars();
    // Both avatars hold the same event; the user's is read.
    const auto component = CompOf<ChatImAvatarTogetherDataComponet>(avatarMe_);
    if (!component || !component->Data()) return;
    // The avatar of the event's own user is the one whose replay flag decides what has to be
    // cleared; the motion itself concerns both.
    const auto avatar =
        DataCenter::Instance()->IsMe(component->Data()->userId) ? avatarMe_ : avatarFriend_;
    AvatarAniConditionToGo(*component, avatar);
    // The prop first: the pose memory keeps a together pose only while its prop is up.
    CreateTogetherFurniture(*component);
    SavePose(*component);
    SetChildCSOAniState(avatarMe_, *component);
    SetChildCSOAniState(avatarFriend_, *component);
    // The prop carries the same animation state as the avatars, while the message item is recorded
    // on the prop alone.
    SetChildCSOAniState(chatImDoubleFurnitureCObject_, *component);
    SetChildCSOItemState(chatImDoubleFurnitureCObject_, *component);
}

void ChatIMViewComponent::AvatarAniConditionToGo(ChatImAvatarAniDataComponent& component,
                                                 const Ref<CObject>& avatar) {
    // Any type other than Replay, None included, takes the live path.
    if (component.MessageType == MessageType::Replay) {
        OnPlayResume(component, avatar);
    } else {
        OnPlayNotResume(component, avatar);
    }
}

// Clears the way for a replay and marks the avatar as replaying. The avatar is passed by value
// because the together case points it at the friend, so that the last step flags the friend after
// the user was flagged above.
void ChatIMViewComponent::OnPlayResume(ChatImAvatarAniDataComponent& component,
                                       Ref<CObject> avatar) {
    const ChatResType kind = component.GetResType();
    if (kind == ChatResType::Together) {
        for (const auto& one : {avatarMe_, avatarFriend_}) {
            // Only the single-avatar replays are dropped. StopReplayAll would also discard the
            // together replay data, which is what is about to play.
            StopReplayPosAndEmotion(one);
            if (const auto motion = CompOf<AvatarMotionComponent>(one)) motion->ClearMotion();
        }
        if (const auto flag = CompOf<ChatIMAvatarReplayDataComponent>(avatarMe_)) {
            flag->SetValue(ChatResType::Together, true);
        }
        avatar = avatarFriend_;
    } else if (chatImDoubleFurnitureCObject_) {
        RemoveDouble();
        // Removing the prop unseats both avatars. The other one returns to its live pose, while
        // the replaying one gets its motion from the caller.
        PlayLivePose(Other(avatar));
    } else {
        if (const auto motion = CompOf<AvatarMotionComponent>(avatar)) motion->ClearMotion();
        if (const auto interact = CompOf<AvatarInteractComponent>(avatar)) interact->ClearSitInfo();
    }
    if (const auto flag = CompOf<ChatIMAvatarReplayDataComponent>(avatar))
        flag->SetValue(kind, true);
}

void ChatIMViewComponent::OnPlayNotResume(ChatImAvatarAniDataComponent& component,
                                          const Ref<CObject>& avatar) {
    const ChatResType kind = component.GetResType();
    const auto flag = CompOf<ChatIMAvatarReplayDataComponent>(avatar);
    // Only an avatar that is showing a replay needs clearing. A new together action drops the
    // replays of both avatars; a single action during a shared replay also takes down the prop;
    // otherwise just this avatar is touched.
    if (flag && flag->Value()) {
        if (kind == ChatResType::Together) {
            StopReplayAll(avatarMe_);
            StopReplayAll(avatarFriend_);
        } else if (chatImDoubleFurnitureCObject_) {
            RemoveDouble();
            StopReplayAll(avatarMe_);
            StopReplayAll(avatarFriend_);
            PlayLivePose(avatarMe_);
            PlayLivePose(avatarFriend_);
        } else {
            if (const auto motion = CompOf<AvatarMotionComponent>(avatar)) motion->ClearMotion();
            StopReplayAll(avatar);
            // The replay data has to be gone by now, or the pose component could hand back the
            // replayed pose instead of the live one.
            PlayLivePose(avatar);
        }
    }
    // Passing the kind of the new action matters: OnDirtyReplay takes false together with NONE as
    // the end of a replay and would start restoring the old action.
    if (flag) flag->SetValue(kind, false);
    TryRemoveTogether(avatar, component.GetDataAssetId());
}

void ChatIMViewComponent::SetMotionAssetId(const Ref<CObject>& avatar,
                                           const ChatImAvatarAniDataComponent& component,
                                           bool once) {
    const auto assetId = component.GetDataAssetId();
    const auto motion = CompOf<AvatarMotionComponent>(avatar);
    // Without an id or a motion component, both the motion and the recorded animation state stay
    // as they were.
    if (!assetId || assetId->empty() || !motion) return;
    const auto options = New<OrmAnimPlayOptions>();
    options->loopCount = once ? kPlayOnce : kLoop;
    options->Mirror = component.Data() && component.Data()->isMirror;
    motion->SetMotionInfo(*assetId, 0, true, options);
    SetChildCSOAniState(avatar, component);
}

void ChatIMViewComponent::SetChildCSOAniState(const Ref<CObject>& object,
                                              const ChatImAvatarAniDataComponent& component) {
    const auto state = CompOf<ChatIMAvatarAniStateDataComponent>(object);
    if (!state) return;
    state->AssetId = component.GetDataAssetId().value_or("");
    state->Value = component.GetResType();
}

void ChatIMViewComponent::SetChildCSOItemState(const Ref<CObject>& object,
                                               const ChatImAvatarAniDataComponent& component) {
    const auto state = CompOf<ChatIMAvatarAniStateDataComponent>(object);
    const auto& event = component.Data();
    // Only a live event that came with a message item updates the record, so during a replay it
    // still names the last live item.
    if (!state || component.MessageType != MessageType::NotReplay || !event ||
        event->itemId.empty()) {
        return;
    }
    state->ItemId = event->itemId;
    state->userId = event->userId;
}

void ChatIMViewComponent::SavePose(const ChatImAvatarAniDataComponent& component) {
    if (const auto poses = cso->GetAbility<ChatIMSavePoseAbility>()) {
        // The ability is told only whether this is a replay; the component itself is not handed
        // over.
        poses->SavePoseData(component.MessageType == MessageType::Replay);
    }
}

// An avatar whose pose component holds no asset id is left as it is, since SetMotionAssetId
// ignores an empty id.
void ChatIMViewComponent::PlayLivePose(const Ref<CObject>& avatar) {
    if (const auto pose = CompOf<ChatIMAvatarPosDataComponent>(avatar)) {
        SetMotionAssetId(avatar, *pose, false);
    }
}

// The shared prop

void ChatIMViewComponent::CreateTogetherFurniture(const ChatImAvatarAniDataComponent& component) {
    // There is one prop at a time: the old one goes first, together with the seats and motions
    // tied to it.
    RemoveDouble();
    const std::string assetId = component.GetDataAssetId().value_or("");
    if (!spaceFurnitureModel_) spaceFurnitureModel_ = New<SpaceFurnitureModel>();
    spaceFurnitureModel_->AssetId = assetId;
    const auto params = cso->GetComp<ChatIMModuleDataComponet>();
    chatImDoubleFurnitureCObject_ = CSO::CreateWithParent<ChatIMDoubleFurnitureBuidler>(
        cso, kDoubleFurnitureName, {spaceFurnitureModel_, params ? params->Value() : nullptr});
    cso->GetComp<ChatIMDoubleDataComponent>()->Value = true;
    if (const auto flag = FastChatIMDoubleFurnitureBuidler(chatImDoubleFurnitureCObject_)
                              .ChatIMAvatarReplayData()) {
        // The prop has a replay flag of its own; when that is reset, OnDirtyReplay takes its
        // furniture branch.
        flag->SetValue(ChatResType::Together, component.MessageType == MessageType::Replay);
    }
    // Conflicts are settled before the seats are taken, because UpdateConflic writes back the sit
    // data and would overwrite seats set earlier.
    UpdateConflic(assetId, avatarMe_);
    UpdateConflic(assetId, avatarFriend_);
    const std::string& id = spaceFurnitureModel_->ObjectId();
    if (const auto interact = CompOf<AvatarInteractComponent>(avatarMe_)) {
        interact->SetSit(id, kMySeat, 0);
    }
    if (const auto interact = CompOf<AvatarInteractComponent>(avatarFriend_)) {
        interact->SetSit(id, kFriendSeat, 0);
    }
}

// Applies what the asset's conflicts leave of the avatar's motion, seat and held items, and tells
// whether the avatar still sits on the shared prop. Without a motion or interaction component it
// changes nothing and returns false, which TryRemoveTogether takes as no longer seated.
bool ChatIMViewComponent::UpdateConflic(const std::string& assetId, const Ref<CObject>& avatar) {
    const auto motion = CompOf<AvatarMotionComponent>(avatar);
    const auto interact = CompOf<AvatarInteractComponent>(avatar);
    if (!motion || !interact) return false;
    AvatarHelper::ConflicResult result = AvatarHelper::InteractConflic(cso, avatar, assetId, 0);
    // Has to be read before result.sit is moved from below.
    const bool seated =
        spaceFurnitureModel_ && result.sit.Find(spaceFurnitureModel_->ObjectId()) != nullptr;
    motion->SetValue(std::move(result.motion));
    interact->SetValue(std::move(result.sit), std::move(result.hold));
    return seated;
}

void ChatIMViewComponent::TryRemoveTogether(const Ref<CObject>& avatar,
                                            const std::optional<std::string>& assetId) {
    if (!chatImDoubleFurnitureCObject_ || !assetId || assetId->empty()) return;
    // An action that leaves the avatar in its seat keeps the prop. One that unseats it ends the
    // shared action for both, and the caller then sets the new motion over the restored pose.
    if (UpdateConflic(*assetId, avatar)) return;
    RemoveDouble();
    PlayLivePose(avatarMe_);
    PlayLivePose(avatarFriend_);
}

void ChatIMViewComponent::RemoveDouble() {
    if (!chatImDoubleFurnitureCObject_) return;
    // The prop may be the one whose notice is running: it stays alive until that returns.
    const Ref<CObject> prop = std::exchange(chatImDoubleFurnitureCObject_, nullptr);
    for (const auto& avatar : {avatarMe_, avatarFriend_}) {
        if (const auto view = ViewOf(avatar)) view->SetAvatarPos();
    }
    // Seats and motions are cleared while the prop still exists, so neither avatar is left sitting
    // on a destroyed object.
    for (const auto& avatar : {avatarMe_, avatarFriend_}) {
        if (const auto interact = CompOf<AvatarInteractComponent>(avatar)) interact->ClearSitInfo();
        if (const auto motion = CompOf<AvatarMotionComponent>(avatar)) motion->ClearMotion();
    }
    prop->Destroy();
    cso->GetComp<ChatIMDoubleDataComponent>()->Value = false;
}

// Ending a replay

void ChatIMViewComponent::OnDirtyReplay(const Ref<CObject>& object,
                                        const Ref<CSODirtyComponent<>>& component) {
    const auto flag = component.As<ChatIMAvatarReplayDataComponent>();
    // Only a flag set to false with the kind NONE means that a replay has ended; the values set
    // when an action starts are passed over.
    if (!flag || flag->Value() || flag->ResType != ChatResType::NONE || !Chatting()) return;
    TakeAvatars();
    const Ref<CObject> keep = object;  // RemoveDouble may destroy it.
    Ref<CObject> avatar;
    if (object->HasComp<SpaceCSOFurnitureComponent>()) {
        for (const auto& one : {avatarMe_, avatarFriend_}) {
            // Comes before StopReplayAll, because it reads the replay ids that StopReplayAll
            // discards.
            RemoveAvatarMotionReplayPoseAndEmotion(one);
            StopReplayAll(one);
        }
        const auto active = CompOf<ChatIMAvatarActiveResType>(avatarMe_);
        if (active && active->Value == ChatResType::Together) {
            // Announces the live together event again, so PlayTogether builds a new prop and seats
            // the pair on it.
            cso->GetComp<ChatIMAniTogetherDataComponent>()->ReForceDirty();
            return;
        }
        // The user's avatar stands for the pair: when its pose is announced below,
        // TryRemoveTogether can take down the prop and give both avatars their poses back.
        avatar = avatarMe_;
    } else {
        RemoveAvatarMotionReplayPoseAndEmotion(object);
        StopReplayAll(object);
        StopTogether();
        const auto active = CompOf<ChatIMAvatarActiveResType>(object);
        if (active && active->Value == ChatResType::Together) {
            // The live together action needs both avatars, so a replay on the other one is ended
            // too.
            RemoveAvatarMotionReplayPoseAndEmotion(Other(object));
            StopReplayAll(Other(object));
            cso->GetComp<ChatIMAniTogetherDataComponent>()->ReForceDirty();
            return;
        }
        avatar = object;
    }
    if (const auto pose = CompOf<ChatIMAvatarPosDataComponent>(avatar)) pose->ReForceDirtyData();
}

// Drops data and the countdown but leaves the current motion running; callers clear or replace
// that themselves. Stopping the countdown keeps one begun for the replay from running on into the
// next action.
void ChatIMViewComponent::StopReplayAll(const Ref<CObject>& avatar) {
    if (!avatar) return;
    StopReplayPosAndEmotion(avatar);
    if (const auto together = avatar->GetComp<ChatImAvatarTogetherDataComponet>()) {
        together->StopReplayData();
    }
    if (const auto recover = avatar->GetView<ChatIMAvatarPlayEndRecoverViewComponent>()) {
        recover->StopCountDown();
    }
}

void ChatIMViewComponent::StopReplayPosAndEmotion(const Ref<CObject>& avatar) {
    if (!avatar) return;
    if (const auto pose = avatar->GetComp<ChatIMAvatarPosDataComponent>()) pose->StopReplayData();
    if (const auto emotion = avatar->GetComp<ChatIMAvatarEmotionDataComponent>()) {
        emotion->StopReplayData();
    }
}

void ChatIMViewComponent::StopTogether() {
    for (const auto& avatar : {avatarMe_, avatarFriend_}) {
        const auto together = CompOf<ChatImAvatarTogetherDataComponet>(avatar);
        // An avatar with only a live together event is left alone.
        if (together && together->ReplayData()) together->StopReplayData();
    }
}

// Takes just the replayed emotion and pose out of the motion, where ClearMotion would drop
// everything. An avatar with a motion component must also have the emotion and pose components,
// which are used here without a test.
void ChatIMViewComponent::RemoveAvatarMotionReplayPoseAndEmotion(const Ref<CObject>& avatar) {
    const auto motion = CompOf<AvatarMotionComponent>(avatar);
    if (!motion) return;
    for (const auto& id : {avatar->GetComp<ChatIMAvatarEmotionDataComponent>()->GetReplayDataID(),
                           avatar->GetComp<ChatIMAvatarPosDataComponent>()->GetReplayDataID()}) {
        if (id && !id->empty()) motion->RemoveMotionId(*id);
    }
}

}  // namespace diorama
