/*
 * Sends pages through the module stack and checks the exact order of the hooks that their modules
 * receive. Commands come from the phone's pages, from Tell, which calls the library as the host
 * does, or directly from EnqueueCommand. Probe adds each hook to one global list, and Settle waits
 * for the work to finish, then returns the list and empties it. Create uses one name as container
 * id and as parameters, so "A.pause" means that page A was paused.
 */
#include "engine/scene/scene.h"
#include "entity/ui/cso_ui.h"
#include "kit/messenger.h"
#include "kit/msg_type.h"
#include "services/data/data_center.h"
#include "services/modules/module_mgr.h"
#include "services/modules/np_facade.h"
#include "support/app/app_test.h"

namespace diorama {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// A type of its own, because the global list is looked up by its type.
struct Hooks : std::vector<std::string> {};

/// Notes its hooks under its parameters, which are its name. The one named "bad" throws from all.
class Probe final : public BaseModuleEntry {
public:
    using BaseModuleEntry::BaseModuleEntry;

    void OnEnter() override { Note("enter"); }
    void OnWillResume() override { Note("will"); }
    void OnResume() override { Note("resume"); }
    void OnPause() override { Note("pause"); }
    void OnSceneUnload() override { Note("unload"); }
    void OnExit() override { Note("exit"); }
    void OnVisible() override { Note("visible"); }
    void OnInvisible() override { Note("invisible"); }

    // Returning false leaves the back action unconsumed, so the reply shows whether something else
    // took it.
    bool OnBack() override {
        Note("back");
        return false;
    }

    Routine OnMessage(std::string type, Json params, Ref<ServiceResult> result) override {
        // Answers a frame later, so the reply has to wait for the routine to end.
        co_yield WaitForNextFrame{};
        result->Value = {{type, params}};
    }

private:
    void Note(std::string_view hook) const {
        // Noted before the throw, so that a failing hook still appears in the list.
        Global<Hooks>::Get().push_back(fmt::format("{}.{}", JsonParams, hook));
        if (JsonParams == "bad") throw Error("broken");
    }
};

class ClingingPanel final : public CSOPanel {
    bool OnEscape() override { return true; }
};

class ModuleTest : public test::AppTest {
protected:
    // Every test begins with a booted app in which Probe is the module of the scene "Empty".
    ModuleTest() {
        Boot();
        ModuleMgr::Instance()->RegisterModule<Probe>("Empty");
    }

    /// The hooks that have run since the last call, once the host has nothing left to tell.
    std::string Settle() {
        EXPECT_TRUE(RunUntil([&] { return phone.pages.Idle(); }));
        RunFrames(3);
        // The exchange leaves an empty list behind, so hooks are never reported twice.
        return fmt::to_string(fmt::join(std::exchange(Global<Hooks>::Get(), {}), " "));
    }

    host::Reply Tell(const std::string& action, host::Json params = nullptr) {
        return CallLibrary("UnitySceneStackService/" + action, std::move(params));
    }

    // The code 0 only says that the command was accepted; its hooks run later, so call Settle
    // before checking them.
    void Create(const std::string& name, const std::string& scene = "Empty") {
        EXPECT_EQ(
            Tell("onCreate", {{"sceneName", scene}, {"containerId", name}, {"params", name}}).code,
            0);
    }

