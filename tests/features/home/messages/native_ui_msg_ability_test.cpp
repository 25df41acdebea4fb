/*
 * Sends the device's messages to the home scene and checks their replies and effects: when they
 * act during a load, what becomes of them if the scene goes away, and which parameters are
 * accepted. The fixture boots at a fixed hour and each test opens the scene, with or without
 * waiting for the load, since that is the difference under test. Gender choices are read back from
 * local storage.
 */
#include "features/home/messages/native_ui_msg_ability.h"

#include "entity/entity.h"
#include "features/home/components.h"
#include "features/home/home_module.h"
#include "features/home/match/match_ability.h"
#include "features/home/states/default_state.h"
#include "features/home/states/fold_state.h"
#include "kit/local_storage.h"
#include "support/home/home_app_test.h"

namespace diorama {
namespace {

class HomeMessagesTest : public test::HomeAppTest {
protected:
    HomeMessagesTest() { BootAt(15, 0); }
};

TEST_F(HomeMessagesTest, MessagesDuringTheLoadWaitForIt) {
    OpenHome();
    ASSERT_FALSE(Home()->GetComp<HomeModuleLoadFinishComponent>()->Value());
    Message("fold");
    // The load was unfinished just before the message, so the fold was held back until it ended
    // and only then answered.
    EXPECT_TRUE(Home()->GetComp<HomeModuleLoadFinishComponent>()->Value());
    EXPECT_TRUE(Home()->IsInState<HomeFoldState>());
    for (const char* home : {"unfold", "backHomeState", "interruptMatch"}) {
        // Folds again for each message, so that the default state afterwards is the work of that
        // message and not of the one before it.
        Message("fold");
        ASSERT_TRUE(Home()->IsInState<HomeFoldState>());
        EXPECT_TRUE(Message(home).result.is_null()) << home;
        EXPECT_TRUE(Home()->IsInState<HomeDefaultState>()) << home;
    }
}

TEST_F(HomeMessagesTest, AMessageThatThePauseOvertakesEndsWithoutActing) {
    OpenHome();
    // Keeps a reference of its own, because the entity is still asked for its state after Destroy.
    const auto home = Home();
    ASSERT_FALSE(home->GetComp<HomeModuleLoadFinishComponent>()->Value());
    std::optional<host::Reply> reply;
    // Sent directly with a callback, so that the test can destroy the scene while the message is
    // still waiting.
    phone.pages.SendMessage("fold", nullptr, [&](const host::Reply& r) { reply = r; });
    RunFrames(1);
    // As the pause does, before the stage has loaded.
    home->Destroy();
    ASSERT_TRUE(RunUntil([&] { return reply.has_value(); }));
    // The sender still gets an ordinary reply with no result, while the fold has neither been
    // entered nor been left in LastState.
    EXPECT_TRUE(reply->Ok());
    EXPECT_TRUE(reply->result.is_null());
    EXPECT_FALSE(home->IsInState<HomeFoldState>());
    EXPECT_FALSE(Module()->LastState);
}

TEST_F(HomeMessagesTest, ChooseSexDoneStoresOnlyAWholeGender) {
    OpenHome();
    ASSERT_TRUE(UntilLoaded());
    const std::string key = HomeMatchAbility::GetGenderKey();
    EXPECT_EQ(key, "GenderStorageKey_10001");
    struct Case {
        host::Json params;
        int stored;
    };
    // The rows share one stored value, so their order matters. The first two store nothing and the
    // read falls back to 3; then 1 is stored; then 2, given as a string holding JSON; the last row
    // lacks the field and leaves the 2.
    for (const auto& [params, stored] : std::vector<Case>{
             {nullptr, 3},
             {host::Json::object(), 3},
             {{{"gender_type", 1}}, 1},
             {R"({"gender_type": 2})", 2},
             {{{"other", 3}}, 2},
         }) {
        EXPECT_TRUE(Message("chooseSexDone", params).result.is_null()) << params;
        EXPECT_EQ(SharePreference::GetInt(key, 3), stored) << params;
    }
}

TEST_F(HomeMessagesTest, ParametersOfAnotherTypeAreRefusedAndChangeNothing) {
    OpenHome();
    ASSERT_TRUE(UntilLoaded());
    const std::string key = HomeMatchAbility::GetGenderKey();
    // Differs from the fallback of 3 used in the final read, so a 2 there proves that the value
    // was neither overwritten nor erased.
    SharePreference::SaveInt(key, 2);
    struct Case {
        const char* type;
        host::Json params;
        const char* why;
    };
    // The text "1" and the number 1e308 both fail as integers, the latter with its value named.
    // Messages that take no parameters refuse anything with content.
    for (const auto& [type, params, why] : std::vector<Case>{
             {"chooseSexDone",
              {{"gender_type", "1"}},
              "msgParams.gender_type: expected an integer"},
             {"chooseSexDone",
              {{"gender_type", 1e308}},
              "gender_type: expected an integer, found 1e+308"},
             {"chooseSexDone", "garbage", "msgParams: expected an object, found \"garbage\""},
             {"chooseSexDone", {1, 2}, "msgParams: expected an object, found array"},
             {"fold", "garbage", "msgParams: expected no parameters"},
             {"enterMatch", 1e308, "msgParams: expected no parameters"},
             {"unfold", {{"a", 1}}, "msgParams: expected no parameters"},
         }) {
        const host::Reply reply = Message(type, params);
        EXPECT_EQ(reply.code, host::Reply::kUnreadable) << type << " " << params;
        EXPECT_THAT(reply.msg, testing::HasSubstr(why)) << type << " " << params;
    }
    EXPECT_EQ(SharePreference::GetInt(key, 3), 2);
    EXPECT_TRUE(Home()->IsInState<HomeDefaultState>());
    // An empty object still counts as no parameters.
    EXPECT_TRUE(Message("fold", host::Json::object()).Ok());
    phone.journal.TakeErrors();
}

}  // namespace
}  // namespace diorama
