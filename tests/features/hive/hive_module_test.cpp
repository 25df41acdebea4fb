/*
 * Opens the hive module with different launch parameters and follows it from the loading panel
 * through the group fetch to one of two ends: a running module with a zone, or a single special
 * state panel and no zone. The phone's journal records the calls and messages that reach the host,
 * and the tests read it to check what was asked, how often and in which order. Calls can be
 * overridden or delayed by name to bring about failures and late answers.
 */
#include "features/hive/hive_module.h"

#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "entity/entity.h"
#include "entity/ui/cso_ui.h"
#include "features/hive/components.h"
#include "features/hive/special/special_state_panel.h"
#include "features/hive/states/module_states.h"
#include "features/zone/loading/loading_panel.h"
#include "services/modules/module_mgr.h"
#include "services/root/my_app.h"
#include "support/app/app_test.h"

namespace diorama {
namespace {

constexpr char kGetGroupInfo[] = "GroupChatInfoService/getGroupInfo";

class HiveModuleTest : public test::AppTest {
protected:
    HiveModuleTest() {
        Restart();
        Boot();
    }

    void OpenHive(host::Json params) { Open(HiveModuleEntry::kSceneName, std::move(params)); }
    static host::Json GroupParams(const std::string& groupId) {
        return {{"groupId", groupId}, {"applySource", 2}};
    }

    static Ref<HiveModuleEntry> Module() {
        return ModuleMgr::Instance()->CurrentModule<HiveModuleEntry>();
    }
    // Null while no hive module is current, as can happen while pages change, so waits that span
    // such a change test Module() first.
    static Ref<CObject> ModuleObject() { return Module() ? Module()->ModuleObject() : nullptr; }
    // Returns all the panels and not just the first, so that a duplicate is noticed.
    static std::vector<Ref<HiveSpecialStatePanel>> SpecialPanels() {
        return MyApp::UI()->Get<HiveSpecialStatePanel>();
    }
    static bool Loading() { return MyApp::UI()->GetFirst<PersonalZoneLoadingPanel>() != nullptr; }
};

TEST_F(HiveModuleTest, AGroupIsFetchedWithItsMembersInJoinOrderAndTheModuleRuns) {
    OpenHive(GroupParams("880001"));
    // Looked up before the wait below, while the module is still on its way to the running state.
    const auto panel = MyApp::UI()->GetFirst<PersonalZoneLoadingPanel>();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->loadingType, SpaceLoadingType::Center);
    EXPECT_TRUE(panel->ShowReturnBtn);
    ASSERT_TRUE(RunUntil([] { return ModuleObject()->IsInState<HiveModuleRunningState>(); }));
    EXPECT_EQ(
        phone.journal.Find({{"call", kGetGroupInfo}, {"params", {{"groupid", "880001"}}}}).size(),
        1u);
    const auto group = ModuleObject()->GetComp<HiveGroupDataComponent>();
    EXPECT_EQ(group->GetUserIdArray(), (std::vector<std::string>{"10001", "10002"}));
    EXPECT_EQ(group->GetUserIdStrings(), "10001,10002");
    const auto zone = Module()->GetMyZoneCSO();
    ASSERT_TRUE(zone);
    EXPECT_EQ(zone->Name(), "HiveZoneBuilder");
    // The zone shares the parameters, and keeps a group of its own to change.
    EXPECT_EQ(zone->GetComp<HiveModuleDataComponent>()->Value(), Module()->Data());
    EXPECT_EQ(zone->GetComp<HiveGroupDataComponent>()->Value(), group->Value());
    EXPECT_EQ(zone->GetComp<HiveZoneCurrentSpaceDataComponent>()->SpaceId(), "");

