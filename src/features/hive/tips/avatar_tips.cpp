/*
 * Fills the three tips over an avatar and keeps the two waiting ones current. Each tip reads its
 * arguments by position in OnOpen, so whoever opens it must keep their order. The waiting tips
 * turn the join time into an end time once, then rebuild their text from the server's clock in
 * every LateUpdate. Showing and hiding goes through SetActive and Fade, and the tween is stored so
 * that the next switch or the view's destruction can kill it. The Near tip also works out its hint
 * line afresh each frame.
 */
#include "features/hive/tips/avatar_tips.h"

#include <fmt/format.h>
#include <cstdlib>
#include <iterator>

#include "base/type_info.h"
#include "bridge/server_time.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/canvas_tweens.h"
#include "engine/canvas/layout.h"
#include "entity/entity.h"
#include "features/hive/components.h"
#include "features/hive/hive_module.h"
#include "kit/time_utility.h"
#include "services/data/data_center.h"
#include "services/modules/module_mgr.h"
#include "services/root/host_abilities.h"
#include "services/root/my_app.h"
#include "services/users/user_info.h"
#include "space/document/element_components.h"
#include "space/interaction/avatar_faster.h"
#include "space/interaction/avatar_helper.h"

namespace diorama {

REGISTER_TYPE(HiveAvatarNameTip);
REGISTER_TYPE(HiveAvatarWaitingTip);
REGISTER_TYPE(HiveAvatarWaitingTipNear);
REGISTER_TYPE(HiveSpaceAvatarTipComp);

namespace {

constexpr float kFadeSeconds = 0.5f;
constexpr float kHostPadding = 3;
constexpr float kPlainPadding = 12;
// Reserved once in OnOpen so that the per-frame rewrites reuse the storage. The longer text, the
// label plus "05:07", takes 20 bytes in UTF-8.
constexpr std::size_t kTextCapacity = 100;
constexpr std::string_view kMingleToast = "快去和群里的小伙伴互动，获得认可吧";
constexpr std::string_view kTrialEnds = "试用期结束";
constexpr std::string_view kVoteDialog = "showTryoutVoteDialog";
constexpr std::string_view kVoteHint = "点击为TA投票";
constexpr std::string_view kVoteHintName = "VoteHint";

/// "D2": at least two digits.
void AppendTwoDigits(std::string& out, std::int64_t value) {
    fmt::format_to(std::back_inserter(out), "{:02}", value);
}

/// Shows `node` and fades its canvas group in, or fades it out and then hides it. Kills the fade
/// that ran before, so a quick back-and-forth ends where it was last sent.
Ref<engine::Tween> Fade(const Ref<engine::Node>& node, bool active, Ref<engine::Tween> running) {
    if (running) running->Kill();
    if (!node) return nullptr;
    const auto group = node->GetComponent<engine::CanvasGroup>();
    // Activated before the fade starts, since an inactive node would not show it; hiding is left
    // to the fade's end.
    if (active) node->SetActive(true);
    // With no canvas group there is nothing to fade, so the node switches at once and no tween is
    // returned.
    if (!group) {
        node->SetActive(active);
        return nullptr;
    }
    auto tween = engine::TweenAlpha(group, active ? 1.0f : 0.0f, kFadeSeconds);
    if (!active) {
        // Held weakly, so the callback does not keep the node alive and does nothing if the node
        // goes before the fade ends.
        const Weak<engine::Node> weak = node;
        tween->OnComplete([weak] {
            if (const auto shown = weak.Lock()) shown->SetActive(false);
        });
    }
    return tween;
}

}  // namespace

// Seconds are cut off, not rounded. With 5 h 7 min 42 s left the span is 18,462,000 ms: divided by
// kHour it gives 5, divided by kMinute it gives 307, and 307 % 60 is 7, so "05:07" is appended.
// The last minute therefore already reads "00:00".
void FormatFarTime(std::int64_t timeOut, std::string& out) {
    constexpr std::int64_t kHour = 3'600'000;
    constexpr std::int64_t kMinute = 60'000;
    const auto end = TimeUtility::UnixMillTimeStampToDateTime(timeOut);
    const auto now = ServerTimeTool::GetServerTimeDateTime();
    // Both are wall-clock readings of the same zone; their difference is the span left. Once it
    // is spent the trial has ended, until the group data drops the member from the waiting list.
    const std::int64_t span =
        std::max<std::int64_t>(end.ToUnixMilliseconds() - now.ToUnixMilliseconds(), 0);
    AppendTwoDigits(out, span / kHour % 24);
    out.push_back(':');
    AppendTwoDigits(out, span / kMinute % 60);
}

// Name tip

void HiveAvatarNameTip::OnOpen(const Args& args) {
    userInfo_ = args.GetOr<Ref<asset_user_info>>(0);
    isHost_ = args.GetOr<bool>(1);
    if (!viewRef || !userInfo_) return;
    viewRef->AvatarName->SetText(userInfo_->GetNickName());

    viewRef->AvatarHeadInfo->SetActive(isHost_);
    const auto row = viewRef->AvatarInfo->GetComponent<engine::HorizontalLayoutGroup>();
    if (row) {
        auto padding = row->GetPadding();
        // Only the left side changes; the other three keep what the template set, which is why the
        // padding is read, edited and written back.
        padding.left = isHost_ ? kHostPadding : kPlainPadding;
        row->SetPadding(padding);
    }

    // Exactly one icon shows. Any record whose sex is not kBoySex, including one without
    // userinfos, gets the female one.
    const bool boy = userInfo_->userinfos && userInfo_->userinfos->sex == kBoySex;
    viewRef->MaleIcon->SetActive(boy);
    viewRef->FemaleIcon->SetActive(!boy);

    // The pill's rounded image takes its size from the rectangle the layout gives it.
    if (const auto rect = viewRef->AvatarInfo->GetComponent<engine::RectTransform>()) {
        // Comes after the name, icons and padding are set, so that the layout measures the final
        // content.
        engine::RebuildLayout(*rect);
    }
}

// Far waiting tip

void HiveAvatarWaitingTip::OnOpen(const Args& args) {
    sb_.reserve(kTextCapacity);
    if (!viewRef) return;
    // Starts shown, in step with isActive_ being true, so a first SetActive(true) changes nothing
    // and a first SetActive(false) fades out.
    viewRef->FarAvatarWatingInfo->GetNode()->SetActive(true);
    viewRef->FarAvatarWatingInfo->onClick += {this, &HiveAvatarWaitingTip::OnClick};
    userId_ = args.GetOr<std::string>(0);
    // A join time of 1,700,000,000,000 gives an end of 1,700,086,400,000.
    timeOut_ = args.GetOr<std::int64_t>(1) + kHiveTrialMilliseconds;
}

void HiveAvatarWaitingTip::LateUpdate() {
    UITipsView::LateUpdate();
    if (!viewRef) return;
    // FormatFarTime appends, so without this the text would grow every frame.
    sb_.clear();
    FormatFarTime(timeOut_, sb_);
    viewRef->FarTimeTip->SetText(sb_);
}

void HiveAvatarWaitingTip::OnClick() {
    if (DataCenter::Instance()->IsMe(userId_)) MyApp::ToastAbility()->ShowNAToast(kMingleToast);
}

void HiveAvatarWaitingTip::SetActive(bool active) {
    // The state may be sent again on every frame; without this check each call would restart the
    // fade.
    if (active == isActive_) return;
    isActive_ = active;
    // The old tween goes in to be killed and the new one replaces it. This holds without a view
    // too: Fade then only kills and returns null.
    tween_ = Fade(viewRef ? viewRef->FarAvatarWatingInfo->GetNode() : nullptr, active, tween_);
}

void HiveAvatarWaitingTip::OnViewDestroy() {
    // Stops a fade still running when the view goes, and empties the field so that it cannot be
    // killed twice.
    if (tween_) std::exchange(tween_, nullptr)->Kill();
}

// Near waiting tip

void HiveAvatarWaitingTipNear::OnOpen(const Args& args) {
    // The join time comes first here, while the Far tip takes it second.
    timeOut_ = args.GetOr<std::int64_t>(0) + kHiveTrialMilliseconds;
    sb_.reserve(kTextCapacity);
    // Kept as weak references: an open tip does not keep the zone or the avatar alive, and each
    // use must lock them again and handle null.
    hiveCso_ = args.GetOr<Ref<CObject>>(1);
    avatarCso_ = args.GetOr<Ref<CObject>>(2);
    if (!viewRef) return;
    // Hidden without a fade, in step with isActive_ starting false.
    viewRef->AvatarWatingInfo->SetActive(false);
    if (const auto button = viewRef->AvatarWatingInfo->GetComponent<engine::Button>()) {
        button->onClick += {this, &HiveAvatarWaitingTipNear::OnClickAvatarWatingInfo};
    }
}

void HiveAvatarWaitingTipNear::LateUpdate() {
    UITipsView::LateUpdate();
    if (!viewRef) return;
    // "试用期结束" and the time left, which stops at "00:00" once the trial has ended.
    sb_.assign(kTrialEnds);
    FormatFarTime(timeOut_, sb_);
    viewRef->TimeTip->SetText(sb_);
    ShowHint();
}

// The user's own avatar is tested first, so a member on trial reads Mingle over themselves but
// gets None over another member on trial. Someone in the group and off the waiting list gets Vote
// over others. Until the group data and the avatar are both there, the answer is None.
HiveAvatarWaitingTipNear::Hint HiveAvatarWaitingTipNear::HintFor() const {
    const auto zone = hiveCso_.Lock();
    const auto avatar = avatarCso_.Lock();
    const auto group = zone ? zone->GetComp<HiveGroupDataComponent>() : nullptr;
    if (!group || !avatar) return Hint::None;
    const auto key = FastAvatar(avatar).AvatarUserId();
    if (key && DataCenter::Instance()->IsMe(AvatarHelper::SpaceUid2RealUid(key->UserId()))) {
        return Hint::Mingle;
    }
    return group->IsMeInGroup() && !group->IsMeInWaitingList() ? Hint::Vote : Hint::None;
}

// Called every frame after LateUpdate has checked viewRef, which is used here unchecked. Text and
// layout are touched only when the hint changes. HintFor never returns Unset, so the first call
// always gets through, even for None, and hides the line.
void HiveAvatarWaitingTipNear::ShowHint() {
    const Hint hint = HintFor();
    if (hint == shownHint_) return;
    shownHint_ = hint;
    const auto line = viewRef->AvatarWatingInfo->Find(kVoteHintName);
    const auto text = line ? line->GetComponent<engine::Text>() : nullptr;
    if (!text) return;
    // The line says what a tap does: a full member votes; the member on trial, whose tap asks
    // nothing, reads what the Far tip's tap tells them; anyone else gets no line.
    line->SetActive(hint != Hint::None);
    if (hint != Hint::None) text->SetText(hint == Hint::Vote ? kVoteHint : kMingleToast);
    if (const auto rect = viewRef->AvatarWatingInfo->GetComponent<engine::RectTransform>()) {
        engine::RebuildLayout(*rect);
    }
}

// Membership is read again at the tap instead of relying on the hint last drawn, as group data can
// change in between. The dialog gets the real user id, converted from the avatar's space uid.
void HiveAvatarWaitingTipNear::OnClickAvatarWatingInfo() {
    const auto zone = hiveCso_.Lock();
    const auto avatar = avatarCso_.Lock();
    const auto group = zone ? zone->GetComp<HiveGroupDataComponent>() : nullptr;
    isVoteRight_ = group && group->IsMeInGroup() && !group->IsMeInWaitingList();
    if (!isVoteRight_ || !avatar || !group->Value()) return;
    const auto module = ModuleMgr::Instance()->CurrentModule<HiveModuleEntry>();
    if (!module) return;
    const auto key = FastAvatar(avatar).AvatarUserId();
    module->SendUIMessage(
        kVoteDialog,
        Json{{"groupId", group->Value()->GroupId},
             {"userId", key ? AvatarHelper::SpaceUid2RealUid(key->UserId()) : std::string()}});
}

void HiveAvatarWaitingTipNear::SetActive(bool active) {
    if (active == isActive_) return;
    isActive_ = active;
    tween_ = Fade(viewRef ? viewRef->AvatarWatingInfo : nullptr, active, tween_);
}

void HiveAvatarWaitingTipNear::OnViewDestroy() {
    if (tween_) std::exchange(tween_, nullptr)->Kill();
}

}  // namespace diorama
