/*
 * Drives the chat object through its states, each of which starts some work on entry and moves on
 * when a component reports that the work is done. Init waits for the start record and the friend's
 * user data, Create polls the avatars each update, EnterAnim listens for the end of the walk-in,
 * and Chat waits for the offline flag. Coroutines take a token from the state's own cancellation
 * source, and check it after each wait, so a wait that ends after the state was left changes
 * nothing.
 */
#include "features/chat/states/chat_states.h"

#include "engine/scene/waits.h"
#include "entity/entity.h"
#include "features/chat/actions/offline_ability.h"
#include "features/chat/actions/pose_abilities.h"
#include "features/chat/avatars/avatar_ability.h"
#include "features/chat/background/background_builder.h"
#include "features/chat/camera/camera_ability.h"
#include "features/chat/components.h"
#include "features/chat/tips/avatar_ui_ability.h"
#include "kit/callback_wait.h"
#include "services/data/data_center.h"
#include "space/document/element_components.h"
#include "space/document/kind_markers.h"

namespace diorama {

// Init

void ChatIMInitState::OnEnter(const Args& /*args*/) {
    if (const auto background = cso->GetAbility<ChatIMBackgroundAbility>()) {
        background->CreateBackGroundCSO();
    }
    if (const auto camera = cso->GetAbility<ChatIMCameraAbility>()) camera->CreateCameraCSO();
    // Made before the connection below, because its handler takes a token from this source.
    cancel_.emplace();
    startInfo_ = cso->GetComp<ChatIMStartInfoDataComponent>()->OnDirty.Connect(
        {this, [this](const auto&) { OnInitDataLoadDone(); }});
}

// Both steps are needed: dropping the connection stops new start records from being handled, and
// cancelling ends a user lookup that is already under way.
void ChatIMInitState::OnExit() {
    startInfo_ = {};
    if (cancel_) cancel_->Cancel();
}

// Runs when the start record changes. The framing is applied at once, so the camera need not wait
// for the user lookup. If the friend's record is already held, the wait is skipped; otherwise the
// state changes once the load is done.
Task<> ChatIMInitState::OnInitDataLoadDone() {
    const auto start = cso->GetComp<ChatIMStartInfoDataComponent>()->Value();
    if (!start) co_return;
    if (const auto camera = cso->GetAbility<ChatIMCameraAbility>()) {
        camera->SetCameraChange(start->cameraParam);
    }
    const std::string friendId = start->FriendId();
    DataCenter& data = *DataCenter::Instance();
    if (!data.GetUserInfo(friendId)) {
        const CancellationToken token = cancel_->Token();
        co_await UntilCanceled(WhenDone(data.GetUserInfo(friendId, {})), token);
        if (token.IsCancellationRequested()) co_return;
    }
    // Checked on both paths, with or without a wait, so that an object being destroyed does not
    // enter Create.
    if (cso->Destroying()) co_return;
    EnterState<ChatIMCreateState>();
}

// Create

void ChatIMCreateState::OnEnter(const Args& /*args*/) {
    if (const auto avatars = cso->GetAbility<ChatIMAvatarAbility>()) {
        avatars->CreateAvatarFriend();
        avatars->CreateAvatarOwner();
    }
    // Asks for both components: the chat object carries CreateCompleteComponent too, and its own
    // flag must not count as an avatar's.
    avatars_ = cso->GetCollection<CreateCompleteComponent, SpaceCSOAvatarComponent>();
}

// Returns at the first avatar that is not complete. With the friend loaded and the user still
// loading, nothing happens this update; the state changes in the first one that finds both flags
// true.
void ChatIMCreateState::OnUpdate() {
    if (loadEnd_ || !avatars_) return;
    for (const auto& avatar : avatars_->ObjectList()) {
        if (!avatar->GetComp<CreateCompleteComponent>()->Value()) return;
    }
    // Latched before the change of state, so a further update cannot request it again.
    loadEnd_ = true;
    EnterState<ChatIMEnterAnimState>();
}

// EnterAnim

void ChatIMEnterAnimState::OnEnter(const Args& /*args*/) {
    const auto enter = cso->GetComp<ChatIMEnterAnimatonDataComponent>();
    enter->SetValue(ChatIMEnterAnimationState::Start);
    enterAnim_ = enter->OnDirty.Connect({this, [this](const auto&) { OnEnterAnimComplete(); }});
}

void ChatIMEnterAnimState::OnExit() {
    enterAnim_ = {};
}

// The component reports other values as well, Start among them; only End leads on to the chat.
void ChatIMEnterAnimState::OnEnterAnimComplete() {
    if (cso->GetComp<ChatIMEnterAnimatonDataComponent>()->Value() ==
        ChatIMEnterAnimationState::End) {
        EnterState<ChatIMChatState>();
    }
}

// Chat

void ChatIMChatState::OnEnter(const Args& /*args*/) {
    // A fresh source for this entry; OnEnterChat reads its token, so it has to exist before the
    // call.
    cancel_.emplace();
    OnEnterChat();
    cso->GetComp<ChatIMEnterChatDataComponent>()->SetValue(true);
}

void ChatIMChatState::OnExit() {
    if (cancel_) cancel_->Cancel();
}

// Sets the default animation, then waits until PlayPrivateChatActorEvent has marked the offline
// list as received. If the flag is already set, the condition holds from the start.
Task<> ChatIMChatState::OnEnterChat() {
    if (const auto poses = cso->GetAbility<ChatIMSavePoseAbility>()) poses->SetDefaultAnimation();
    const auto offline = cso->GetComp<ChatIMOfflineDataComponent>();
    const CancellationToken token = cancel_->Token();
    // The lambda copies the component reference, so the condition stays valid even if the state is
    // gone while it is being polled.
    co_await UntilCanceled(
        engine::WaitUntil([offline] { return offline->receiveOfflineMsg; }, token), token);
    if (token.IsCancellationRequested() || cso->Destroying()) co_return;
    const auto stored = cso->GetAbility<ChatIMOfflineAbility>();
    // When the ability is missing or reports that it handled nothing, the component is forced
    // dirty, so its listeners still hear that the list has come.
    if (!stored || !stored->OnReceiveOfflineEventList()) offline->CustomForceDirty();
}

// Destroy

void ChatIMDestoryState::OnEnter(const Args& /*args*/) {
    if (const auto tips = cso->GetAbility<ChatIMAvatarUIAbility>()) tips->ClearAllUI();
}

}  // namespace diorama
