/*
 * Moves an avatar's node between the scene's anchor points as its actor loads, walks in and plays
 * animations, and ends replays after a time. Three component signals drive it while the view is
 * active: the finished load puts the node on its first trap, a change of the playing animation
 * places it again and may start the countdown, and the module's parameters can hide it. The
 * walk-in is a separate call that ends by raising a flag. The countdown is started only while the
 * entity's replay flag is set, and clears that flag when it runs out.
 */
#include "features/chat/avatars/avatar_view.h"

#include <algorithm>

#include "avatar/model/actor.h"
#include "catalog/pavra_schema.pb.h"
#include "engine/tween/node_tweens.h"
#include "entity/entity.h"
#include "features/chat/avatars/avatar_components.h"
#include "features/chat/avatars/avatar_scene_views.h"
#include "features/chat/components.h"
#include "features/chat/service/chat_helper.h"
#include "features/chat/states/chat_builder.h"
#include "kit/timer_utility.h"
#include "services/assets/service_asset_mgr.h"
#include "services/data/data_center.h"
#include "space/document/element_components.h"
#include "space/interaction/avatar_components.h"
#include "space/interaction/avatar_helper.h"
#include "space/interaction/avatar_view.h"

namespace diorama {
namespace {

/// The radius of the actor's collider in the chat, in world units.
constexpr float kColliderRadius = 0.6f;

}  // namespace

Ref<Actor> ChatIMAvatarViewComponent::GetActor() const {
    const auto view = cso->GetView<AvatarViewComponent>();
    return view ? view->GetActor() : nullptr;
}

void ChatIMAvatarViewComponent::OnStart() {
    const auto scene = cso->GetContext<ChatIMSceneContext>();
    const auto manager = scene ? scene->ChatImAvatarSceneViewMgr() : nullptr;
    chatImAvatarSceneViewMgr_ = manager;
    const auto side = cso->GetComp<ChatIMAvatarSideDataComponent>();
    // A missing side component counts as left. Only the right side sets `isMe_`, which later picks
    // the side of a prop's offsets.
    const PrivateTrapSide mySide = side ? side->Value() : PrivateTrapSide::Left;
    if (manager) {
        chatImAvatarSceneViewTrapInit_ = manager->GetTrap(PrivateTrapType::Init, mySide);
        chatImAvatarSceneViewTrapDefault_ = manager->GetTrap(PrivateTrapType::Default, mySide);
    }
    isMe_ = mySide == PrivateTrapSide::Right;
}

void ChatIMAvatarViewComponent::OnActive(bool active) {
    // Dropping the old connections first keeps a second activation from handling each signal
    // twice, and leaves an inactive view deaf to all three.
    subscriptions_.clear();
    if (!active) return;
    if (const auto complete = cso->GetComp<CreateCompleteComponent>()) {
        subscriptions_.push_back(
            complete->OnDirty.Connect({this, [this](const auto&) { CreateComplele(); }}));
    }
    if (const auto playing = cso->GetComp<AvatarPlayingAnimComponent>()) {
        subscriptions_.push_back(playing->OnDirty.Connect(
            {this, [this](const auto& component) { AnimationLoadDone(component); }}));
    }
    if (const auto params = cso->GetParentComp<ChatIMModuleDataComponet>()) {
        subscriptions_.push_back(
            params->OnDirty.Connect({this, [this](const auto&) { OnRefreshAvatarActive(); }}));
    }
}

void ChatIMAvatarViewComponent::OnRemove() {
    subscriptions_.clear();
    if (move_) std::exchange(move_, nullptr)->Kill();
}

void ChatIMAvatarViewComponent::CreateComplele() {
    const auto complete = cso->GetComp<CreateCompleteComponent>();
    if (!complete || !complete->Value()) return;
    UpdateActorCollider();
    if (chatImAvatarSceneViewTrapInit_) {
        chatImAvatarSceneViewTrapInit_->AddChatAvatarViewToTrap(Transform());
    }
    ApplyVisible();
}

void ChatIMAvatarViewComponent::UpdateActorCollider() {
    if (const auto actor = GetActor()) actor->UpdateCollider(kColliderRadius);
}

void ChatIMAvatarViewComponent::ApplyVisible() {
    const auto visible = cso->GetComp<ChatIMAvatarVisibleDataComponent>();
    Transform()->SetActive(!visible || visible->Value());
}

// Without a `Default` trap the arrival runs at once, so the walk-in flag is still raised.
// Otherwise the tween changes only x; the rest of the placement is settled on arrival by
// `SetAvatarPos`. A second call kills the tween in progress before it starts another.
void ChatIMAvatarViewComponent::DoMoveX() {
    const auto actor = GetActor();
    if (actor) {
        actor->Show();
        if (const auto root = actor->Root()) root->SetLocalScale(Vector3(1));
    }
    const auto arrive = [this] {
        // The avatar is put in place before the flag is raised, so that listeners find it at its
        // anchor.
        SetAvatarPos();
        if (move_) std::exchange(move_, nullptr)->Kill();
        if (const auto moved = cso->GetComp<ChatIMAvatarMoveXDataComponent>()) {
            moved->SetValue(true);
        }
    };
    const auto target =
        chatImAvatarSceneViewTrapDefault_ ? chatImAvatarSceneViewTrapDefault_->GetNode() : nullptr;
    if (!target) return arrive();
    if (move_) move_->Kill();
    move_ = engine::TweenMove(Transform(), engine::Axis::X, target->Position().x, kMoveSeconds)
                ->SetEase(engine::Ease::OutQuart)
                ->OnComplete({this, arrive});
}

// The actor's root is brought back under the view's node before that node goes to the trap, so the
// two move as one. This also undoes a placement beside a prop, because the trap takes the node
// away from `activeTimelineRoot`.
void ChatIMAvatarViewComponent::SetAvatarPos() {
    const auto actor = GetActor();
    const auto root = actor ? actor->Root() : nullptr;
    if (!root) return;
    Transform()->ResetLocal();
    root->SetParent(Transform());
    root->ResetLocal();
    if (chatImAvatarSceneViewTrapDefault_) {
        chatImAvatarSceneViewTrapDefault_->AddChatAvatarViewToTrap(Transform());
    }
}

void ChatIMAvatarViewComponent::AnimationLoadDone(const Ref<CSODirtyComponent<>>& component) {
    if (cso->Destroying()) return;
    const auto pair = cso->GetParentComp<ChatIMDoubleDataComponent>();
    if (pair && pair->Value) return;  // The shared prop places both avatars itself.
    const auto playing = component.As<AvatarPlayingAnimComponent>();
    if (!playing || playing->DirtyType == AvatarPlayingDirtyType::Destroy) return;
    const auto state = cso->GetComp<ChatIMAvatarAniStateDataComponent>();
    const auto motion = cso->GetComp<AvatarMotionComponent>();
    if (!state || !motion || state->AssetId.empty() || motion->AssetId().empty()) return;
    // Placement follows any change that passes the checks above, while the steps below wait until
    // the asset last asked for is among the playing ones.
    SetPropAvatarTR();
    if (!playing->HasAssetId(state->AssetId)) return;
    if (state->Value != ChatResType::Emotional && state->Value != ChatResType::Passive) {
        if (const auto center = cso->GetParentComp<ChatIMCameraCenterDataComponent>()) {
            center->Raise();
        }
    }
    if (const auto recover = cso->GetView<ChatIMAvatarPlayEndRecoverViewComponent>()) {
        recover->StartCountDownBack(*playing);
    }
    // Clearing both ids makes this happen once per message: a later change of the same animation
    // finds no item id and skips it.
    if (DataCenter::Instance()->IsMe(state->userId) && !state->ItemId.empty()) {
        ChatHelper::ShowResourceLoading(state->ItemId, false);
        state->ItemId.clear();
        state->userId.clear();
    }
}

void ChatIMAvatarViewComponent::SetPropAvatarTR() {
    const auto motion = cso->GetComp<AvatarMotionComponent>();
    const std::string seat = motion ? ChatHelper::HasSit(*motion) : std::string();
    if (seat.empty()) return SetAvatarPos();
    // The row comes from the catalogue, which the seat's own loading has already read.
    const auto* row =
        dynamic_cast<const ::Asset::Prop*>(ServiceAssetMgr::Instance()->GetConf(seat));
    if (!GetActor()) return;
    const auto manager = chatImAvatarSceneViewMgr_.Lock();
    if (!manager) return;
    // A row that is missing or is not a prop comes out of the cast as null, and the manager then
    // leaves the node's position alone.
    isMe_ ? manager->SetPropPosRight(row, Transform()) : manager->SetPropPosLeft(row, Transform());
}

// Hiding goes one way: a value of 1 hides the avatar and any other changes nothing here. The node
// is switched off directly because `ApplyVisible` runs only when the actor's creation completes;
// the stored false then keeps an avatar hidden whose actor finishes later.
void ChatIMAvatarViewComponent::OnRefreshAvatarActive() {
    const auto params = cso->GetParentComp<ChatIMModuleDataComponet>();
    if (!params || params->IsShowAvatar() != 1) return;
    if (const auto visible = cso->GetComp<ChatIMAvatarVisibleDataComponent>()) {
        visible->SetValue(false);
    }
    Transform()->SetActive(false);
}

// The play-end countdown

void CountDownToLive(CSOViewComponent& view, const Ref<CObject>& entity, double seconds,
                     engine::RoutineHandle& wait) {
    wait.Stop();
    // The limits hold whatever the animation's length: 0.8 becomes 2, 3.5 stays and 9 becomes 5.
    const float limited = std::clamp(static_cast<float>(seconds),
                                     ChatIMAvatarPlayEndRecoverViewComponent::kMinSeconds,
                                     ChatIMAvatarPlayEndRecoverViewComponent::kMaxSeconds);
    // The view holds the wait and is the receiver: the call goes with the view.
    wait = TimerUtility::WaitForSeconds(
        limited, {&view, [entity = Weak<CObject>(entity), &wait] {
                      const auto owner = entity.Lock();
                      if (!owner || owner->Destroying()) return;
                      // The handle is emptied before the flag changes, since the change is
                      // announced at once and a listener that started a new countdown would
                      // otherwise lose its handle here.
                      wait = {};
                      const auto flag = owner->GetComp<ChatIMAvatarReplayDataComponent>();
                      if (flag) flag->SetValue(ChatResType::NONE, false);
                  }});
}

void ChatIMAvatarPlayEndRecoverViewComponent::StartCountDownBack(
    const AvatarPlayingAnimComponent& playing) {
    // The old countdown is stopped before the replay check, so a live animation that follows a
    // replay also ends the replay's wait.
    StopCountDown();
    const auto replay = cso->GetComp<ChatIMAvatarReplayDataComponent>();
    if (!replay || !replay->Value()) return;  // A live message plays on.
    const auto state = cso->GetComp<ChatIMAvatarAniStateDataComponent>();
    const std::string assetId = state ? state->AssetId : std::string();
    const double seconds =
        AvatarHelper::GetAnimPlaySeconds(playing.GetTarget(assetId), assetId, 0, 0);
    CountDownToLive(*this, cso, seconds, replayBack_);
}

void ChatIMAvatarPlayEndRecoverViewComponent::StopCountDown() {
    replayBack_.Stop();
    replayBack_ = {};
}

}  // namespace diorama
