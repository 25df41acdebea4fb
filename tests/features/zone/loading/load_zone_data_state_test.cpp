/*
 * Drives a zone from the page request to its first state and checks what the screen, the stored
 * state code and the host's journal hold at the end. A good reply leads to the home or the review
 * state, while a refusal or an unreadable reply leads to the special state. The loops close the
 * page and wait until the zone is gone before the next case, since each case loads a zone of its
 * own.
 */
#include "entity/ui/cso_ui.h"
#include "features/zone/loading/loading_panel.h"
#include "features/zone/states/home_state.h"
#include "features/zone/states/home_state_panel.h"
#include "features/zone/states/review_mode_state.h"
#include "features/zone/states/special_state.h"
#include "features/zone/states/special_state_panel.h"
#include "features/zone/zone_module.h"
#include "support/zone/zone_app_test.h"
#include "support/zone/zone_test.h"

namespace diorama {
namespace {

using ::test::kGetSpace;
using ::test::ZoneTest;

TEST_F(ZoneTest, TheOwnRoomOpensAsACardAfterItsCheckpoints) {
    OpenZone("10001");
    ASSERT_TRUE(UntilShown());
    EXPECT_TRUE(Zone()->IsInState<PersonalZoneHomeState>());
    EXPECT_TRUE(RunUntilRecord({{"message", "personalSpaceLoadingCompleted"}}));
    // The space is fetched once and each checkpoint below is reported once, so a repeated load
    // step fails here as surely as a missing one.
    EXPECT_EQ(phone.journal.Find({{"call", kGetSpace}, {"params", {{"space_id", "10001"}}}}).size(),
              1u);
    for (const char* checkpoint :
         {"opcp_spaceLoadCP1", "opcp_spaceLoadCP2", "opcp_spaceLoadCP3", "opcp_spaceLoadCPend"}) {
        EXPECT_EQ(phone.journal.Find({{"params", {{"event", checkpoint}}}}).size(), 1u)
            << checkpoint;
    }
    EXPECT_TRUE(MyApp::UI()->GetFirst<PersonalZoneHomeStatePanel>());
    EXPECT_FALSE(MyApp::UI()->GetFirst<PersonalZoneLoadingPanel>());
}

// One refused load: code is the reply's error, with 0 for no override, stored is the state code
// kept afterwards, and toast tells whether the message is shown.
struct Refusal {
    const char* userId;
    int code;
    SpaceState stored;
    bool toast;
};

TEST_F(ZoneTest, ARefusalOpensTheSpecialStateWithItsCase) {
    const Refusal cases[] = {
        {"10007", 0, SpaceState::NotInitialized, false},  // the host's own answer: no room
        {"10002", 30412, SpaceState::Baned, false},
        {"10002", -109, SpaceState::Normal, true},
        {"10002", -1, SpaceState::Normal, true},
        {"10002", 30420, SpaceState::NetworkError, false},
    };
    for (const Refusal& refusal : cases) {
        SCOPED_TRACE(refusal.code);
        // The code makes each message unique, so a toast left in the journal by an earlier case
        // cannot match a later one.
        const std::string msg = fmt::format("不行{}", refusal.code);
        if (refusal.code != 0) phone.Override(kGetSpace, {.code = refusal.code, .msg = msg}, 1);
        OpenZone(refusal.userId, 1);
        ASSERT_TRUE(UntilShown());
        EXPECT_TRUE(Zone()->IsInState<PersonalZoneSpecialState>());
        EXPECT_EQ(StateCode(), refusal.stored);
        EXPECT_TRUE(MyApp::UI()->GetFirst<PersonalZoneSpecialStatePanel>());
        EXPECT_FALSE(MyApp::UI()->GetFirst<PersonalZoneLoadingPanel>());
        EXPECT_TRUE(RunUntilRecord({{"message", "personalSpaceLoadingCompleted"}}));
        EXPECT_EQ(phone.journal.Find({{"toast", msg}}).empty(), !refusal.toast);
        phone.pages.Close();
        ASSERT_TRUE(RunUntil([] { return !Zone(); }));
    }
}

// The failure page shows, and the reason goes to the log.
TEST_F(ZoneTest, AReplyThatHoldsNoRoomOrDoesNotReadIsAFailedLoadWithItsReason) {
    const auto room = [](const char* text) {
        return host::Json{{"space_info", {{"sf_space", host::Json::parse(text)}}}};
    };
    const std::pair<host::Json, const char*> replies[] = {
        {host::Json::object(), "holds no room"},
        {host::Json{{"space_info", host::Json::object()}}, "holds no room"},
        {room(R"({"block_infos": [{"index": 0, "position": {"x": 1e30, "y": 0, "z": 0}}]})"),
         "does not read"},
        {room(R"({"data_version": "seven"})"), "does not read"},
    };
    for (const auto& [record, reason] : replies) {
        // The log keeps growing over the cases; remembering its length lets the check look at this
        // load's entries alone.
        const std::size_t logged = Logged().size();
        phone.Override(kGetSpace, {.result = record}, 1);
        OpenZone("10002", 1);
        ASSERT_TRUE(UntilShown());
        EXPECT_TRUE(Zone()->IsInState<PersonalZoneSpecialState>());
        // The state code can also hold a client error, stored as its plain number in the enum's
        // type.
        EXPECT_EQ(StateCode(), static_cast<SpaceState>(ErrorCode::PaseError));
        std::vector<std::string> warnings;
        for (const auto& entry : std::span(Logged()).subspan(logged)) {
            if (entry.kind == base::LogKind::Warning) warnings.push_back(entry.text);
        }
        // ElementsAre with one matcher asks for exactly one warning, so a second report of the
        // same failure would fail too.
        EXPECT_THAT(warnings, testing::ElementsAre(testing::HasSubstr(reason))) << record;
        phone.pages.Close();
        ASSERT_TRUE(RunUntil([] { return !Zone(); }));
    }
}

TEST_F(ZoneTest, AReviewFetchesByOperatorAndOpensTheReview) {
    Open("SpaceScene", {{"userId", "10002"}, {"cameraFovType", 1}, {"state", 7}});
    ASSERT_TRUE(UntilShown());
    EXPECT_TRUE(Zone()->IsInState<PersonalZoneReviewModeState>());
    EXPECT_EQ(phone.journal.Find({{"call", "api/proxy/userspace/zone/get_space_by_op"}}).size(),
              1u);
    // The review goes through its own call, so the ordinary fetch and its first checkpoint must be
    // absent from the journal.
    EXPECT_TRUE(phone.journal.Find({{"call", kGetSpace}}).empty());
    EXPECT_TRUE(phone.journal.Find({{"params", {{"event", "opcp_spaceLoadCP1"}}}}).empty());
}

TEST_F(ZoneTest, LeavingAGuestZoneReportsTheVisitAndLeavingMidLoadIsClean) {
    OpenZone("10002", 1);
    ASSERT_TRUE(UntilShown());
    phone.pages.Close();
    EXPECT_TRUE(RunUntilRecord(
        {{"call", "api/proxy/userspace/zone/visit_upload"}, {"params", {{"space_id", "10002"}}}}));

    // The reply is held back and the page closes after 5 frames, so the load is still waiting when
    // its zone goes. Another 3 seconds then run, which lets late work show itself before the
    // journal is read.
    phone.Delay(kGetSpace, 2, 1);
    OpenZone("10001");
    RunFrames(5);
    phone.pages.Close();
    ASSERT_TRUE(RunUntil([] { return !Zone(); }));
    RunSeconds(3);
    EXPECT_TRUE(phone.journal
                    .Find({{"call", "api/proxy/userspace/zone/visit_upload"},
                           {"params", {{"space_id", "10001"}}}})
                    .empty());
    EXPECT_EQ(
        phone.journal
            .Find({{"params",
                    {{"event", "opcp_spaceLoadCPend"}, {"params", {{"cp_state", "cancel"}}}}}})
            .size(),
        1u);
}

}  // namespace
}  // namespace diorama
