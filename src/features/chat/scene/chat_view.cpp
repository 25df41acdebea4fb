#include "features/chat/scene/chat_view.h"

#include "avatar/model/actor.h"
#include "entity/entity.h"
#include "features/chat/avatars/avatar_ability.h"
#include "features/chat/avatars/avatar_components.h"
#include "features/chat/avatars/avatar_view.h"
#include "features/chat/background/background_builder.h"
#include "features/chat/background/background_view.h"
#include "features/chat/camera/camera_ability.h"
#include "features/chat/camera/camera_view.h"
#include "features/chat/components.h"

namespace diorama {

void ChatIMViewComponent::OnActive(bool active) {
    subscriptions_.clear();
    if (!active) return;
    const auto follow = [this](CSODirtyComponent<>* component,
                               void (ChatIMViewComponent::*handler)()) {
        if (!component) return;
        subscriptions_.push_back(component->OnDirty.Connect(
            {this, [this, handler](const auto&) { (this->*handler)(); }}));
    };
    follow(cso->GetComp<ChatIMEnterAnimatonDataComponent>().get(),
           &ChatIMViewComponent::OnEnterAniState);
    subscriptions_.push_back(cso->GetCollection<ChatIMAvatarMoveXDataComponent>()->OnDirty.Connect(
        {this, [this](const auto&, const auto&) { OnEnterAniStateEnd(); }}));
    follow(cso->GetComp<ChatIMCameraCenterDataComponent>().get(),
           &ChatIMViewComponent::OnCameraCenterDirty);
}

void ChatIMViewComponent::OnDestroyView() {
    avatarMe_ = nullptr;
    avatarFriend_ = nullptr;
}

void ChatIMViewComponent::TakeAvatars() {
    const auto avatars = cso->GetAbility<ChatIMAvatarAbility>();
    if (!avatars) return;
    if (!avatarMe_) avatarMe_ = avatars->GetSelfAvatarCObject();
    if (!avatarFriend_) avatarFriend_ = avatars->GetFriendAvatarCObject();
}

Ref<ChatIMAvatarViewComponent> ChatIMViewComponent::ViewOf(const Ref<CObject>& avatar) const {
    return avatar && !avatar->Destroying() ? avatar->GetView<ChatIMAvatarViewComponent>() : nullptr;
}

void ChatIMViewComponent::OnEnterAniState() {
    const auto enter = cso->GetComp<ChatIMEnterAnimatonDataComponent>();
    if (!enter || enter->Value() != ChatIMEnterAnimationState::Start) return;
    TakeAvatars();
    const auto me = ViewOf(avatarMe_);
    const auto pal = ViewOf(avatarFriend_);
    if (!me || !pal) return;
    me->DoMoveX();
    pal->DoMoveX();
}

void ChatIMViewComponent::OnEnterAniStateEnd() {
    const auto moves = cso->GetCollection<ChatIMAvatarMoveXDataComponent>();
    for (const auto& avatar : moves->ObjectList()) {
        if (!avatar->GetComp<ChatIMAvatarMoveXDataComponent>()->Value()) return;
    }
    TakeAvatars();
    if (const auto pal = ViewOf(avatarFriend_)) pal->SetAvatarPos();
    if (const auto me = ViewOf(avatarMe_)) me->SetAvatarPos();
    cso->GetComp<ChatIMEnterAnimatonDataComponent>()->SetValue(ChatIMEnterAnimationState::End);
}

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
    if (!cameraView || !backgroundView || !myHead || !palHead) return;
    const float x = (palHead->Position().x + myHead->Position().x) / 2;
    cameraView->SetCameraXPos(x);
    backgroundView->SetBackGroundX(x);
}

}  // namespace diorama
