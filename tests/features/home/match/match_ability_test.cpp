/*
 * Checks the matching flow from the entry check to its end by partner, time-out, refusal or pause,
 * along with the bands of the day that the ability computes. The flow tests script the server's
 * behaviour, enter through the same message the device sends, let time run and then count calls
 * and messages in the journal. Those counts cover all that the journal holds, so loops that start
 * several matches forget it between cases.
 */
#include "features/home/match/match_ability.h"

#include "bridge/native_im_manager.h"
#include "entity/cobject.h"
#include "features/home/net/home_net.h"
#include "features/home/states/default_state.h"
#include "features/home/states/fold_state.h"
#include "features/home/states/match_state.h"
#include "kit/local_storage.h"
#include "kit/messenger.h"
#include "kit/msg_type.h"
#include "support/base_test.h"
#include "support/home/home_app_test.h"

namespace diorama {
namespace {

// Each band includes its first second and ends just before the next begins: 5:30:00 is already
// Sunrise, while 5:29:59 is still Night. Night runs over midnight, so it appears at both ends of
// the table.
TEST(HomeMatchAbilityTest, TheTimeOfDayHasFourBandsEachFromItsStart) {
    struct Case {
        int hour, minute, second;
        HomeTimeZoneType band;
    };
    for (const auto& [hour, minute, second, band] : std::vector<Case>{
             {0, 0, 0, HomeTimeZoneType::Night},
             {5, 29, 59, HomeTimeZoneType::Night},
             {5, 30, 0, HomeTimeZoneType::Sunrise},
             {7, 59, 59, HomeTimeZoneType::Sunrise},
             {8, 0, 0, HomeTimeZoneType::Daytime},
             {15, 0, 0, HomeTimeZoneType::Daytime},
             {16, 59, 59, HomeTimeZoneType::Daytime},
             {17, 0, 0, HomeTimeZoneType::Sunset},
             {19, 29, 59, HomeTimeZoneType::Sunset},
             {19, 30, 0, HomeTimeZoneType::Night},
             {23, 59, 59, HomeTimeZoneType::Night},
         }) {
        // With 999 milliseconds, a row such as 5:29:59 tests the last millisecond before the
        // boundary, so rounding up to the next second would fail.
        const DateTime time{.year = 2024,
                            .month = 6,
                            .day = 15,
                            .hour = hour,
                            .minute = minute,
                            .second = second,
                            .millisecond = 999};
        EXPECT_EQ(HomeMatchAbility::CalcTimeZoneType(time), band)
            << hour << ":" << minute << ":" << second;
    }
}

}  // namespace
}  // namespace diorama

namespace diorama {
namespace {

constexpr char kStart[] = "api/proxy/group/match/start";
constexpr char kPoll[] = "api/proxy/group/match/poll";
constexpr char kQuit[] = "api/proxy/group/match/quit";
constexpr char kPush[] = "PageRouterService/push";

class HomeMatchFlowTest : public test::HomeAppTest {
protected:
    void SetUp() override {
        test::HomeAppTest::SetUp();
        ASSERT_TRUE(OpenForMatch());
    }

    /// Enters the match and runs until the start has been answered.
    void Enter() {
        const host::Reply reply = Message("enterMatch");
        // This answers only the entry check. The start request has its own reply, awaited next,
        // and a refusal by the server shows there and not here.
        EXPECT_EQ(reply.result, (host::Json{{"result", true}}));
        // Satisfied by any start reply in the journal, including one from an earlier call, unless
        // the journal was forgotten in between.
        ASSERT_TRUE(RunUntil([&] { return Count({{"reply", kStart}}) > 0; }));
        RunFrames(1);
    }