    static std::string CurrentId() {
        return ModuleMgr::Instance()->Stack.CurrentContainer()->ContainerId();
    }
};

TEST_F(ModuleTest, PagesSwapScenesAndEachSwitchIsReportedOnce) {
    phone.pages.OpenScene("Empty", "A");
    EXPECT_EQ(Settle(), "A.will A.enter A.resume A.visible");
    // This handle does not keep the scene alive: it turns false once the scene is unloaded, which
    // is checked below.
    const auto sceneOfA = engine::Scene::Active();
    EXPECT_EQ(sceneOfA->Name(), "Empty");

    phone.pages.OpenScene("Empty", "B");
    // The old page is paused before the new one is prepared, and its scene is unloaded before the
    // new page enters.
    EXPECT_EQ(Settle(), "A.invisible A.pause B.will A.unload B.enter B.resume B.visible");
    EXPECT_FALSE(sceneOfA);
    // Held weakly, so that the test itself does not keep the closed module alive.
    const Weak<Probe> b = ModuleMgr::Instance()->CurrentModule<Probe>();

    phone.pages.Close();
    // A was kept while B covered it, so it resumes without a second enter. Only the closed page
    // gets an exit.
    EXPECT_EQ(Settle(), "B.invisible B.pause A.will B.unload B.exit A.resume A.visible");
    EXPECT_FALSE(b);

    Tell("onResume", {{"containerId", CurrentId()}});
    EXPECT_EQ(Settle(), "A.visible");
    // Three switches took place: to A, to B and back to A. The repeated resume of the current page
    // adds no report.
    EXPECT_EQ(phone.journal.Find({{"call", "SceneUIMessageService/onSceneActived"}}).size(), 3);
    EXPECT_EQ(phone.journal.Find({{"call", "NSceneLifecycleService/onSceneActived"}}).size(), 3);
}

TEST_F(ModuleTest, APreResumeSwitchesOrElseIsAnsweredAfterTenFrames) {
    Create("A");
    Create("B");
    Settle();
    // Tell returns once the reply has come, so the difference is the number of frames the answer
    // took.
    const auto framesToPreResumeA = [&] {
        const int start = engine::Time::FrameCount();
        Tell("onPreResume", R"({"containerId": "A"})");
        return engine::Time::FrameCount() - start;
    };

    EXPECT_LE(framesToPreResumeA(), 4);
    EXPECT_EQ(Settle(), "B.pause A.will B.unload A.resume");
    // A is already current, so there is no switch to wait for, and the answer comes only after the
    // wait of ten frames has run out.
    EXPECT_NEAR(framesToPreResumeA(), 11, 1);
    EXPECT_EQ(Settle(), "");
}

TEST_F(ModuleTest, ACloseWithNoPreviousPageClosesTheCurrentOneWhateverItNames) {
    ModuleMgr::Instance()->RegisterModule<Probe>("Missing");
    Create("A");
    Create("B", "Missing");
    // The scene of B cannot be loaded, and the module enters and resumes all the same.
    EXPECT_EQ(Settle(), "A.will A.enter A.resume A.pause B.will A.unload B.enter B.resume");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Missing.scene")));

    // The page named as previous, B, is already the current one, so no hook runs.
    Tell("onFinish", {{"containerId", "A"}, {"previousContainerId", "B"}});
    EXPECT_EQ(Settle(), "");

    // Without a previous page the message closes B, though it names A. A stays in the stack but
    // does not become current.
    Tell("onFinish", {{"containerId", "A"}});
    EXPECT_EQ(Settle(), "B.pause B.unload B.exit");
    EXPECT_EQ(CurrentId(), ModuleStack::EmptyModuleContainerId);
    EXPECT_TRUE(ModuleMgr::Instance()->Stack.TryGetContainer("A"));
}

TEST_F(ModuleTest, FailuresHoldUpNoLaterCommand) {
    // A scene that no module has is refused in the reply, and nothing is queued.
    const host::Reply unknown =
        Tell("onCreate", {{"sceneName", "Unknown"}, {"containerId", "A"}, {"params", "A"}});
    EXPECT_EQ(unknown.code, 1);
    EXPECT_THAT(unknown.msg, HasSubstr("no module is registered for the scene 'Unknown'"));
    EXPECT_FALSE(ModuleMgr::Instance()->Stack.TryGetContainer("A"));
    EXPECT_EQ(Tell("onCreate", "{broken").code, host::Reply::kUnreadable);
    // Missing parameters fail a message, but not a creation.
    EXPECT_NE(Tell("onMessage").code, 0);
    EXPECT_EQ(Tell("onCreate").code, 0);
    EXPECT_EQ(Tell("onNothing").code, 0);
    // A field of another kind is refused in the reply, and nothing is queued.
    EXPECT_EQ(Tell("onCreate", {{"sceneName", "Empty"}, {"containerId", 5}}).msg,
              "containerId: expected a text, found 5");
    EXPECT_EQ(Tell("onMessage", {{"msgType", true}}).code, host::Reply::kUnreadable);

    // Both commands are queued before a frame runs, so C has to wait behind the page that fails.
    for (const char* name : {"bad", "C"}) {
        const auto command = New<ContainerCreateMsg>();
        command->SceneName = "Empty";
        command->ContainerId = command->Params = name;
        ModuleMgr::Instance()->EnqueueCommand(command);
    }
    RunFrames(3);
    EXPECT_EQ(Settle(),
              "bad.will bad.enter bad.resume bad.pause C.will bad.unload C.enter C.resume");
    // One error for each hook of "bad": will, enter, resume, pause and unload. C adds none.
    EXPECT_EQ(TakeErrors().size(), 5);
    phone.journal.TakeErrors();
}

TEST_F(ModuleTest, OnlyThePanelsMayConsumeTheBackActionBeforeTheModule) {
    Create("A");
    Settle();
    MyApp::UI()->Open<ClingingPanel>();
    // This listener answers true as well, but its answer does not count: once the panels are
    // closed, the action reaches the module and stays unconsumed.
    ReturnMessenger<bool>::AddListener(MsgType::BackGesture, [] { return true; });

    EXPECT_EQ(Tell("onBack").result["consumed"], true);
    EXPECT_EQ(Settle(), "");
    MyApp::UI()->CloseAll();
    EXPECT_EQ(Tell("onBack").result["consumed"], false);
    EXPECT_EQ(Settle(), "A.back");
}

TEST_F(ModuleTest, MessagesGoBetweenAModuleAndItsOwnPage) {
    Create("A");
    // A belongs to the scene "Empty", so the second message has the right container but the wrong
    // scene. Both are replied to, and only the first gets the module's answer.
    for (const std::string scene : {"Empty", "Other"}) {
        phone.CallLibrary("UnitySceneStackService/onMessage",
                          {{"msgType", "ping"}, {"msgParams", 7}}, {},
                          {{"containerId", "A"}, {"sceneName", scene}});
    }
    RunFrames(5);
    EXPECT_EQ(phone.journal.Find({{"reply", "*/onMessage"}}).size(), 2);
    EXPECT_EQ(phone.journal.Find({{"result", {{"ping", 7}}}}).size(), 1);

    ModuleMgr::Instance()->CurrentModule()->SendUIMessage("pong", {{"n", 1}});
    // The message carries the container and scene of its module, by which the host can find the
    // page.
    EXPECT_TRUE(RunUntilRecord({{"params", {{"msgType", "pong"}, {"msgParams", {{"n", 1}}}}},
                                {"options", {{"containerId", "A"}, {"sceneName", "Empty"}}}}));
    EXPECT_EQ(DumpJson(NPFacade::GetCurrentOption()), R"({"pageName":"Empty"})");
}

TEST_F(ModuleTest, ALogoutClosesTheCurrentPage) {
    ModuleMgr::Instance()->RegisterModule<Probe>("Missing");
    Create("A", "Missing");
    Settle();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Missing.scene")));
    phone.SendEvent("LogoutSuccessNotification");
    // The logout closes the page as a finish would, with an exit and not just a pause.
    EXPECT_EQ(Settle(), "A.pause A.unload A.exit");
    EXPECT_EQ(engine::Scene::Active()->Name(), "Empty");
    EXPECT_EQ(DataCenter::Instance()->MyUserId, "");
}

TEST_F(ModuleTest, PushAndPopGoThroughTheHost) {
    Open("Empty", "A");
    ModuleMgr::PushModule("Empty", R"({"id":1})");
    // A push only asks the host for a page, so the test has to wait until the host has opened it.
    // The pop below works the same way.
    ASSERT_TRUE(RunUntil([&] { return phone.pages.Pages().size() == 2; }));
    Settle();
    EXPECT_EQ(ModuleMgr::Instance()->CurrentModule()->JsonParams, R"({"id":1})");

    ModuleMgr::PopModule();
    ASSERT_TRUE(RunUntil([&] { return phone.pages.Pages().size() == 1; }));
    Settle();
    EXPECT_EQ(ModuleMgr::Instance()->CurrentModule()->JsonParams, "A");
}

}  // namespace
}  // namespace diorama