    // Another scene over it hides the group pages, in this order, and destroys the zone; coming
    // back fetches again and builds a new zone on the room last in focus.
    const Ref<CObject> first = Module()->GetMyZoneCSO();
    // Records a focus without flying the camera. The first zone started with an empty room id, so
    // finding 10002 in the second one proves that the module carried it over.
    Module()->SetNearInfo("10002");
    phone.pages.OpenScene("Empty", "over");
    // Waits for the last of the three messages, so the list read next is complete.
    ASSERT_TRUE(RunUntilRecord({{"message", "hidGroupDetails"}}));
    std::vector<std::string> hidden;
    // The wildcard takes in every message that starts with hid, so the comparison below fails on
    // an extra one as well as on a wrong order.
    for (const auto& record : phone.journal.Find({{"message", "hid*"}})) {
        hidden.push_back(record.value("message", ""));
    }
    EXPECT_EQ(hidden,
              (std::vector<std::string>{"hidGroupUser", "hidRecommendUsers", "hidGroupDetails"}));
    // The reference taken earlier lets the test ask the old zone whether it is destroyed, and tell
    // the new zone from it.
    ASSERT_TRUE(RunUntil([&] { return first->Destroyed(); }));
    phone.pages.Close();
    ASSERT_TRUE(RunUntil(
        [&] { return Module() && Module()->GetMyZoneCSO() && Module()->GetMyZoneCSO() != first; }));
    EXPECT_EQ(Module()->GetMyZoneCSO()->GetComp<HiveZoneCurrentSpaceDataComponent>()->SpaceId(),
              "10002");
    // One fetch for the opening and one for the return.
    EXPECT_EQ(phone.journal.Find({{"call", kGetGroupInfo}}).size(), 2u);
}

struct Dead {
    const char* name;
    host::Json params;
    int code;  ///< Of the group service; 0 leaves it answering.
    const char* text;
};

// All the cases run in one app, one after the other, so each must close its panel, leave its page
// and restore the service before the next begins.
TEST_F(HiveModuleTest, AGroupThatCannotBeShownEndsInOneSpecialStatePanel) {
    const Dead cases[] = {
        {"refused", GroupParams("880001"), 500, "公寓加载失败"},
        {"unknown", GroupParams("889999"), 0, "公寓加载失败"},
        {"dissolved", GroupParams("880009"), 0, "该群已解散"},
        {"no group id", host::Json::object(), 0, "公寓加载失败"},
    };
    for (const Dead& each : cases) {
        SCOPED_TRACE(each.name);
        if (each.code) phone.Override(kGetGroupInfo, {.code = each.code});
        OpenHive(each.params);
        ASSERT_TRUE(RunUntil([] { return !SpecialPanels().empty(); }));
        // Gives a second panel time to appear before the panels are counted.
        RunFrames(3);
        EXPECT_FALSE(Loading());
        ASSERT_EQ(SpecialPanels().size(), 1u);
        EXPECT_EQ(SpecialPanels().front()->Message(), each.text);
        // The module never leaves its initial state when the group cannot be shown, which is why a
        // later resume tries again.
        EXPECT_TRUE(ModuleObject()->IsInState<HiveModuleInitState>());
        EXPECT_FALSE(Module()->GetMyZoneCSO());
        // Takes out what the failed load recorded, so that it does not carry over into the steps
        // that follow.
        phone.journal.TakeErrors();

        // A second resume finds the panel open and opens no other.
        phone.pages.OpenScene("Empty", "over");
        RunFrames(20);
        phone.pages.Close();
        // The module may not be current yet when the page above it closes; the frames after this
        // leave time for a second panel, if one were opened.
        ASSERT_TRUE(RunUntil([] { return Module() != nullptr; }));
        RunFrames(30);
        EXPECT_EQ(SpecialPanels().size(), 1u);

        // Its return button leaves the module.
        SpecialPanels().front()->OnReturn();
        EXPECT_TRUE(RunUntilRecord({{"call", "PageRouterService/pop"}}));
        RunFrames(10);
        phone.Restore(kGetGroupInfo);
        phone.journal.TakeErrors();
    }
    // Looks back over all the cases: the one without a group id must fail before any call is made,
    // and not ask the host for an empty id.
    EXPECT_EQ(phone.journal.Find({{"call", kGetGroupInfo}, {"params", {{"groupid", ""}}}}).size(),
              0u);
}

TEST_F(HiveModuleTest, ADissolvedGroupEnablesTheScenesCamera) {
    OpenHive(GroupParams("880009"));
    ASSERT_TRUE(RunUntil([] { return !SpecialPanels().empty(); }));
    // A dissolved group gets no zone and so no apartment camera, which leaves the scene's own
    // camera to draw behind the panel.
    const auto camera = engine::FindNode("Camera");
    ASSERT_TRUE(camera);
    EXPECT_TRUE(camera->GetComponent<engine::Camera>()->Enabled());
}

TEST_F(HiveModuleTest, AGroupAnswerAfterTheModuleLeftInitBuildsNothing) {
    phone.Delay(kGetGroupInfo, 1.0, 1);
    OpenHive(GroupParams("880001"));
    RunFrames(3);
    const Ref<CObject> module = ModuleObject();
    // Leaves the initial state by hand while the answer is still held back.
    module->EnterState<HiveModuleDestroyState>();
    // Runs past the delay, so the late answer has come in before the checks. Without that the test
    // would pass for want of an answer.
    RunSeconds(2);
    EXPECT_FALSE(Module()->GetMyZoneCSO());
    EXPECT_TRUE(module->IsInState<HiveModuleDestroyState>());
}

}  // namespace
}  // namespace diorama
