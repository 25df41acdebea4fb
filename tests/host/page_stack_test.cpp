#include "bridge/engine_na_bridge.h"
#include "bridge/native_manager.h"
#include "support/phone/phone_test.h"

namespace host {
namespace {

using diorama::NativeManager;

class PageStackTest : public test::PhoneTest {
protected:
    // The answer is the same for each action, but consumesBack is read when the call comes, so a
    // test can change it between two backs.
    PageStackTest() {
        diorama::EngineNABridge::Instance()->ServiceBus().RegisterFunction(
            "UnitySceneStackService", [this](const diorama::ServiceRequest& request) {
                told_ += request.action;
                // A parameter with an empty text still adds its space, which is why some expected
                // calls end in " ;", as in "onCreate Home container1 ; ".
                for (const Json& value : request.param) told_ += ' ' + Text(value);
                told_ += "; ";
                return Json{{"consumed", consumesBack}};
            });
    }

    /// What the library has been told since the last call, once things have settled.
    std::string Told() {
        RunFrames(20);
        // Taking the text also clears it, so each check sees only the calls since the one before.
        return std::exchange(told_, {});
    }

    static auto Push(std::string_view route, Json params) {
        return NativeManager::SendNativeService("PageRouterService", "push",
                                                {{"routePath", route}, {"params", params}});
    }

    void OpenHome() {
        phone.pages.SetReady();
        phone.pages.OpenScene("Home");
        // Drops the calls that opening Home caused, so that tests start from an empty record.
        Told();
    }

