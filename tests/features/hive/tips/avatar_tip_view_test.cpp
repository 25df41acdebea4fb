/*
 * Checks the tips over the avatars of an apartment: the name tip, and the Far and Near countdown
 * tips of a waiting member. Tests open a group, call AllowTips in place of the waiting view, wait
 * for the tips and then change the camera state, the viewer or the group data to see the tips
 * follow. Clock and time zone are fixed, so the countdown texts can be compared exactly.
 */
#include "features/hive/tips/avatar_tip_view.h"

#include "engine/canvas/layout.h"
#include "engine/render/camera.h"
#include "entity/entity.h"
#include "features/hive/camera/zone_camera.h"
#include "features/hive/components.h"
#include "features/hive/tips/avatar_tips.h"
#include "services/data/data_center.h"
#include "space/document/element_components.h"
#include "space/interaction/avatar_components.h"
#include "space/interaction/avatar_helper.h"
#include "space/tips/ui_tips.h"
#include "support/hive/hive_app_test.h"

namespace diorama {
namespace {

/// 15:00 on 2024-06-15 in UTC+8.
constexpr std::int64_t kNow = 1718434800000;

class HiveAvatarTipViewTest : public test::HiveAppTest {
protected:
    HiveAvatarTipViewTest() {
        // The clock must be set before Restart and Boot so that the app comes up with it. The
        // phone is given the same instant, or the two would disagree on the time left.
        options.clock.unixMilliseconds = kNow;
        // The offset is in seconds, 8 * 3600 = 28800, and the same for every instant.
        options.clock.zoneOffset = [](std::int64_t) { return 8 * 3600; };
        phone.SetWallClock(kNow);
        Restart();
        Boot();
        SkipNotices();
    }

