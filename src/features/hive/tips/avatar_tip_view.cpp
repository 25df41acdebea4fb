/*
 * Hangs name tips and waiting tips on the avatars of the hive zone. When an avatar's
 * HiveSpaceAvatarTipComp turns dirty, the user's record is requested for the name tip, and a
 * member on the waiting list also gets a far and a near waiting tip. A change of the group data
 * takes the waiting tips from those no longer on the list. The avatar's component holds the open
 * tips, so a new one can close the one it replaces; each follows its avatar and closes once the
 * avatar or the zone is gone.
 */
#include "features/hive/tips/avatar_tip_view.h"

#include <algorithm>

#include "entity/entity.h"
#include "features/hive/components.h"
#include "features/hive/tips/avatar_tips.h"
#include "services/data/data_center.h"
#include "services/users/user_info.h"
#include "space/document/element_components.h"
#include "space/interaction/avatar_components.h"
#include "space/interaction/avatar_helper.h"
#include "space/tips/ui_tips.h"

namespace diorama {

REGISTER_TYPE(HiveAvatartipView);

namespace {

// Subtracted from the height of the body position: a body point at 1.0 puts the name at 0.55.
constexpr float kNameTipDrop = 0.45f;
/// Metres above the head point, the middle of the head, at which the waiting tips' lower edges
/// stand: clear of the hair and of any hat, so that they never cover the member's face, whatever
/// the camera's size.
constexpr float kWaitingTipLift = 0.7f;

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::ranges::find(ids, id) != ids.end();
}

Ref<UITips2d> TipsOf(const Ref<CObject>& zone) {
    // Null when the zone, its context or the tip root is missing; callers check before they open
    // anything.
    const auto context = zone ? zone->GetContext<UITips2dContext>() : nullptr;
    return context ? context->Tips2d() : nullptr;
}

bool Gone(const Weak<CObject>& object) {
    const auto alive = object.Lock();
    // An object being destroyed already counts as gone, so its tips close without waiting for the
    // last reference to drop.
    return !alive || alive->Destroying();
}

enum class Anchor { Body, Head };

/// Makes `tip` follow a point of the avatar. `before` runs each time the point is asked for. Once
/// the zone or the avatar is gone the tip closes itself and `field` forgets it.
template <class Tip>
void FollowAvatar(const Ref<Tip>& tip, const Ref<CObject>& zone, const Ref<CObject>& avatar,
                  Anchor anchor, Vector3 offset, Ref<Tip> HiveSpaceAvatarTipComp::* field,
                  std::function<void(Tip&)> before) {
    // The tip keeps the closure below, so it holds weak references and does not prolong the life
    // of the avatar, the zone or the tip.
    const Weak<CObject> weakZone = zone;
    const Weak<CObject> weakAvatar = avatar;
    const Weak<Tip> weakTip = tip;
    const Weak<UITips2d> weakTips = TipsOf(zone);
    tip->Follow(
        [=]() -> std::optional<Vector3> {
            const auto shown = weakTip.Lock();
            if (Gone(weakZone) || Gone(weakAvatar)) {
                // An avatar being destroyed can still be locked. Its field is cleared just when it
                // names this tip, so that a replacement stored meanwhile is not forgotten.
                if (const auto owner = weakAvatar.Lock()) {
                    if (const auto comp = owner->GetComp<HiveSpaceAvatarTipComp>();
                        comp && comp.get()->*field == shown) {
                        comp.get()->*field = nullptr;
                    }
                }
                if (const auto root = weakTips.Lock()) root->Close(shown);
                return Vector3(0);
            }
            // The waiting tips use this call to switch themselves on or off by the camera state
            // before their point is worked out.
            if (shown && before) before(*shown);
            const auto pos = weakAvatar.Lock()->GetComp<AvatarPosInfoComponent>();
            if (!pos) return Vector3(0);
            return (anchor == Anchor::Body ? pos->GetBodyPosition() : pos->GetHeadPoint()) + offset;
        },
        Vector3(0));
}

bool IsFar(const Weak<CObject>& zone) {
    const auto owner = zone.Lock();
    const auto camera = owner ? owner->GetComp<HiveZoneCameraStateDataComponent>() : nullptr;
    // Without a camera state the zone counts as far, so the far tip shows and the near one stays
    // hidden.
    return !camera || camera->Value() == HiveCameraState::Far;
}

}  // namespace

void HiveAvatartipView::OnStart() {
    subscriptions_.push_back(cso->GetCollection<HiveSpaceAvatarTipComp>()->OnDirty.Connect(
        {this, &HiveAvatartipView::OnDirty}));
    // Kept in a member so that OnRemove detaches from the very component attached to here.
    group_ = cso->GetComp<HiveGroupDataComponent>();
    if (group_) group_->OnDirty += {this, &HiveAvatartipView::OnDataChange};
}

void HiveAvatartipView::OnRemove() {
    subscriptions_.clear();
    if (group_) group_->OnDirty -= {this, &HiveAvatartipView::OnDataChange};
    group_ = nullptr;
}

