/*
 * Sets up the two-seat prop of a together pose and takes it from creation to its place in the
 * scene. The build attaches two views and three components that the views share. The first view
 * waits for the creation flag, then parents, turns and shows or hides the prop, raises the camera
 * centring and starts the second view's countdown, which runs only for a replay. The replay flag
 * and animation state are read at that moment, so values set later miss that pass.
 */
#include "features/chat/scene/double_furniture.h"

#include <algorithm>

#include "entity/entity.h"
#include "features/chat/avatars/avatar_components.h"
#include "features/chat/avatars/avatar_scene_views.h"
#include "features/chat/avatars/avatar_view.h"
#include "features/chat/components.h"
#include "features/chat/service/chat_helper.h"
#include "features/chat/states/chat_builder.h"
#include "kit/timer_utility.h"
#include "services/data/data_center.h"
#include "space/document/element_components.h"
#include "space/interaction/avatar_helper.h"

namespace diorama {

void ChatIMDoubleFurnitureBuidler::OnBuild(const Ref<CObject>& cso, const Args& args) {
    FurnitureBuilder::OnBuild(cso, args);
    // The module parameters are an optional second argument, so the count is checked before the
    // index and the type before the typed read.
    const bool given = args.size() > 1 && args[1].Is<Ref<ChatIMModuleParams>>();
    const auto params = given ? args.Get<Ref<ChatIMModuleParams>>(1) : nullptr;
    cso->AddView<ChatIMFurnitureViewComponent>();
    cso->AddView<ChatIMfurniturePlayEndRecoverViewComponent>();
    // The prop starts visible without parameters or with isShowAvatar 0; any other value starts it
    // hidden.
    cso->AddComp<ChatIMAvatarVisibleDataComponent>()->SetValue(!params ||
                                                               params->isShowAvatar == 0);
    cso->AddComp<ChatIMAvatarAniStateDataComponent>()->Value = ChatResType::NONE;
    cso->AddComp<ChatIMAvatarReplayDataComponent>();
}

// Old connections are dropped first, so repeated activation doesn't stack handlers and
// deactivation ends with none.
void ChatIMFurnitureViewComponent::OnActive(bool active) {
    subscriptions_.clear();
    if (!active) return;
    if (const auto complete = FastChatIMDoubleFurnitureBuidler(cso).CreateComplete()) {
        subscriptions_.push_back(
            complete->OnDirty.Connect({this, [this](const auto&) { OnCreateComplete(); }}));
    }
    if (const auto params = cso->GetParentComp<ChatIMModuleDataComponet>()) {
        subscriptions_.push_back(
            params->OnDirty.Connect({this, [this](const auto&) { OnRefreshAvatarActive(); }}));
    }
}

// The signal can arrive with the flag still false or while the prop is being destroyed; both cases
// leave before the transform is touched.
void ChatIMFurnitureViewComponent::OnCreateComplete() {
    if (cso->Destroying()) return;
    const auto complete = FastChatIMDoubleFurnitureBuidler(cso).CreateComplete();
    if (!complete || !complete->Value()) return;
    const auto chat = cso->Parent();
    const auto scene = chat ? chat->GetContext<ChatIMSceneContext>() : nullptr;
    const auto manager = scene ? scene->ChatImAvatarSceneViewMgr() : nullptr;
    // Keep::World preserves the old world placement on reparenting; the zero local position set
    // next is what moves the prop onto its parent's origin. Without a timeline root the prop keeps
    // its present parent and is zeroed there.
    if (manager && manager->activeTimelineRoot) {
        Transform()->SetParent(manager->activeTimelineRoot, engine::Keep::World);
    }
    Transform()->SetLocalPosition(Vector3(0));
    Transform()->SetEulerAngles(Vector3(0, kTurn, 0));
    const auto visible = FastChatIMDoubleFurnitureBuidler(cso).ChatIMAvatarVisibleData();
    Transform()->SetActive(!visible || visible->Value());
    if (const auto center = cso->GetParentComp<ChatIMCameraCenterDataComponent>()) center->Raise();
    if (const auto recover = cso->GetView<ChatIMfurniturePlayEndRecoverViewComponent>()) {
        recover->StartCountDownBack();
    }
    // Only the user's own action with an item id ends the indicator. Both ids are then cleared, so
    // a second completion sends nothing.
    const auto state = FastChatIMDoubleFurnitureBuidler(cso).ChatIMAvatarAniStateData();
    if (state && DataCenter::Instance()->IsMe(state->userId) && !state->ItemId.empty()) {
        ChatHelper::ShowResourceLoading(state->ItemId, false);
        state->ItemId.clear();
        state->userId.clear();
    }
}

// Works one way: 1 hides the prop, other values change nothing. The component is cleared along
// with the transform because OnCreateComplete reads it, so a prop still loading also stays hidden.
void ChatIMFurnitureViewComponent::OnRefreshAvatarActive() {
    const auto params = cso->GetParentComp<ChatIMModuleDataComponet>();
    if (!params || params->IsShowAvatar() != 1) return;
    if (const auto visible = FastChatIMDoubleFurnitureBuidler(cso).ChatIMAvatarVisibleData()) {
        visible->SetValue(false);
    }
    Transform()->SetActive(false);
}

// Stopping comes first, so a restart replaces a running countdown, and a prop that is no longer a
// replay loses its old one.
void ChatIMfurniturePlayEndRecoverViewComponent::StartCountDownBack() {
    StopCountDown();
    const auto replay = FastChatIMDoubleFurnitureBuidler(cso).ChatIMAvatarReplayData();
    if (!replay || !replay->Value()) return;  // A live together pose stays until replaced.
    const auto state = FastChatIMDoubleFurnitureBuidler(cso).ChatIMAvatarAniStateData();
    const std::string assetId = state ? state->AssetId : std::string();
    const double seconds = AvatarHelper::GetAnimPlaySeconds(Transform(), assetId, 0, 0);
    CountDownToLive(*this, cso, seconds, replayBack_);
}

// Also called from OnRemove, so the countdown ends with its view.
void ChatIMfurniturePlayEndRecoverViewComponent::StopCountDown() {
    replayBack_.Stop();
    replayBack_ = {};
}

}  // namespace diorama
