/*
 * Runs the menu shown over a tapped avatar. OnOpen stores who was tapped and decides once whether
 * that is the user, which selects the visible button group and limits what the handlers do.
 * Enabling and disabling the view connects and disconnects the buttons in matching pairs. The
 * clicks lead to ChatIMAvatarUIAbility or, for the profile, directly to the host's page router.
 */
#include "features/chat/tips/avatar_indicate_tip.h"

#include "bridge/engine_to_native.h"
#include "bridge/host_names.h"
#include "bridge/native_manager.h"
#include "entity/entity.h"
#include "features/chat/tips/avatar_ui_ability.h"
#include "services/data/data_center.h"

namespace diorama {

REGISTER_TYPE(CSOIMAvatarIndicateTip);

void CSOIMAvatarIndicateTip::OnOpen(const Args& args) {
    // The arguments are positional and must match the order in which OpenAvatarIndicate passes
    // them: chat object, user id, avatar object.
    chatImCobject_ = args.GetOr<Ref<CObject>>(0);
    uid_ = args.GetOr<std::string>(1);
    avatarCobject_ = args.GetOr<Ref<CObject>>(2);
    isMe_ = DataCenter::Instance()->IsMe(uid_);
    // Has to follow the line that sets isMe_, since the choice of group depends on it.
    SetVisible();
}

// Shows one group and hides the other: for the user's own id Self is on and Other off, for another
// id the reverse. A group missing from the view is skipped.
void CSOIMAvatarIndicateTip::SetVisible() {
    if (!viewRef) return;
    if (viewRef->Self) viewRef->Self->SetActive(isMe_);
    if (viewRef->Other) viewRef->Other->SetActive(!isMe_);
}

void CSOIMAvatarIndicateTip::OnEnable() {
    if (!viewRef) return;
    // The button may be absent from the view, so each one is checked before its handler is added.
    const auto hook = [this](const Ref<ExtendButton>& button,
                             void (CSOIMAvatarIndicateTip::*on)()) {
        if (button) button->onClick += {this, on};
    };
    hook(viewRef->SelfBtnCloth, &CSOIMAvatarIndicateTip::OnBtnClothClick);
    hook(viewRef->OtherBtnEdit, &CSOIMAvatarIndicateTip::OnBtnEditClick);
    hook(viewRef->OtherBtnHome, &CSOIMAvatarIndicateTip::OnBtnHomeClick);
    hook(viewRef->SelfBtnSpace, &CSOIMAvatarIndicateTip::OnBtnSpaceClick);
    hook(viewRef->OtherBtnSpace, &CSOIMAvatarIndicateTip::OnBtnSpaceClick);
}

// Mirrors OnEnable entry by entry. A button added there but not here would keep its handler and,
// after the next enable, run it twice per click.
void CSOIMAvatarIndicateTip::OnDisable() {
    if (!viewRef) return;
    const auto unhook = [this](const Ref<ExtendButton>& button,
                               void (CSOIMAvatarIndicateTip::*on)()) {
        if (button) button->onClick -= {this, on};
    };
    unhook(viewRef->SelfBtnCloth, &CSOIMAvatarIndicateTip::OnBtnClothClick);
    unhook(viewRef->OtherBtnEdit, &CSOIMAvatarIndicateTip::OnBtnEditClick);
    unhook(viewRef->OtherBtnHome, &CSOIMAvatarIndicateTip::OnBtnHomeClick);
    unhook(viewRef->SelfBtnSpace, &CSOIMAvatarIndicateTip::OnBtnSpaceClick);
    unhook(viewRef->OtherBtnSpace, &CSOIMAvatarIndicateTip::OnBtnSpaceClick);
}

// Null once the chat object is gone or being destroyed, so a late click does not reach an ability
// that is being torn down.
Ref<ChatIMAvatarUIAbility> CSOIMAvatarIndicateTip::Tips() const {
    const auto chat = chatImCobject_.Lock();
    return chat && !chat->Destroying() ? chat->GetAbility<ChatIMAvatarUIAbility>() : nullptr;
}

// Dress-up applies only to the user's own avatar, so the call is ignored for the friend's even if
// it comes from elsewhere.
void CSOIMAvatarIndicateTip::OnBtnClothClick() {
    if (!isMe_) return;
    ChatIMAvatarUIAbility::GoToCloth();
}

void CSOIMAvatarIndicateTip::OnBtnEditClick() {
    // Closing every tip closes this one too: the handler goes on with what it holds.
    const std::string uid = uid_;
    if (const auto tips = Tips()) tips->GoToReMark(uid);
}

void CSOIMAvatarIndicateTip::OnBtnHomeClick() {
    NativeManager::SendNativeService(
        HostApi::PageRouterService::kPush,
        PageRouterObjParams{std::string(HostRoute::kProfilePage), {{"userid", uid_}}});
}

// Serves the space buttons of both groups; isMe_ and the id tell the ability whose space is meant.
void CSOIMAvatarIndicateTip::OnBtnSpaceClick() {
    ChatIMAvatarUIAbility::GoToSpace(isMe_, uid_);
}

}  // namespace diorama