void HiveAvatartipView::OnDirty(const Ref<CObject>& avatar, const Ref<CSODirtyComponent<>>&) {
    const auto comp = avatar->GetComp<HiveSpaceAvatarTipComp>();
    const auto group = cso->GetComp<HiveGroupDataComponent>();
    if (!comp || !comp->Value() || !group || avatar->Destroying()) return;
    waitingUserIds_ = group->GetWaitingUserIdList();
    const std::string userId = AvatarHelper::GetSpaceAvatarUid(avatar);

    // The records may arrive after the avatar or the zone has gone, so the callback locks both
    // again and looks up the tips and the component anew.
    const Weak<CObject> weakAvatar = avatar;
    const Weak<CObject> weakZone = cso;
    DataCenter::Instance()->GetUserInfos(
        {userId}, [weakAvatar, weakZone, userId](const UserList& records, int) {
            const auto avatar = weakAvatar.Lock();
            const auto zone = weakZone.Lock();
            if (!avatar || !zone || avatar->Destroying() || zone->Destroying()) return;
            // The list may contain null records, so the user is looked for by id, not taken from
            // the front.
            const auto record = std::ranges::find_if(
                records, [&](const auto& r) { return r && r->UserId() == userId; });
            const auto tips = TipsOf(zone);
            const auto comp = avatar->GetComp<HiveSpaceAvatarTipComp>();
            if (record == records.end() || !tips || !comp) return;
            // The component can turn dirty repeatedly, and each answer opens a tip; closing the
            // previous one leaves a single name.
            if (comp->nameTip) tips->Close(comp->nameTip);
            const auto tip = tips->Open<HiveAvatarNameTip>(TipsLayer::Normal, 0, {*record, false});
            FollowAvatar<HiveAvatarNameTip>(tip, zone, avatar, Anchor::Body,
                                            Vector3(0, -kNameTipDrop, 0),
                                            &HiveSpaceAvatarTipComp::nameTip, nullptr);
            comp->nameTip = tip;
        });

    const auto room = avatar->Parent();
    const auto ban = room ? room->GetComp<HiveSpaceBanStatusDataComponent>() : nullptr;
    // This does not wait for the user record. In a banned room the waiting tips are left out.
    if (Contains(waitingUserIds_, userId) && !(ban && ban->Value)) {
        CreateWaitingTip(avatar, group->GetWaitingUserTime(userId));
    }
}

void HiveAvatartipView::CreateWaitingTip(const Ref<CObject>& avatar, std::int64_t joinTime) {
    const auto tips = TipsOf(cso);
    const auto comp = avatar ? avatar->GetComp<HiveSpaceAvatarTipComp>() : nullptr;
    if (!tips || !comp) return;
    const std::string userId = AvatarHelper::GetSpaceAvatarUid(avatar);
    const Weak<CObject> weakZone = cso;

    // The far and near tips are both opened now and follow the same point. IsFar then decides
    // which is active, so a camera change needs no reopening.
    if (comp->farTip) tips->Close(comp->farTip);
    const auto far = tips->Open<HiveAvatarWaitingTip>(TipsLayer::Normal, 0, {userId, joinTime});
    FollowAvatar<HiveAvatarWaitingTip>(
        far, cso, avatar, Anchor::Head, Vector3(0, kWaitingTipLift, 0),
        &HiveSpaceAvatarTipComp::farTip,
        [weakZone](HiveAvatarWaitingTip& tip) { tip.SetActive(IsFar(weakZone)); });
    comp->farTip = far;

    if (comp->nearTip) tips->Close(comp->nearTip);
    const auto near =
        tips->Open<HiveAvatarWaitingTipNear>(TipsLayer::Normal, 0, {joinTime, cso, avatar});
    FollowAvatar<HiveAvatarWaitingTipNear>(
        near, cso, avatar, Anchor::Head, Vector3(0, kWaitingTipLift, 0),
        &HiveSpaceAvatarTipComp::nearTip,
        [weakZone](HiveAvatarWaitingTipNear& tip) { tip.SetActive(!IsFar(weakZone)); });
    comp->nearTip = near;
}

// Only takes tips away: someone newly on the waiting list gets theirs through OnDirty. Name tips
// are left alone.
void HiveAvatartipView::OnDataChange(const Ref<CSODirtyComponent<>>&) {
    const auto group = cso->GetComp<HiveGroupDataComponent>();
    if (!group) return;
    waitingUserIds_ = group->GetWaitingUserIdList();
    const auto tips = TipsOf(cso);
    for (const auto& avatar : cso->GetCollection<AvatarUserIdComponent>()->ObjectList()) {
        const auto comp = avatar->GetComp<HiveSpaceAvatarTipComp>();
        if (!comp || Contains(waitingUserIds_, AvatarHelper::GetSpaceAvatarUid(avatar))) continue;
        if (tips && comp->nearTip) tips->Close(comp->nearTip);
        if (tips && comp->farTip) tips->Close(comp->farTip);
        // Cleared so that a later CreateWaitingTip does not close the same tips again.
        comp->nearTip = nullptr;
        comp->farTip = nullptr;
    }
}

}  // namespace diorama
