/*
 * Two paths meet in the app's friendship record. When the chat's start data arrives, the friend's
 * user record is fetched once and stored there; separately, InitFireTarget loads the fire asset,
 * hangs its instance under the given root and ends in UpdateState, which reads the stored record
 * and queues the matching state. Until fireMono_ is set, UpdateState does nothing.
 */
#include "features/chat/background/fire_view.h"

#include "catalog/pavra_schema.pb.h"
#include "engine/platform/clock.h"
#include "entity/entity.h"
#include "features/chat/background/fire_mono.h"
#include "features/chat/components.h"
#include "features/chat/service/fire_record.h"
#include "services/assets/service_asset_mgr.h"
#include "services/data/data_center.h"
#include "services/root/fire_info.h"
#include "services/root/my_app.h"

namespace diorama {

void ChatIMBackgroundFireViewComponent::OnStart() {
    const auto start = cso->GetParentComp<ChatIMStartInfoDataComponent>();
    if (!start) return;
    // Handles a start record that is already set; the subscription covers one that comes later.
    if (start->Value()) OnChatIMDataDirty();
    startInfo_ = start->OnDirty.Connect({this, [this](const auto&) { OnChatIMDataDirty(); }});
}

void ChatIMBackgroundFireViewComponent::OnRemove() {
    if (const auto fire = std::exchange(fireMono_, nullptr)) fire->ClearAll();
    if (cancellationTokenSource_) cancellationTokenSource_->Cancel();
    startInfo_ = {};
    if (currFireRes_) std::exchange(currFireRes_, nullptr)->Release();
}

void ChatIMBackgroundFireViewComponent::OnChatIMDataDirty() {
    // The first start record wins: later signals return here, so the friend is fetched once per
    // component.
    if (startPrivateChatInfo_) return;
    const auto start = cso->GetParentComp<ChatIMStartInfoDataComponent>();
    if (!start || !start->Value()) return;
    startPrivateChatInfo_ = start->Value();
    DataCenter::Instance()->GetUserInfos(
        {startPrivateChatInfo_->FriendId()},
        {this, [this](const UserList& records, int) {
             if (cso->Destroying()) return;
             OnFriendRecord(records.empty() ? nullptr : FireRecord::FromUser(records.front()));
         }});
}

void ChatIMBackgroundFireViewComponent::OnFriendRecord(const Ref<FireInfoModel>& model) {
    if (model) {
        // A null model leaves the app's record as it was and only reaches the debug line.
        if (const auto record = MyApp::FireInfoData()) record->SetValue(model);
    }
    FireRecord::AppendDebugLine(model ? "] 进入私聊火苗状态值为：" : "] 进入私聊火苗状态值为：null",
                                model.get());
}

Task<> ChatIMBackgroundFireViewComponent::InitFireTarget(Ref<engine::Node> root) {
    if (const auto fire = std::exchange(fireMono_, nullptr)) fire->ClearAll();
    // A load still waiting holds its own token, so after this it releases its result instead of
    // replacing the newer fire.
    if (cancellationTokenSource_) cancellationTokenSource_->Cancel();
    cancellationTokenSource_.emplace();
    const CancellationToken token = cancellationTokenSource_->Token();
    if (!root) co_return;  // The background has no place for a fire.

    const auto result = co_await AttachTaskToComp(
        ServiceAssetMgr::Instance()->GetAssetAndConfAsync(FireAssetId, -1, token), token);
    // The chat, the root or the request may be gone after the wait. currFireRes_ does not hold the
    // result yet, so each early exit must release it here.
    if (!result || token.IsCancellationRequested() || !root || cso->Destroying()) {
        if (result) result->Release();
        co_return;
    }
    const auto instance = result->GetDefaultInstance();
    if (!instance) {
        result->Release();
        co_return;
    }
    // The old result is released only once its replacement has an instance.
    if (currFireRes_) currFireRes_->Release();
    currFireRes_ = result;
    currFireGobj_ = instance;
    currFireConf_ = result->ConfAs<::Asset::Prop>();
    instance->SetParent(root, engine::Keep::Local);
    fireMono_ = instance->GetOrAddComponent<FireMono>();
    UpdateState();
}

void ChatIMBackgroundFireViewComponent::UpdateState() {
    if (!fireMono_) return;
    const auto data = MyApp::FireInfoData();
    const Ref<FireInfoModel> record = data ? data->Value() : nullptr;
    const ChatFireAniState state = FireStateOf(record ? &record->FireStatus : nullptr);
    fireMono_->Init(currFireGobj_, currFireConf_ ? &currFireConf_->common_animation() : nullptr,
                    record ? record->FriendUserId : std::string(), this);
    // isInited_ is false for the first state only and stays true when a new background rebuilds
    // the fire.
    fireMono_->ChangeToState(state, record, isInited_);
    isInited_ = true;
}

}  // namespace diorama
