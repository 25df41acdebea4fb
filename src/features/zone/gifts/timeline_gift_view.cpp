/*
 * Loads effect gifts as scene instances and shows them over the local user's head when the zone's
 * timeline data says so. LoadEffectGiftInstance turns a failed or cancelled load into an empty
 * instance, so its callers test the result instead of catching. In the view, ShowEffect replaces
 * the current effect and any load under way, while hiding also gives the camera back. Each load
 * has its own cancellation source, which keeps a late result from appearing after a newer request.
 */
#include "features/zone/gifts/timeline_gift_view.h"

#include "catalog/schema_tool.h"
#include "entity/entity.h"
#include "services/assets/res_load_result.h"
#include "services/assets/service_asset_mgr.h"
#include "services/data/data_center.h"
#include "space/camera/space_camera_abilities.h"
#include "space/document/element_components.h"
#include "space/document/space_contexts.h"
#include "space/elements/zone_gift_components.h"
#include "space/interaction/avatar_components.h"
#include "space/interaction/avatar_faster.h"
#include "space/interaction/avatar_helper.h"

namespace diorama {

void EffectGiftInstance::ShowIdle(bool idle) const {
    if (!node) return;
    if (const auto fly = node->Find(kFlyName)) fly->SetActive(!idle);
    if (const auto rest = node->Find(kIdleName)) rest->SetActive(idle);
}

void EffectGiftInstance::Destroy() {
    // The field is emptied first, so a second call finds nothing to destroy. The node goes before
    // the asset that keeps its resources loaded.
    if (node) std::exchange(node, nullptr)->DestroyNow();
    asset = nullptr;
}

Task<EffectGiftInstance> LoadEffectGiftInstance(std::string assetId, Ref<engine::Node> parent,
                                                CancellationToken token) {
    if (assetId.empty()) co_return EffectGiftInstance{};
    const std::int64_t pid = SchemaTool::GetPropertyId(assetId);
    Ref<ResLoadResult> result;
    try {
        result = co_await ServiceAssetMgr::Instance()->GetAssetAndConfAsync(pid, -1, token,
                                                                            BusinessType::Global);
    } catch (const std::exception& error) {
        Log::Warning("The effect gift {} cannot be loaded: {}", assetId, error.what());
        co_return EffectGiftInstance{};
    }
    // Asked again after the wait, since a load can complete although it was cancelled; no instance
    // has been made yet, so there is nothing to clean up.
    if (!result || token.IsCancellationRequested()) co_return EffectGiftInstance{};
    EffectGiftInstance effect{result->GetDefaultInstance(parent), result};
    if (!effect) co_return EffectGiftInstance{};
    co_return effect;
}

void PersonalZoneTimeLineGiftView::OnStart() {
    if (const auto data = cso->GetComp<PersonalZoneGiftTimeLineDataComponent>()) {
        subscription_ =
            data->OnDirty.Connect({this, &PersonalZoneTimeLineGiftView::ShowTimelineEffect});
    }
}

void PersonalZoneTimeLineGiftView::OnRemove() {
    subscription_ = {};
    // A running ShowEffect holds its own copy of the token, so it still sees the cancellation
    // after the source is gone.
    if (cts_) cts_->Cancel();
    cts_.reset();
    DestroyCurrent();
}

void PersonalZoneTimeLineGiftView::DestroyCurrent() {
    currentEffect_.Destroy();
}

void PersonalZoneTimeLineGiftView::ShowTimelineEffect(const Ref<CSODirtyComponent<>>& component) {
    const auto data = component.As<PersonalZoneGiftTimeLineDataComponent>();
    if (!data) return;
    switch (data->DirtyType) {
        case EffectGiftTimelineDirtyType::Hiden:
            // A load still running would put its effect up after the timeline went.
            if (cts_) cts_->Cancel();
            cts_.reset();
            DestroyCurrent();
            RestoreFraming();
            break;
        case EffectGiftTimelineDirtyType::ShowEffect: ShowEffect(); break;
        default: break;
    }
}

Task<> PersonalZoneTimeLineGiftView::ShowEffect() {
    DestroyCurrent();
    if (cts_) cts_->Cancel();
    cts_.reset();
    const auto spaceId = cso->GetContext<SpaceIdContext>();
    const std::string owner = spaceId ? spaceId->SpaceId : std::string();
    const std::string avatarUid =
        AvatarHelper::RealUid2SpaceUid(DataCenter::Instance()->MyUserId, owner);
    if (const auto focus = cso->GetAbility<SpaceCameraFocusAbility>()) {
        // Kept from the first effect of a showing: when a second follows without a hide, the
        // camera is already close in, and that framing is not the one to return to.
        if (!framingBefore_) framingBefore_ = focus->AimedFraming();
        focus->FocusPlayer(avatarUid);
    }
    const auto avatar = cso->GetChildByKey<AvatarUserIdComponent>(avatarUid);
    const auto data = cso->GetComp<PersonalZoneGiftTimeLineDataComponent>();
    const auto gift = data ? data->GetEffectDataById(data->CurrentEffectID) : nullptr;
    if (!avatar || !gift) co_return;
    // Created only once there is something to load, after the early return.
    cts_.emplace();
    const CancellationToken token = cts_->Token();
    auto effect = co_await LoadEffectGift(gift->AssetID.value_or(""), token);
    // A newer ShowEffect has cancelled this token, so the older result is destroyed here and
    // cannot replace the newer effect.
    if (token.IsCancellationRequested() || !Added()) {
        effect.Destroy();
        co_return;
    }
    currentEffect_ = std::move(effect);
    if (!currentEffect_) co_return;
    // The avatar may have begun to go while the effect loaded; the effect then stays where it was
    // created.
    const auto pos = avatar->Destroying() ? nullptr : FastAvatar(avatar).AvatarPosInfo();
    if (pos) currentEffect_.node->SetPosition(pos->GetHeadPoint());
}

void PersonalZoneTimeLineGiftView::RestoreFraming() {
    // Emptied as it is read, so a second hide moves nothing and the next showing records its
    // framing afresh.
    const auto framing = std::exchange(framingBefore_, std::nullopt);
    const auto focus = cso->GetAbility<SpaceCameraFocusAbility>();
    if (framing && focus) focus->BackToFraming(*framing);
}

Task<EffectGiftInstance> PersonalZoneTimeLineGiftView::LoadEffectGift(
    std::string assetId, CancellationToken cancellation) {
    auto effect = co_await LoadEffectGiftInstance(std::move(assetId), Transform(), cancellation);
    // Removing the view cancels its load, so a cancelled one must not look at the view.
    if (cancellation.IsCancellationRequested() || !Added() || cso->Destroying()) {
        effect.Destroy();
        co_return EffectGiftInstance{};
    }
    // There is no flight in this view, so the resting part is shown from the start.
    effect.ShowIdle(true);
    co_return effect;
}

}  // namespace diorama
