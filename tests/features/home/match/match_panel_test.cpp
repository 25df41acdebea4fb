/*
 * Checks the panel shown during a match: its waiting and failed looks, the ways out of it, the
 * retry and its colours by hour. HomeMatchPanelTest begins each test with a match already running
 * that nobody will answer, so a test either acts at once or calls TimeOut to reach the failed
 * look. Results are read from the panel's widgets, from the home entity's state and from the
 * journal. The colour test boots by itself, because it needs its own hours.
 */
#include "features/home/match/match_panel.h"

#include "entity/cobject.h"
#include "entity/ui/cso_ui.h"
#include "features/home/components.h"
#include "features/home/match/match_ability.h"
#include "features/home/stage/load_view.h"
#include "features/home/states/default_state.h"
#include "features/home/states/match_state.h"
#include "kit/local_storage.h"
#include "services/root/my_app.h"
#include "support/home/home_app_test.h"

namespace diorama {
namespace {

constexpr char kStart[] = "api/proxy/group/match/start";
constexpr char kQuit[] = "api/proxy/group/match/quit";

/// A match that nobody answers, started from the home screen at rest; a time-out after 20 s.
class HomeMatchPanelTest : public test::HomeAppTest {
protected:
    void SetUp() override {
        test::HomeAppTest::SetUp();
        ASSERT_TRUE(OpenForMatch());
        // Both scripts go in before enterMatch, so that they govern the match it starts.
        Script("match_partner", {{"nobody", true}});
        Script("match_wait", {{"loading_time", 20}});
        EXPECT_EQ(Message("enterMatch").result, (host::Json{{"result", true}}));
        ASSERT_TRUE(RunUntil([&] { return Count({{"reply", kStart}}) > 0; }));
        RunSeconds(1);
    }

    static Ref<HomeMatchPanel> Panel() { return MyApp::UI()->GetFirst<HomeMatchPanel>(); }
    // Dereferences the panel and its view without a check, so call it only while the scene is in a
    // match or in its failed state.
    static const HomeMatchPanelRef& Widgets() {
        return *Panel()->View<HomeMatchPanelView>()->viewRef;
    }
    /// Whether the panel reads as waiting or as failed: never both, never neither.
    static void ExpectLook(bool failed) {
        EXPECT_EQ(Widgets().MatchFail->ActiveSelf(), failed);
        // Asks about the hierarchy because the title and the prompt can be hidden through a parent
        // while their own flag stays on.
        EXPECT_EQ(Widgets().Title->GetNode()->ActiveInHierarchy(), !failed);
        EXPECT_EQ(Widgets().PromptText->GetNode()->ActiveInHierarchy(), !failed);
    }

    void TimeOut() {
        ASSERT_TRUE(RunUntil([] { return Home()->IsInState<HomeMatchFailedState>(); }, 30 * 30));
        // One more frame lets the panel follow the change of state before its look is read.
        RunFrames(1);
    }

