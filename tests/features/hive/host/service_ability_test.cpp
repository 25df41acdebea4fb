/*
 * Sends the zone messages and events as the host would and checks the replies. For switchState the
 * zone compares the group in the params with its own and answers whether a page has to be opened.
 * Empty params get a plain reply with no value, while params of the wrong shape get an error code,
 * a message and a logged error.
 */
#include "features/hive/host/service_ability.h"

#include "features/hive/hive_module.h"
#include "support/hive/hive_app_test.h"

namespace diorama {
namespace {

class HiveZoneServiceTest : public test::HiveAppTest {};

TEST_F(HiveZoneServiceTest, SwitchStateOpensAPageOnlyForAnotherGroup) {
    OpenHive("880001");
    struct Case {
        const char* name;
        host::Json params;
        host::Json value;
    };
    // The zone shows 880001, so that id gives false and 880003 gives true. Params may also come as
    // JSON text, which is parsed to the same record.
    const Case cases[] = {
        {"same group", {{"groupId", "880001"}}, {{"openPage", false}}},
        {"another group", {{"groupId", "880003"}}, {{"openPage", true}}},
        {"as text", R"({"groupId": "880001"})", {{"openPage", false}}},
        {"empty", host::Json::object(), nullptr},
        {"empty text", "", nullptr},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const host::Reply reply = Message("switchState", each.params);
        EXPECT_EQ(reply.code, 0);
        EXPECT_EQ(reply.result, each.value);
    }
    // The params would make switchState answer true, so the null result comes from the unknown
    // name alone.
    EXPECT_EQ(Message("somethingElse", {{"groupId", "880003"}}).result, nullptr);

    // Params that are no record are refused in the reply.
    const host::Reply refused =
        Message("switchState", host::Json::array({{{"groupId", "880001"}}}));
    EXPECT_EQ(refused.code, host::Reply::kUnreadable);
    EXPECT_THAT(refused.msg, testing::StartsWith("switchState: expected an object, found array"));
    // Exactly one error is logged for the refusal, and it is taken out here.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("switchState")));

    // So is a group's number of another kind than a text.
    for (const host::Json& groupId : {host::Json(880001), host::Json(true), host::Json(1.5)}) {
        const host::Reply wrong = Message("switchState", {{"groupId", groupId}});
        EXPECT_EQ(wrong.code, host::Reply::kUnreadable) << groupId;
        EXPECT_THAT(wrong.msg, testing::HasSubstr("groupId: expected a text")) << groupId;
        EXPECT_EQ(wrong.result, nullptr);
        TakeErrors();
    }
}

TEST_F(HiveZoneServiceTest, AMessageBeforeTheZoneExistsGetsNoValue) {
    phone.Delay("GroupChatInfoService/getGroupInfo", 2, 1);
    Open(HiveModuleEntry::kSceneName, {{"groupId", "880001"}, {"applySource", 2}});
    // Makes sure that the delayed fetch really has kept the zone from being built; with a zone,
    // the message below would get openPage true.
    ASSERT_FALSE(Zone());
    const host::Reply reply = Message("switchState", {{"groupId", "880003"}});
    EXPECT_EQ(reply.code, 0);
    EXPECT_EQ(reply.result, nullptr);
}

TEST_F(HiveZoneServiceTest, TheJoinPagesCloseShowsTheGroupDetailsAgain) {
    OpenHive("880001");
    // The event carries only the group id. The isExpand and applySource expected below are added
    // on the way to the host.
    phone.SendEvent("kMinGroupJoinEditCloseNotification", {{"groupId", "880001"}});
    EXPECT_TRUE(RunUntilRecord(
        {{"message", "showGroupDetails"},
         {"params", {{"groupId", "880001"}, {"isExpand", false}, {"applySource", 2}}}}));
}

}  // namespace
}  // namespace diorama
