/*
 * Swaps the chat's background in step with the friendship record: a change keeps what shows,
 * leaves a download running or starts another in its place. Two ids carry the state, the one shown
 * and the one on its way, and the cancellation source belongs to the latter. A finished download
 * replaces the nodes under "BgObj", hands the fire's place to the fire view and only then releases
 * the resource behind the old background.
 */
#include "features/chat/background/background_view.h"

#include "base/snapshot.h"
#include "entity/entity.h"
#include "features/chat/background/background_builder.h"
#include "features/chat/background/fire_view.h"
#include "features/chat/camera/camera_scene_view.h"
#include "features/chat/states/chat_builder.h"
#include "services/assets/service_asset_mgr.h"
#include "services/root/fire_info.h"
#include "services/root/my_app.h"

namespace diorama {

void ChatIMBackgroundBuilder::OnBuild(const Ref<CObject>& cso, const Args& /*args*/) {
    cso->AddComp<ChatIMBackgroundDataComponent>();
    cso->AddView<ChatIMBackgroundViewComponent>();
    cso->AddView<ChatIMBackgroundFireViewComponent>();
}

void ChatIMBackgroundAbility::CreateBackGroundCSO() {
    backGroundCObject_ =
        CSO::CreateWithParent<ChatIMBackgroundBuilder>(cso, "ChatIMBackgroundCObject");
}

void ChatIMBackgroundAbility::SetBackGroundData(std::string bgId) {
    if (!backGroundCObject_) return;
    if (const auto data = backGroundCObject_->GetComp<ChatIMBackgroundDataComponent>()) {
        data->SetValue(std::move(bgId));
    }
}

void ChatIMBackgroundViewComponent::OnStart() {
    const auto scene = cso->GetContext<ChatIMSceneContext>();
    const auto camera = scene ? scene->ChatImCameraSceneView() : nullptr;
    bgSpriteGo_ = camera ? camera->GetNode()->FindDeep("BgObj") : nullptr;
    if (!bgSpriteGo_) Log::Warning("The chat scene has no \"BgObj\" for its background");
    if (const auto record = MyApp::FireInfoData()) {
        fireRecord_ =
            record->OnDirty.Connect({this, [this](const auto&) { OnFireInfoDataDirty(); }});
    }
}

void ChatIMBackgroundViewComponent::OnRemove() {
    if (const auto data = cso->GetComp<ChatIMBackgroundDataComponent>()) data->SetValue({});
    fireRecord_ = {};
    CancelDownload();
    currBackGroudId_.clear();
    downloadingBgId_.clear();
    bgSpriteGo_ = nullptr;
    currBackGround_ = nullptr;
    currBackGroundRes_ = nullptr;
}

// The waiting coroutine holds its own token, so it still sees the cancellation after the source is
// gone.
void ChatIMBackgroundViewComponent::CancelDownload() {
    if (source_) source_->Cancel();
    source_.reset();
}

void ChatIMBackgroundViewComponent::OnFireInfoDataDirty() {
    OnChatBackground();
}

// With A shown and B on its way, a record naming A cancels B, one naming B again changes nothing,
// and one naming C cancels B and asks for C.
void ChatIMBackgroundViewComponent::OnChatBackground() {
    const auto data = MyApp::FireInfoData();
    const auto record = data ? data->Value() : nullptr;
    if (!record) return;
    const std::string& bgId = record->BackgroundImg3dAssetId;
    if (!currBackGroudId_.empty() && currBackGroudId_ == bgId) {
        // Back to the background that shows: one that was on its way would replace it.
        if (!downloadingBgId_.empty()) {
            CancelDownload();
            downloadingBgId_.clear();
        }
        // A change of the record that keeps the same background still has to reach the fire view.
        if (const auto fire = cso->GetView<ChatIMBackgroundFireViewComponent>()) {
            fire->UpdateState();
        }
        return;
    }
    if (downloadingBgId_ == bgId && !bgId.empty()) return;
    if (!downloadingBgId_.empty()) CancelDownload();
    DownloadChatBg(bgId);
}

// The id is taken by value because the coroutine outlives the call, and the record that the
// caller's reference points into may be gone by the time it resumes.
Task<> ChatIMBackgroundViewComponent::DownloadChatBg(std::string bgId) {
    downloadingBgId_ = bgId;
    source_.emplace();
    const CancellationToken token = source_->Token();
    const auto result = co_await AttachTaskToComp(
        ServiceAssetMgr::Instance()->GetAssetAndConfAsync(bgId, -1, token, BusinessType::Global));
    if (IsCanceled() || token.IsCancellationRequested()) co_return;
    if (!result || !result->IsValid()) {
        Log::Warning("The chat background {} did not load", bgId);
        // A failed id may be asked for again.
        if (downloadingBgId_ == bgId) downloadingBgId_.clear();
        co_return;
    }
    if (cso->Destroying()) {
        result->Release();
        co_return;
    }
    try {
        OnChatBgDownloadComplete(result);
    } catch (const std::exception& error) {
        Log::Warning("The chat background {} cannot be shown: {}", bgId, error.what());
    }
}

void ChatIMBackgroundViewComponent::OnChatBgDownloadComplete(const Ref<ResLoadResult>& result) {
    const auto instance = bgSpriteGo_ ? result->GetDefaultInstance() : nullptr;
    if (!instance) {
        downloadingBgId_.clear();
        result->Release();
        return;
    }
    currBackGroudId_ = std::exchange(downloadingBgId_, {});
    // The loop walks a copy because destroying a child can change the list. It runs before the new
    // instance is attached, which would otherwise be swept away with the old ones.
    for (const auto& child : Snapshot(bgSpriteGo_->Children())) {
        child->SetActive(false);
        child->Destroy();
    }
    instance->SetParent(bgSpriteGo_);
    instance->ResetLocal();
    instance->SetPosition(instance->Position() + Vector3(offset_, 0, 0));

    const auto place = instance->Find("huolu");
    if (!place)
        Log::Warning("The chat background {} has no \"huolu\" for its fire", currBackGroudId_);
    if (const auto fire = cso->GetView<ChatIMBackgroundFireViewComponent>()) {
        fire->InitFireTarget(place);
    }
    if (currBackGround_ && currBackGround_ != instance) currBackGround_->Destroy();
    currBackGround_ = instance;
    // The old resource can go now that its nodes have been destroyed; the new one is held for as
    // long as its background shows.
    if (currBackGroundRes_) currBackGroundRes_->Release();
    currBackGroundRes_ = result;
    source_.reset();
}

// The shift is measured from the local origin, not added to the last one: 1.5 and then 2 leaves 2,
// not 3.5. It is also remembered, so a background that arrives later starts with it.
void ChatIMBackgroundViewComponent::SetBackGroundX(float offset) {
    offset_ = offset;
    if (!currBackGround_) return;
    currBackGround_->SetLocalPosition(Vector3(0));
    currBackGround_->SetPosition(currBackGround_->Position() + Vector3(offset, 0, 0));
}

}  // namespace diorama
