/*
 * Opens the dress-up scene with different parameters from the host and checks what the module does
 * around the editor. On opening, it may change the user's sex at sign-up and checks the saved
 * dress for items on a shared slot. Pausing the scene takes its service away, and returning to it
 * makes a new one. The tests read the results from the user's record, the replies to edits and the
 * journal of host calls.
 */
#include "features/dressup/dressup_module.h"

#include "avatar/model/actor.h"
#include "features/dressup/edits/user_avatar_dressup.h"
#include "services/data/data_center.h"
#include "services/users/user_info.h"
#include "support/dressup/dressup_app_test.h"

namespace diorama {
namespace {

using host::Json;
using testing::Contains;

constexpr char kFirstSceneReady[] = "AppColdLaunchService/unityFirstSceneReady";

using ActorDressupModuleTest = test::DressupAppTest;

// Looks the user up anew at each call, so a check after sign-up sees the record as it then is.
Ref<asset_user_info> Own() {
    return DataCenter::Instance()->GetUserInfo("10001");
}

TEST_F(ActorDressupModuleTest,
       SigningUpAsAnotherSexDressesTheUserInItsDefaultAndTellsTheHostAgain) {
    OpenEditor();
    EXPECT_EQ(Count({{"call", kFirstSceneReady}}), 1u);
    // The editor is closed first, so that the next opening is a new start with its own parameters.
    // The second ready call counted below belongs to that opening.
    phone.pages.Close();
    RunFrames(5);

    // The signed-in user 10001 is a girl.
    Open(ActorDressupModuleEntry::kSceneName, {{"sex", "1"}, {"isRegister", true}});
    Settle();
    EXPECT_EQ(Count({{"call", kFirstSceneReady}}), 2u);
    // The parameter is the text "1"; the user's record holds it as a number, while DataCenterData
    // keeps the text.
    EXPECT_EQ(Own()->userinfos->sex, 1);
    EXPECT_EQ(DataCenter::Instance()->DataCenterData->sex, "1");
    const auto boy = asset_user_info::CreateDefaultInfo();
    boy->userinfos->sex = kBoySex;
    // Called after the sex is set, so that the dress it fills in is the default for that sex and
    // can serve as the expected one.
    boy->EnsureDressData();
    EXPECT_EQ(Own()->userinfos->dress_data->GetAssetIds(),
              boy->userinfos->dress_data->GetAssetIds());
    EXPECT_EQ(Avatar()->Sex(), 1);
}

TEST_F(ActorDressupModuleTest, OutsideSignUpTheSexStays) {
    // Sign-up has to be stated: a false flag and a missing one both leave the user at 2 despite
    // the sex parameter.
    for (const Json& params : {Json{{"sex", "1"}, {"isRegister", false}}, Json{{"sex", "1"}}}) {
        OpenEditor(params);
        EXPECT_EQ(Own()->userinfos->sex, 2) << params;
    }
}

TEST_F(ActorDressupModuleTest, TheFirstReplyComesOnceTheDressHasSettledAndOneDressRecordFollows) {
    OpenEditor();
    // Opening the editor may already have sent such records, so the later check is for exactly one
    // more than this.
    const std::size_t before = Count({{"message", "setDressupCallback"}});
    const host::Reply reply = Edit("InitSprite");
    ASSERT_EQ(reply.code, 0);
    std::vector<std::string> keys;
    for (const auto& [key, value] : reply.result.items()) keys.push_back(key);
    // Compares the order of the keys as well as their names; the order is not alphabetical, so the
    // reply has to be built in this sequence.
    EXPECT_EQ(keys, (std::vector<std::string>{"itemId_list", "id_list", "qx_model", "color_info",
                                              "color_shade_info", "status", "has_offline_item",
                                              "collocation_id"}));
    EXPECT_EQ(reply.result["status"], 0);
    EXPECT_EQ(reply.result["collocation_id"], nullptr);
    EXPECT_THAT(reply.result["itemId_list"], Contains("310000000000000204"));
    // A few more frames give a second, unwanted record the time to turn up.
    RunFrames(3);
    EXPECT_EQ(Count({{"message", "setDressupCallback"}}), before + 1);
}

TEST_F(ActorDressupModuleTest, ASavedDressWhoseItemsShareASlotIsReported) {
    // A top, a hat and a second top: only the first and the third share a slot.
    phone.Sample("account")["dress_data"]["dress"]["normal"]["item"] =
        Json::array({"310000000000000201", "310000000000000701", "310000000000000202"});
    // Opened with parameters, because the conflict check is skipped without them, and after the
    // sample is changed, because the check runs on opening.
    OpenEditor({{"sex", "2"}});
    const auto tracked =
        Records({{"call", "StaticService/*"}, {"params", {{"event", "opcp_dressConfCPend"}}}});
    ASSERT_EQ(tracked.size(), 1u);
    const Json& params = tracked[0]["params"]["params"];
    EXPECT_EQ(params["op_name"], "dressConf");
    EXPECT_EQ(params["cp_status"], "error");
    EXPECT_EQ(params["asset_id"], "310000000000000201-310000000000000202,");
    EXPECT_EQ(params["previous_page"], "UserAvatarSettings");
}

TEST_F(ActorDressupModuleTest, WithoutParametersTheCheckIsSkippedAndThePauseTakesTheServiceAway) {
    // Two tops on one slot, which would be reported if the check ran, so the count of 0 below
    // comes from the missing parameters.
    phone.Sample("account")["dress_data"]["dress"]["normal"]["item"] =
        Json::array({"310000000000000201", "310000000000000202"});
    OpenEditor(nullptr);
    EXPECT_EQ(Count({{"params", {{"event", "opcp_dressConfCPend"}}}}), 0u);
    // Holding the first service keeps it alive after the pause, to be examined and compared with
    // the next one.
    const Ref<UserAvatarDressup> first = Dressup();

    Open("Empty");
    EXPECT_FALSE(first->GetActor());
    EXPECT_EQ(Edit("LookAtHead").code, host::Reply::kNoSuchService);
    // The refused call above is expected, so its error is taken out of the journal.
    phone.journal.TakeErrors();

    phone.pages.Close();
    // Waits for a service other than the first, and for its avatar; finding the old one again
    // would not show that the return made a new one.
    ASSERT_TRUE(RunUntil([&] { return Dressup() && Dressup() != first && Avatar(); }));
    Settle();
    EXPECT_EQ(Edit("LookAtHead").code, 0);
}

}  // namespace
}  // namespace diorama