    // An avatar being destroyed can still be in the collection; skipping it keeps a test from
    // taking it for the live one. Null if the member has no live avatar.
    static Ref<CObject> AvatarOf(std::string_view userId) {
        for (const auto& avatar : Zone()->GetCollection<AvatarUserIdComponent>()->ObjectList()) {
            if (!avatar->Destroying() && AvatarHelper::GetSpaceAvatarUid(avatar) == userId) {
                return avatar;
            }
        }
        return nullptr;
    }
    /// Lets every avatar's tips appear, as the waiting view does once it may.
    static void AllowTips() {
        // Reaches only the avatars present at the time of the call, so it belongs after OpenHive.
        for (const auto& avatar : Zone()->GetCollection<AvatarUserIdComponent>()->ObjectList()) {
            avatar->GetOrAddComp<HiveSpaceAvatarTipComp>()->SetValue(true);
        }
    }
    // Null both when the avatar is missing and when it has no tip component yet, so waits must
    // check it before reading a tip.
    static Ref<HiveSpaceAvatarTipComp> TipsOf(std::string_view userId) {
        const auto avatar = AvatarOf(userId);
        return avatar ? avatar->GetComp<HiveSpaceAvatarTipComp>() : nullptr;
    }
    static Ref<UITips2d> Root() { return Zone()->GetContext<UITips2dContext>()->Tips2d(); }
};

TEST_F(HiveAvatarTipViewTest, EveryAvatarGetsANameTipAndAWaitingMemberTheCountdown) {
    OpenHive("880002");
    AllowTips();
    // One name tip for each of the group's five members, the waiting one included.
    ASSERT_TRUE(RunUntil([&] { return Root()->Get<HiveAvatarNameTip>().size() == 5; }));
    RunFrames(2);

    const auto lin = TipsOf("10004");
    ASSERT_TRUE(lin && lin->nameTip && lin->farTip && lin->nearTip);
    const auto& name = *lin->nameTip->viewRef;
    EXPECT_EQ(name.AvatarName->GetText(), "林间");
    EXPECT_TRUE(name.MaleIcon->ActiveSelf());
    EXPECT_FALSE(name.FemaleIcon->ActiveSelf());
    EXPECT_FALSE(name.AvatarHeadInfo->ActiveSelf());
    EXPECT_EQ(name.AvatarInfo->GetComponent<engine::HorizontalLayoutGroup>()->GetPadding().left,
              12);
    const auto xing = TipsOf("10005");
    ASSERT_TRUE(xing && xing->nameTip);
    EXPECT_TRUE(xing->nameTip->viewRef->FemaleIcon->ActiveSelf());
    EXPECT_FALSE(xing->nameTip->viewRef->MaleIcon->ActiveSelf());
    EXPECT_FALSE(xing->farTip || xing->nearTip);  // A full member has no countdown.

    // Joined at 09:30:30: the trial ends tomorrow at 09:30:30.
    EXPECT_EQ(lin->farTip->viewRef->FarTimeTip->GetText(), "18:30");
    EXPECT_EQ(lin->nearTip->viewRef->TimeTip->GetText(), "试用期结束18:30");
    EXPECT_EQ(Root()->Get<HiveAvatarWaitingTip>().size(), 1u);
    EXPECT_EQ(Root()->Get<HiveAvatarWaitingTipNear>().size(), 1u);

    // Far shows the Far tip; any other camera state the Near one.
    EXPECT_TRUE(lin->farTip->IsActive());
    EXPECT_FALSE(lin->nearTip->IsActive());
    // Sets the state without moving the camera, which is enough for the tips to change over.
    Zone()->GetComp<HiveZoneCameraStateDataComponent>()->SetMoveing(HiveCameraState::Near);
    RunFrames(2);
    EXPECT_FALSE(lin->farTip->IsActive());
    EXPECT_TRUE(lin->nearTip->IsActive());
    EXPECT_TRUE(lin->nearTip->viewRef->AvatarWatingInfo->ActiveSelf());
    // Both stand with their lower edges over the head, so neither covers the member's face.
    const auto camera = Zone()->GetAbility<HiveZoneCreateCameraAbility>()->Camera();
    const auto head = AvatarOf("10004")->GetComp<AvatarPosInfoComponent>()->GetHeadPoint();
    // Asks for a gap of more than 20 on the screen, not merely a position above the head point.
    const float over = camera->WorldToScreenPoint(head).y + 20;
    EXPECT_GT(camera->WorldToScreenPoint(lin->nearTip->GetNode()->Position()).y, over);
    EXPECT_GT(camera->WorldToScreenPoint(lin->farTip->GetNode()->Position()).y, over);
    RunFrames(40);  // Past the fade.
    // The Far tip stops being active at once, but its content is switched off only after fading
    // out, hence the longer run.
    EXPECT_FALSE(lin->farTip->viewRef->FarAvatarWatingInfo->GetNode()->ActiveSelf());

    // 10001 is a full member: a tap on the Near tip asks for the vote.
    lin->nearTip->OnClickAvatarWatingInfo();
    EXPECT_TRUE(RunUntilRecord({{"message", "showTryoutVoteDialog"},
                                {"params", {{"groupId", "880002"}, {"userId", "10004"}}}}));
    // Only the member on trial hears the Far tip's urging.
    lin->farTip->OnClick();
    RunFrames(2);
    // The viewer is 10001, not the member on trial, so the tap must leave no toast in the journal.
    EXPECT_TRUE(phone.journal.Find({{"toast", "快去和群里的小伙伴互动，获得认可吧"}}).empty());
}

TEST_F(HiveAvatarTipViewTest, TheNearTipsLineSaysWhatATapDoesForWhoeverLooks) {
    OpenHive("880002");  // 10004 is on trial, 10001 a full member, 10003 no member.
    AllowTips();
    ASSERT_TRUE(RunUntil([&] { return TipsOf("10004") && TipsOf("10004")->nearTip; }));
    const auto near = TipsOf("10004")->nearTip;
    const auto line = near->viewRef->AvatarWatingInfo->Find("VoteHint");
    ASSERT_TRUE(line);
    struct Case {
        const char* me;
        HiveAvatarWaitingTipNear::Hint hint;
        const char* text;  ///< Null where no line shows.
    };
    // The first viewer comes back at the end to show that the line also returns after it was
    // hidden.
    const Case cases[] = {
        {"10001", HiveAvatarWaitingTipNear::Hint::Vote, "点击为TA投票"},
        // Over one's own avatar a tap asks no vote: the line urges as the Far tip's tap does.
        {"10004", HiveAvatarWaitingTipNear::Hint::Mingle, "快去和群里的小伙伴互动，获得认可吧"},
        {"10003", HiveAvatarWaitingTipNear::Hint::None, nullptr},
        {"10001", HiveAvatarWaitingTipNear::Hint::Vote, "点击为TA投票"},
    };
    for (const auto& c : cases) {
        // The viewer changes while the tip stays open, so the tip has to pick up the new id within
        // the next frames.
        DataCenter::Instance()->MyUserId = c.me;
        RunFrames(2);
        EXPECT_EQ(near->HintFor(), c.hint) << c.me;
        EXPECT_EQ(line->ActiveSelf(), c.text != nullptr) << c.me;
        if (c.text) EXPECT_EQ(line->GetComponent<engine::Text>()->GetText(), c.text) << c.me;
    }
}

TEST_F(HiveAvatarTipViewTest, WaitingTipsCloseWhenTheMemberIsNoLongerWaitingOrTheAvatarGoes) {
    OpenHive("880002");
    AllowTips();
    ASSERT_TRUE(RunUntil([&] { return Root()->Get<HiveAvatarWaitingTip>().size() == 1; }));

    const auto group = Zone()->GetComp<HiveGroupDataComponent>();
    for (auto& member : group->Value()->GroupMembers) {
        if (member.UserId == "10004") member.UserType = kHiveOfficialUserType;
    }
    // The members were edited in place, so the component has to be marked as changed for the views
    // to look again.
    group->ForceDirty();
    RunFrames(2);
    EXPECT_TRUE(Root()->Get<HiveAvatarWaitingTip>().empty());
    EXPECT_TRUE(Root()->Get<HiveAvatarWaitingTipNear>().empty());
    const auto lin = TipsOf("10004");
    ASSERT_TRUE(lin);
    EXPECT_FALSE(lin->farTip || lin->nearTip);
    // Losing the countdown must not cost the member the name tip.
    EXPECT_TRUE(lin->nameTip);

    // A tip whose avatar is gone closes itself on its next frame.
    AvatarOf("10005")->Destroy();
    RunFrames(3);
    EXPECT_EQ(Root()->Get<HiveAvatarNameTip>().size(), 4u);
}

TEST_F(HiveAvatarTipViewTest, AWaitingMemberInABannedRoomHasOnlyANameTip) {
    OpenHive("880003");  // 10006's room is banned.
    // The member is made a waiting one before the tips are allowed, so the tips are built from the
    // changed data.
    for (auto& member : Zone()->GetComp<HiveGroupDataComponent>()->Value()->GroupMembers) {
        if (member.UserId == "10006") member.UserType = kHiveWaitingUserType;
    }
    AllowTips();
    // The name tip shows that this avatar's tips have been handled; without this wait the missing
    // countdown would prove nothing.
    ASSERT_TRUE(RunUntil([&] { return TipsOf("10006") && TipsOf("10006")->nameTip; }));
    RunFrames(2);
    EXPECT_FALSE(TipsOf("10006")->farTip || TipsOf("10006")->nearTip);
    EXPECT_TRUE(Root()->Get<HiveAvatarWaitingTip>().empty());
}

}  // namespace
}  // namespace diorama