    Ref<HomeMatchAbility> Match() { return Home()->GetAbility<HomeMatchAbility>(); }
};

TEST_F(HomeMatchFlowTest, AStartPollsEveryTenSecondsAndTimesOutAtTheLastTick) {
    Script("match_partner", {{"nobody", true}});
    Enter();
    EXPECT_EQ(Count({{"call", kStart},
                     {"params", {{"gender_type", 3}, {"gender", 2}, {"is_default_dress", 0}}}}),
              1u);
    EXPECT_TRUE(Home()->IsInState<HomeMatchState>());
    EXPECT_EQ(Count({{"message", "enterMatch"}}), 1u);
    // Each turn checks just before and just after a tick. The first poll must fall between 8.5 and
    // 9.5 s after Enter returns, as part of its wait has already passed; the second falls between
    // 18.5 and 19.5 s, and the fifth between 48.5 and 49.5 s.
    for (int poll = 1; poll <= 5; ++poll) {
        RunSeconds(poll == 1 ? 8.5 : 9);
        EXPECT_EQ(Count({{"call", kPoll}}), static_cast<std::size_t>(poll - 1)) << poll;
        RunSeconds(1);
        EXPECT_EQ(Count({{"call", kPoll}}), static_cast<std::size_t>(poll)) << poll;
    }
    EXPECT_TRUE(Home()->IsInState<HomeMatchState>());
    RunSeconds(10);
    // The sixth tick both polls and times out: the count still rises to 6, and by then the state
    // has moved to failed, the quit has been sent and the recommended users have been asked for.
    EXPECT_EQ(Count({{"call", kPoll}}), 6u);
    EXPECT_TRUE(Home()->IsInState<HomeMatchFailedState>());
    EXPECT_EQ(Count({{"call", kQuit}, {"params", {{"match_id", "match_1"}}}}), 1u);
    EXPECT_EQ(Count({{"message", "showRecommendedOnlineUsers"}, {"params", {{"gender_type", 3}}}}),
              1u);
    EXPECT_FALSE(Match()->IsMatching());
}

TEST_F(HomeMatchFlowTest, APartnerByPollOpensTheConversationOnce) {
    Script("match_partner", {{"userid", "10003"}, {"after", 12}, {"by", "both"}});
    Enter();
    ASSERT_TRUE(RunUntil([&] { return Count({{"call", kPush}}) > 0; }, 60 * 30));
    // Runs on for longer than one polling interval, so that another poll or a late push has the
    // chance to open the conversation a second time.
    RunSeconds(12);
    EXPECT_EQ(
        Count({{"call", kPush},
               {"params",
                {{"routePath", "conversation_page"},
                 {"params", {{"previousPage", "PageInstantMatchLoading"}, {"userid", "10003"}}}}}}),
        1u);
    // The count above fixes the parameters; this one, with none given, shows that no other page
    // was opened either.
    EXPECT_EQ(Count({{"call", kPush}}), 1u);
    EXPECT_EQ(Count({{"message", "backHomeState"}}), 1u);
    EXPECT_TRUE(Home()->IsInState<HomeDefaultState>());
    EXPECT_FALSE(Match()->IsMatching());
}

// Both refusals answer the start request, yet they end differently: code 411000 returns to the
// default state with a toast, while code 500 leads to the failed state.
TEST_F(HomeMatchFlowTest, TheDailyLimitGoesHomeWithItsToastAndOtherRefusalsFail) {
    Script("match_refuse", {{"code", 411000}});
    Enter();
    ASSERT_TRUE(RunUntil([&] { return Count({{"message", "exitMatch"}}) > 0; }));
    RunFrames(2);
    EXPECT_TRUE(Home()->IsInState<HomeDefaultState>());
    EXPECT_EQ(
        Count({{"call", "ToastService/showToast"}, {"params", {{"showText", "今日已达匹配上限"}}}}),
        1u);
    // A refused start must not leave the poll timer's work behind.
    EXPECT_EQ(Count({{"call", kPoll}}), 0u);

    Script("match_refuse", {{"code", 500}});
    Enter();
    RunFrames(2);
    EXPECT_TRUE(Home()->IsInState<HomeMatchFailedState>());
    EXPECT_FALSE(Match()->IsMatching());
}

TEST_F(HomeMatchFlowTest, APauseWhileMatchingStopsItAndComesBackHome) {
    Enter();
    CoverAndUncover();
    ASSERT_TRUE(UntilLoaded());
    EXPECT_EQ(Count({{"call", kQuit}}), 1u);
    EXPECT_TRUE(Home()->IsInState<HomeDefaultState>());
    // Longer than a polling interval, so a match that had outlived the pause would have had time
    // to poll and open a page.
    RunSeconds(15);
    EXPECT_EQ(Count({{"call", kPush}}), 0u);
}

// Leaving the match screen is not leaving the match: neither interruptMatch nor fold sends a quit,
// and the partner found later still opens the conversation and brings the scene to its default
// state, even from the fold.
TEST_F(HomeMatchFlowTest, InterruptingOrFoldingLetsTheMatchRunOnToItsPartner) {
    struct Case {
        const char* name;
        std::vector<const char*> messages;
        bool folded;  ///< Else the home screen is at rest.
    };
    Script("match_partner", {{"after", 5}, {"by", "both"}});
    for (const auto& [name, messages, folded] : std::vector<Case>{
             {"interrupted", {"interruptMatch"}, false},
             {"folded", {"fold"}, true},
             // A start while the first runs on: its success is still handled once.
             {"started again", {"interruptMatch", "enterMatch", "interruptMatch"}, false},
         }) {
        SCOPED_TRACE(name);
        Enter();
        // Taken before the messages are sent, so the later comparison shows that they added no
        // quit.
        const std::size_t quits = Count({{"call", kQuit}});
        for (const char* message : messages) Message(message);
        EXPECT_EQ(Home()->IsInState<HomeFoldState>(), folded);
        EXPECT_EQ(Home()->IsInState<HomeDefaultState>(), !folded);
        EXPECT_TRUE(Match()->IsMatching());
        EXPECT_EQ(Count({{"call", kQuit}}), quits);
        RunSeconds(11);
        EXPECT_EQ(Count({{"call", kPush}, {"params", {{"routePath", "conversation_page"}}}}), 1u);
        EXPECT_EQ(Count({{"call", kPush}}), 1u);
        EXPECT_FALSE(Match()->IsMatching());
        EXPECT_TRUE(Home()->IsInState<HomeDefaultState>());
        // Once the match has ended, both listeners and the instant-message receiver must be gone.
        // Left registered, they could handle a later match's result a second time.
        EXPECT_FALSE(Messenger::IsListened<HomeMatchingResultMsg>(MsgType::HomeMatchSucceeded));
        EXPECT_FALSE(Messenger::IsListened<>(MsgType::HomeMatchTimeout));
        EXPECT_FALSE(NativeIMManager::Instance()->HasIMReceive(ImType::MatchSpace));
        // Empties the record for the next case, whose page counts must be exactly 1 and whose
        // Enter must wait for a fresh start reply.
        phone.journal.Forget(phone.journal.End());
    }
}

}  // namespace
}  // namespace diorama