    std::size_t Tracked(const char* event, const host::Json& params) const {
        return Count(
            {{"call", "StaticService/track"}, {"params", {{"event", event}, {"params", params}}}});
    }
    std::size_t Performance(const char* name, const char* stateId) const {
        return Count({{"call", "StaticService/performanceTrack"},
                      {"params", {{"event", name}, {"params", {{"state_id", stateId}}}}}});
    }
};

TEST_F(HomeMatchPanelTest, ReturnOrBackLeavesTheMatchForTheLounge) {
    struct Case {
        const char* name;
        bool failed;  ///< Left from the failed look, after the time-out.
        bool back;    ///< By the back action, not the button.
    };
    for (const auto& [name, failed, back] : std::vector<Case>{
             {"the button while matching", false, false},
             {"back after the time-out", true, true},
         }) {
        SCOPED_TRACE(name);
        if (failed) TimeOut();
        ASSERT_TRUE(Panel());
        ExpectLook(failed);
        // Taken before leaving, so that the quit and the cancel record can be tied to this match
        // and not to one from another case.
        const std::string matchId = Home()->GetAbility<HomeMatchAbility>()->MatchId();
        // A time-out sends a quit of its own, so after it the count starts at 1 and leaving brings
        // it to 2; while matching it goes from 0 to 1. Comparing with the earlier count serves
        // both cases.
        const std::size_t quits = Count({{"call", kQuit}, {"params", {{"match_id", matchId}}}});
        if (back) {
            phone.pages.Back();
        } else {
            Widgets().ReturnBtn->onClick();
        }
        RunFrames(2);
        EXPECT_EQ(Count({{"call", kQuit}, {"params", {{"match_id", matchId}}}}), quits + 1);
        EXPECT_EQ(Count({{"message", "exitMatch"}}), 1u);
        // The recommended users are shown only after a time-out, so only then is there something
        // to hide.
        EXPECT_EQ(Count({{"message", "hideRecommendedOnlineUsers"}}), failed ? 1u : 0u);
        // Only a match still waiting counts as cancelled; a failed one has had its end.
        EXPECT_EQ(Count({{"call", "StaticService/performanceTrack"},
                         {"params",
                          {{"event", "opcp_instantMatchCPend"},
                           {"params", {{"state_id", "cancel"}, {"remark", matchId}}}}}}),
                  failed ? 0u : 1u);
        // The remark is a string holding JSON, not a nested object, so its text has to match
        // character for character.
        EXPECT_EQ(Tracked("clickWidget", {{"page", "PageInstantMatchLoading"},
                                          {"card", "cancel_card"},
                                          {"remark", "{\"sex\":3}"}}),
                  1u);
        EXPECT_TRUE(Home()->IsInState<HomeDefaultState>());
        EXPECT_FALSE(Home()->GetAbility<HomeMatchAbility>()->IsMatching());
        EXPECT_FALSE(Panel());
        // The page stays: the back action was the panel's.
        EXPECT_EQ(phone.pages.Pages().back().name, "HomeScene");

        // Prepares the next case: the counts of 1 and 0 above need an empty journal, and the wait
        // below needs a new start reply. The table's second row then times out in this new match.
        phone.journal.Forget(phone.journal.End());
        EXPECT_EQ(Message("enterMatch").result, (host::Json{{"result", true}}));
        ASSERT_TRUE(RunUntil([&] { return Count({{"reply", kStart}}) > 0; }));
        RunFrames(1);
    }
}

TEST_F(HomeMatchPanelTest, RetryStartsAgainWithoutMovingTheStage) {
    TimeOut();
    const auto stage = Stage();
    const float rootY = stage->RootGobj->LocalPosition().y;
    const std::size_t starts = Count({{"call", kStart}});
    Widgets().RetryButton->onClick();
    RunFrames(2);
    // The TimeOut at the end depends on this: if the failed state were still in place, its wait
    // would be over at once.
    EXPECT_TRUE(Home()->IsInState<HomeMatchState>());
    ExpectLook(false);
    EXPECT_EQ(Count({{"message", "hideRecommendedOnlineUsers"}}), 1u);
    EXPECT_EQ(Count({{"call", kStart}}), starts + 1);
    EXPECT_EQ(Tracked("clickDialog", {{"page", "PageInstantMatchLoading"},
                                      {"card", "retry_card"},
                                      {"remark", "{\"sex\":3}"}}),
              1u);
    EXPECT_EQ(Performance("opcp_instantMatchCP1", "rematch"), 1u);
    // SetUp and the retry make two starts, and each counts as new; the "rematch" record comes on
    // top of the retry's own.
    EXPECT_EQ(Performance("opcp_instantMatchCP1", "new"), 2u);
    EXPECT_EQ(Home()->GetComp<HomeMatchStateComponent>()->Value(), MatchState::Unfold);
    RunSeconds(1);
    // Compared exactly, a second later: the layout was Unfold before the retry and still is, so
    // the root must not have been moved at all.
    EXPECT_EQ(stage->RootGobj->LocalPosition().y, rootY);
    EXPECT_TRUE(Home()->GetAbility<HomeMatchAbility>()->IsMatching());

    // The new match waits its whole time again.
    TimeOut();
    ExpectLook(true);
}

// Separate from HomeMatchPanelTest, whose SetUp has already opened the scene and started a match
// before a test could choose the hour.
class HomeMatchPanelNightTest : public test::HomeAppTest {};

TEST_F(HomeMatchPanelNightTest, TheFailureBlockReadsAsTheTitleDoesByDayAndByNight) {
    for (const auto& [hour, title, prompt] : std::vector<std::tuple<int, const char*, const char*>>{
             {15, "0B0B0BFF", "0B0B0BCC"}, {20, "FFFFFFFF", "FFFFFF99"}}) {
        BootAt(hour, 0);
        // Marks the interests view as already shown, so that enterMatch is accepted at the first
        // attempt instead of being diverted.
        SharePreference::SaveBoolean(HomeMatchAbility::HasInterestViewShownKey, true);
        OpenHome();
        ASSERT_TRUE(UntilLoaded());
        ASSERT_EQ(Message("enterMatch").result, (host::Json{{"result", true}}));
        RunFrames(3);
        const auto panel = MyApp::UI()->GetFirst<HomeMatchPanel>();
        ASSERT_TRUE(panel);
        const auto& view = *panel->View<HomeMatchPanelView>()->viewRef;
        // Finds the texts by name under the failure block. No time-out is awaited here, so the
        // colours must already be set while the panel is still waiting.
        const auto colourOf = [&](std::string_view name) {
            return view.MatchFail->Find(name)->GetComponent<engine::Text>()->GetColor().ToHexRgba();
        };
        EXPECT_EQ(view.Title->GetColor().ToHexRgba(), title) << hour;
        EXPECT_EQ(colourOf("FailTitle"), title) << hour;
        EXPECT_EQ(colourOf("FailPrompt"), prompt) << hour;
    }
}

}  // namespace
}  // namespace diorama