    bool consumesBack = false;

private:
    std::string told_;
};

TEST_F(PageStackTest, WaitsForTheColdStartThenFollowsPushAndPop) {
    // Opened before the library has started: the page waits, and its onCreate goes out only after
    // the library reports that its initialisation is finished.
    phone.pages.OpenScene("Home");
    NativeManager::Init();
    EXPECT_EQ(Told(), "");
    NativeManager::SendNativeService("AppColdLaunchService", "unityApplicationInitFinish");
    EXPECT_EQ(Told(), "onCreate Home container1 ; onResume container1; ");

    Push("unityContainerPage", {{"sceneName", "Space"}, {"sceneData", {{"userId", "7"}}}});
    EXPECT_EQ(
        Told(),
        R"(onPause container1; onCreate Space container2 {"userId":"7"}; onResume container2; )");
    // Home is already open, so it comes back to the top as container1 with no second onCreate, and
    // Space now lies under it.
    phone.pages.SwitchTo("Home");
    EXPECT_EQ(Told(), "onPause container2; onPreResume container1; onResume container1; ");

    // Both pops are sent before a frame runs. They are still carried out one after the other:
    // container1 finishes and container2 resumes before container2 is closed in turn. The second
    // value of onFinish is the page that comes up, empty when none is left.
    NativeManager::SendNativeService("PageRouterService", "pop");
    NativeManager::SendNativeService("PageRouterService", "pop");
    EXPECT_EQ(Told(),
              "onPause container1; onFinish container1 container2; onResume container2; "
              "onPause container2; onFinish container2 ; ");
    EXPECT_TRUE(phone.pages.Idle());
}

TEST_F(PageStackTest, ANativePageIsAnsweredWhenItClosesAndPausesWhatItCovers) {
    phone.pages.AddRoute("full", {.onClose = [](const Json& params) { return params; }});
    // A route that does not cover leaves the scene below it running, so opening and closing it
    // tells the library nothing.
    phone.pages.AddRoute("sheet", {.covers = false});
    OpenHome();

    Push("sheet", nullptr);
    EXPECT_EQ(Told(), "");
    const auto call = Push("full", {{"n", 5}});
    EXPECT_EQ(Told(), "onPause container1; ");
    EXPECT_FALSE(call->IsDone());

    // This closes "full" and leaves the sheet on top, yet container1 resumes, since the sheet does
    // not cover it. The call gets its result only now, from onClose, which returns the parameters
    // it was given.
    phone.pages.Back();
    EXPECT_EQ(Told(), "onPreResume container1; onResume container1; ");
    EXPECT_EQ(call->Result(), Json({{"n", 5}}));
    phone.pages.Back();
    EXPECT_EQ(Told(), "");
}

TEST_F(PageStackTest, BackClosesAPageUnlessItIsConsumedOrThePageIsTheLast) {
    OpenHome();
    phone.pages.OpenScene("Space");
    // Starting from two pages: a consumed back leaves 2, the next closes Space and leaves 1, and
    // the last finds only Home, which stays although the back was not consumed.
    for (const auto& [consumed, pagesLeft] : {std::pair{true, 2}, {false, 1}, {false, 1}}) {
        consumesBack = consumed;
        phone.pages.Back();
        EXPECT_THAT(Told(), testing::HasSubstr("onBack"));
        EXPECT_EQ(phone.pages.Pages().size(), pagesLeft);
    }
}

TEST_F(PageStackTest, BackFromTheOnlyPageGoesToTheHostWhenTheSceneLetsItGo) {
    OpenHome();
    int left = 0;
    phone.pages.onRootBack = [&] { ++left; };
    for (const bool consumed : {true, false}) {
        consumesBack = consumed;
        phone.pages.Back();
        Told();
    }
    // Two backs, one call: the consumed one does not reach the host.
    EXPECT_EQ(left, 1);
    EXPECT_EQ(phone.pages.Pages().size(), 1);
}

// The call is answered at once with an error, and a page that says so covers the scene until back.
TEST_F(PageStackTest, APageThatCannotOpenIsAnErrorPageInItsPlace) {
    phone.pages.AddRoute("full");
    OpenHome();
    // An unknown route, then a known one with parameters that are not an object: an array, and a
    // string that merely looks like one.
    for (const auto& [route, params] : {std::pair<std::string, Json>{"attic", Json::object()},
                                        {"full", Json::array({1})},
                                        {"full", "{}"}}) {
        SCOPED_TRACE(route + ' ' + Dump(params));
        const auto call = Push(route, params);
        EXPECT_EQ(Told(), "onPause container1; ");
        EXPECT_TRUE(call->IsDone());
        EXPECT_EQ(call->Error().code, Reply::kFailed);
        // Taking the error also clears it, so each round counts only its own.
        EXPECT_EQ(phone.journal.TakeErrors().size(), 1);
        ASSERT_EQ(phone.pages.Pages().size(), 2);
        const PageStack::Page& shown = phone.pages.Pages().back();
        EXPECT_EQ(shown.name, route);
        EXPECT_THAT(shown.problem, testing::HasSubstr(route));
        EXPECT_EQ(phone.pages.RouteOf(shown)->title, "页面打不开");

        phone.pages.Back();
        EXPECT_EQ(Told(), "onPreResume container1; onResume container1; ");
        EXPECT_EQ(phone.pages.Pages().size(), 1);
    }
}

TEST_F(PageStackTest, ShowsTheSceneOnTopOnlyFromItsAnsweredResumeUntilItsPause) {
    phone.pages.SetReady();
    phone.pages.OpenScene("Home");
    // No frame has run since the scene was opened, so its resume cannot have been answered yet.
    EXPECT_EQ(phone.pages.Shown(), "");
    Told();
    EXPECT_EQ(phone.pages.Shown(), "container1");

    phone.pages.OpenScene("Space");
    // Home stops being shown as soon as Space is opened, before any frame runs.
    EXPECT_EQ(phone.pages.Shown(), "");
    Told();
    EXPECT_EQ(phone.pages.Shown(), "container2");

    phone.pages.SetForeground(false);
    Told();
    EXPECT_EQ(phone.pages.Shown(), "");
    phone.pages.SetForeground(true);
    Told();
    EXPECT_EQ(phone.pages.Shown(), "container2");
}

// Between the close of the last page and the next scene's answered resume the library has no scene
// to show, and a native page ends that too, since it covers the view.
TEST_F(PageStackTest, LeavesTheViewFromTheLastCloseUntilTheNextSceneIsUp) {
    phone.pages.AddRoute("full");
    OpenHome();
    EXPECT_FALSE(phone.pages.Left());
    phone.pages.Close();
    Told();
    EXPECT_TRUE(phone.pages.Left());

    phone.pages.OpenScene("Space");
    // Opening the next scene is not enough: the view stays left until the frames in Told let its
    // resume be answered.
    EXPECT_TRUE(phone.pages.Left());
    Told();
    EXPECT_FALSE(phone.pages.Left());

    phone.pages.Close();
    Told();
    EXPECT_TRUE(phone.pages.Left());
    Push("full", Json::object());
    Told();
    EXPECT_FALSE(phone.pages.Left());
}

// A message waits its turn behind the changes before it: when one of them closes the page of its
// scene, the message fails the host, or is not sent at all if it was meant only for an open page.
TEST_F(PageStackTest, AMessageForAScenePageClosedBeforeItsTurnFailsOrIsDropped) {
    for (const auto& [ifGone, errors] :
         {std::pair{PageStack::IfGone::kFail, 1}, {PageStack::IfGone::kDrop, 0}}) {
        SCOPED_TRACE(errors);
        OpenHome();
        phone.pages.OpenScene("Space");
        Told();
        // No frames run between the back and the message, so the message queues behind the close.
        // The back is not consumed, so Space is gone when the message's turn comes.
        phone.pages.Back();
        phone.pages.SendMessage("unfold", nullptr, {}, "Space", ifGone);
        EXPECT_THAT(Told(), testing::Not(testing::HasSubstr("onMessage")));
        EXPECT_EQ(phone.journal.TakeErrors().size(), errors);
        EXPECT_EQ(phone.pages.Pages().size(), 1);
        // Empties the stack for the next round, which opens Home again.
        phone.pages.Reset();
        Told();
    }
}

}  // namespace
}  // namespace host
