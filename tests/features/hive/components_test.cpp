/*
 * Opens the hive module for a group and checks what its HiveGroupDataComponent makes of the host's
 * answer: the order of the members, who is waiting, the tags and whether the group is full.
 * Changes to the members go through the component's own methods, which raise OnDirty, and the
 * tests run a few frames before they count the notices.
 */
#include "features/hive/components.h"

#include "entity/entity.h"
#include "features/hive/hive_module.h"
#include "features/hive/states/module_states.h"
#include "services/modules/module_mgr.h"
#include "support/app/app_test.h"

namespace diorama {
namespace {

using Ids = std::vector<std::string>;

class HiveGroupDataTest : public test::AppTest {
protected:
    // Runs anew for each test, so no test sees members that another one changed.
    HiveGroupDataTest() {
        Restart();
        Boot();
    }

    /// The group data of the module once the host has answered for `groupId`.
    Ref<HiveGroupDataComponent> Group(const std::string& groupId) {
        Open(HiveModuleEntry::kSceneName, {{"groupId", groupId}});
        const auto module = ModuleMgr::Instance()->CurrentModule<HiveModuleEntry>();
        const auto group = module->ModuleObject()->GetComp<HiveGroupDataComponent>();
        // The component exists before the host has answered, with a null value until then. Callers
        // read through that value, so they must not get the component earlier.
        EXPECT_TRUE(RunUntil([&] { return group->Value() != nullptr; }));
        return group;
    }
};

TEST_F(HiveGroupDataTest, MembersAreKeptInJoinOrderAndAnsweredFor) {
    // The host lists 880002 as 10004, 10006, 10001, 10005, 10002; 10004 is still waiting.
    const auto group = Group("880002");
    // The order differs from the host's list, so the component must have sorted it. The waiting
    // member is part of the list too.
    EXPECT_EQ(group->GetUserIdArray(), (Ids{"10002", "10001", "10005", "10006", "10004"}));
    EXPECT_EQ(group->GetUserIdStrings(), "10002,10001,10005,10006,10004");
    EXPECT_EQ(group->GetWaitingUserIdList(), (Ids{"10004"}));
    EXPECT_EQ(group->GetWaitingUserTime("10004"), 1718415030000);
    EXPECT_EQ(group->GetGroupMember("10005").size(), 1u);
    EXPECT_TRUE(group->IsUserInGroup("10006"));
    EXPECT_FALSE(group->IsUserInGroup("10003"));
    EXPECT_TRUE(group->IsMeInGroup());
    EXPECT_FALSE(group->IsMeInWaitingList());
    EXPECT_FALSE(group->IsGroupFull());  // 5 of 6.
    EXPECT_TRUE(group->GetAllUserOfficialTags().empty());
}

TEST_F(HiveGroupDataTest, TagsComeInTheOrderOfTheUsersIds) {
    EXPECT_EQ(Group("880001")->GetAllUserOfficialTags(), (Ids{"公寓主理人", "手作达人"}));
}

TEST_F(HiveGroupDataTest, ChangesToTheMembersAreAnnouncedEvenWhenNothingChanged) {
    const auto group = Group("880002");
    // Lets notices left from loading go out before the counter is connected.
    RunFrames(2);
    int notices = 0;
    const Connection heard = group->OnDirty.Connect({[&](const auto&) { ++notices; }});

    group->RefreshOfficialMember("10004");
    RunFrames(2);
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(group->GetWaitingUserIdList().empty());

    group->RefreshOfficialMember("10003");  // No such member.
    RunFrames(2);
    EXPECT_EQ(notices, 2);

    group->RemoveGroupMember("10006");
    RunFrames(2);
    EXPECT_EQ(notices, 3);
    // 10004 keeps its place at the end although it is no longer waiting; the removal only closes
    // the gap that 10006 left.
    EXPECT_EQ(group->GetUserIdArray(), (Ids{"10002", "10001", "10005", "10004"}));

    // Full is exactly as many members as the ceiling.
    group->Value()->Ceiling = 4;
    // Five members less the one removed makes four.
    EXPECT_TRUE(group->IsGroupFull());
    group->Value()->Ceiling = 3;
    EXPECT_FALSE(group->IsGroupFull());
}

}  // namespace
}  // namespace diorama