namespace diorama {
namespace {

class HomeMatchEntryTest : public test::HomeAppTest {};

// The click is tracked in every case, passed or refused. Missing tags refuse only the first
// attempt and show the tags view instead; a muted or frozen account is refused each time.
TEST_F(HomeMatchEntryTest, TheEntryCheckDivertsOneAttemptAndRefusesMutedAndFrozenAccounts) {
    struct Case {
        const char* name;
        host::Json merge;
        bool firstPasses;
        host::Json diverted;  ///< The UI message of a refused first attempt, or null.
        const char* toast;
    };
    const std::vector<Case> cases{
        {"tags and clothes", host::Json::object(), true, nullptr, nullptr},
        {"no tags",
         {{"tag", host::Json::array()}},
         false,
         {{"message", "showUserTagsView"}, {"params", {{"hasDressedUp", true}}}},
         nullptr},
        {"muted", {{"status", 200}}, false, nullptr, "账号禁言期间无法操作"},
        {"frozen", {{"status", 300}}, false, nullptr, "账号冻结期间无法操作"},
    };
    // A copy of the untouched sample, put back at the start of each case. Without it the empty tag
    // list of the second case would carry over into the muted and frozen ones.
    const host::Json account = phone.Sample("account");
    for (const auto& [name, merge, firstPasses, diverted, toast] : cases) {
        SCOPED_TRACE(name);
        phone.Sample("account") = account;
        phone.Sample("account").update(merge);
        // Opens with the interests not yet seen, so that each case begins as a first attempt and
        // the diversion can still take place.
        ASSERT_TRUE(OpenForMatch(/*interestsSeen=*/false));
        RunFrames(5);
        const std::size_t clicks = Count(
            {{"call", "StaticService/track"},
             {"params", {{"event", "clickWidget"}, {"params", {{"card", "instantMatch_card"}}}}}});
        EXPECT_EQ(Message("enterMatch").result, (host::Json{{"result", firstPasses}}));
        EXPECT_EQ(
            Count({{"call", "StaticService/track"},
                   {"params",
                    {{"event", "clickWidget"}, {"params", {{"card", "instantMatch_card"}}}}}}),
            clicks + 1);
        if (!diverted.is_null()) {
            EXPECT_EQ(Count(diverted), 1u);
            // Once diverted, the device lets every later attempt through.
            EXPECT_EQ(Message("enterMatch").result, (host::Json{{"result", true}}));
        }
        if (toast) {
            // Counted before the second attempt below, so it stands for one toast from one
            // refusal.
            EXPECT_EQ(
                Count({{"call", "ToastService/showToast"}, {"params", {{"showText", toast}}}}), 1u);
            EXPECT_EQ(Message("enterMatch").result, (host::Json{{"result", false}}));
        }
        phone.journal.Forget(phone.journal.End());
    }
}

}  // namespace
}  // namespace diorama
