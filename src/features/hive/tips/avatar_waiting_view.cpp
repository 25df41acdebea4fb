/*
 * Grants avatars their tips, playing the one-off waiting animation first where it is due. Dirty
 * avatars and a change of the new-tip component both lead to the OnDirty coroutine, which either
 * sets the avatar's tip component at once or hides the avatar, loads the animation, plays it, and
 * puts the avatar at rest before granting the tips. Two records prevent repeats: playing_ covers
 * an animation in progress, and a stored flag per group and member covers later visits.
 */
#include "features/hive/tips/avatar_waiting_view.h"

#include <algorithm>

#include "avatar/animation/play_options.h"
#include "engine/scene/waits.h"
#include "entity/entity.h"
#include "features/hive/components.h"
#include "features/hive/tips/avatar_tips.h"
#include "kit/local_storage.h"
#include "services/assets/service_asset_mgr.h"
#include "space/document/element_components.h"
#include "space/document/placement_components.h"
#include "space/interaction/avatar_components.h"
#include "space/interaction/avatar_faster.h"
#include "space/interaction/avatar_helper.h"

namespace diorama {

REGISTER_TYPE(HiveAvatarWaitingView);

namespace {

/// Out of sight, while the animation loads.
constexpr Vector3Int kHiddenPos{999, 999, 999};
constexpr Vector3Int kAnimPos{0, 0, 4};
constexpr Vector3Int kAnimSize{2, 12, 8};
constexpr Vector3Int kRestPos{9, 0, 6};
constexpr int kAnimLoopCount = 1;

// Adds the component if the avatar has none yet, so callers need not prepare it.
void AllowTips(const Ref<CObject>& avatar) {
    avatar->GetOrAddComp<HiveSpaceAvatarTipComp>()->SetValue(true);
}

// Either component may be missing; that half is then skipped.
void Place(const Ref<CObject>& avatar, const FurniturePlacement& placement,
           const Vector3Int& size) {
    if (const auto sized = avatar->GetComp<SizeComponent>()) sized->SetSize(size);
    if (const auto placed = avatar->GetComp<SpacePlacementComponent>()) {
        placed->SetPlacement(placement);
    }
}

}  // namespace

// Needs hiveKey_ from OnStart. For group "g1" and user "u7" the key is
// "g1_first_hive_waiting_anim_u7". Changing the format would make stored flags unreadable and play
// the animations again.
std::string HiveAvatarWaitingView::WaitingKey(std::string_view userId) const {
    return hiveKey_ + "_" + std::string(userId);
}

void HiveAvatarWaitingView::OnStart() {
    subscriptions_.push_back(
        cso->GetCollection<AvatarUserIdComponent, CreateCompleteComponent>()->OnDirty.Connect(
            {this, &HiveAvatarWaitingView::OnAvatarDirty}));
    // Kept so that OnRemove detaches from the very component subscribed to here.
    newTip_ = cso->GetComp<HiveZoneNeedShowNewTip>();
    if (newTip_) newTip_->OnDirty += {this, &HiveAvatarWaitingView::OnNewTipChange};
    const auto module = cso->GetComp<HiveModuleDataComponent>();
    const auto params = module ? module->Value() : nullptr;
    hiveKey_ = (params ? params->groupId : std::string()) + kKeySuffix;
}

void HiveAvatarWaitingView::OnRemove() {
    subscriptions_.clear();
    if (newTip_) newTip_->OnDirty -= {this, &HiveAvatarWaitingView::OnNewTipChange};
    newTip_ = nullptr;
}

// An avatar still being created is passed over; it comes back when its CreateCompleteComponent
// turns dirty.
void HiveAvatarWaitingView::OnAvatarDirty(const Ref<CObject>& avatar,
                                          const Ref<CSODirtyComponent<>>&) {
    const auto complete = FastAvatar(avatar).CreateComplete();
    if (complete && complete->Value()) OnDirty(avatar);
}

// Avatars completed while the hint was still due were turned away by OnDirty and may send no
// further event, so all of them are gone through again once the hint is done.
void HiveAvatarWaitingView::OnNewTipChange(const Ref<CSODirtyComponent<>>&) {
    const auto tip = cso->GetComp<HiveZoneNeedShowNewTip>();
    if (!tip || tip->NeedShowNewTip()) return;
    for (const auto& avatar :
         cso->GetCollection<AvatarUserIdComponent, CreateCompleteComponent>()->ObjectList()) {
        const auto complete = avatar->GetComp<CreateCompleteComponent>();
        if (complete && complete->Value() && !avatar->Destroying()) OnDirty(avatar);
    }
}

// Takes its own reference, because a coroutine may outlive the caller's.
Task<> HiveAvatarWaitingView::OnDirty(Ref<CObject> avatar) {
    const auto tip = cso->GetComp<HiveZoneNeedShowNewTip>();
    const auto group = cso->GetComp<HiveGroupDataComponent>();
    if (!tip || tip->NeedShowNewTip() || !group) co_return;
    const std::string userId = AvatarHelper::GetSpaceAvatarUid(avatar);
    const auto waiting = group->GetWaitingUserIdList();
    if (std::ranges::find(waiting, userId) == waiting.end()) {
        AllowTips(avatar);
        co_return;
    }
    // The animation's own placement changes make the avatar dirty again meanwhile.
    if (playing_.contains(avatar.get())) co_return;
    const std::string key = WaitingKey(userId);
    if (LocalStorage::GetBool(key, false)) {
        AllowTips(avatar);
        co_return;
    }

    // Removes the avatar from playing_ on every way out, including the early returns below. The
    // pointer serves only as a key, so this works even after the avatar is gone.
    const struct Playing {
        std::unordered_set<const CObject*>& set;
        const CObject* avatar;
        ~Playing() { set.erase(avatar); }
    } playing{playing_, *playing_.insert(avatar.get()).first};

    // Stored before it plays, so that an interrupted animation is not played again.
    const auto placement = avatar->GetComp<SpacePlacementComponent>();
    if (placement) placement->SetPos(kHiddenPos);
    LocalStorage::SetBool(key, true);
    if (placement) placement->ForceDirty();

    const Weak<CObject> weak = avatar;
    // Lets go of the avatar during the waits; it is locked again after each one.
    avatar = nullptr;
    co_await AttachTaskToComp(
        ServiceAssetMgr::Instance()->GetAssetAndConfAsync(kWaitingAnimAssetId));
    if (IsCanceled()) co_return;
    // The lock ends with this block, so nothing from it is held through the delay. If the avatar
    // is gone, the check after the delay ends the coroutine.
    if (auto shown = weak.Lock(); shown && !shown->Destroying()) {
        Place(shown, {kAnimPos, FaceDirection::FaceX, ObjRotation::Zero}, kAnimSize);
        if (const auto motion = shown->GetComp<AvatarMotionComponent>()) {
            const auto options = New<OrmAnimPlayOptions>();
            options->loopCount = kAnimLoopCount;
            motion->SetMotionInfo(kWaitingAnimAssetId, 0, true, options);
        }
    }

    // The end is timed, not signalled, so kWaitingAnimSeconds has to match the asset.
    co_await AttachTaskToComp(engine::Delay(kWaitingAnimSeconds));
    if (IsCanceled()) co_return;
    const auto shown = weak.Lock();
    if (!shown || shown->Destroying()) co_return;
    const auto motion = shown->GetComp<AvatarMotionComponent>();
    // If another motion has replaced the waiting one, placement and motion are left alone. The
    // tips then come with the avatar's next dirty event, which finds the stored flag.
    if (!motion || !motion->Motion().contains(kWaitingAnimAssetId)) co_return;
    Place(shown, {kRestPos, FaceDirection::FaceY, ObjRotation::Turn1},
          AvatarHelper::GetAvatarDefaultSize());
    // The waiting motion is cleared before the default one is set, and one ForceDirty announces
    // both changes.
    motion->ClearMotion();
    AvatarHelper::SetAvatarDefaultMotion(*motion);
    motion->ForceDirty();
    // Last, so that the tips find the avatar in its resting place.
    AllowTips(shown);
}

}  // namespace diorama
