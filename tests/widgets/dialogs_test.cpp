/*
 * Opens dialogs on the app's UI stack, presses their buttons and checks which callback runs,
 * whether the dialog is still there at that moment and what is left on its layer. DialogTest reads
 * widgets by name from the UI's canvas and collects callbacks in calls. UpdatePanelTest adds a
 * zone whose ability the panel consults, and a host that records requests and can hold back
 * answers.
 */
#include "entity/entity.h"
#include "entity/ui/cso_ui.h"
#include "services/assets/boot_strap_settings.h"
#include "support/root/root_test.h"
#include "widget_test.h"
#include "widgets/dialogs/confirm_panel.h"
#include "widgets/dialogs/handle_panel.h"
#include "widgets/dialogs/update_resource_panel.h"
#include "widgets/dialogs/waiting_panel.h"

namespace diorama {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class DialogTest : public test::WidgetTest {
protected:
    DialogTest() { canvas = ui->Canvas(); }

    template <class T>
    Ref<T> Open(Args args = {}) {
        const Ref<T> panel = ui->Open<T>(std::move(args));
        Step(2);
        return panel;
    }

    /// Also notes whether a `T` was on the stack.
    template <class T>
    Action<> NoteWith(std::string text) {
        // The stack is looked at when the callback runs, not when it is made, so the note tells
        // whether closing came before the call.
        return [this, text] { calls.push_back(text + (ui->GetFirst<T>() ? " open" : " closed")); };
    }

    std::string TextOf(std::string_view name) { return Get<engine::Text>(name)->GetText(); }
    bool Shown(std::string_view name) { return Find(name)->ActiveInHierarchy(); }

    const Ref<CSOUI> ui = MyApp::UI();
};

// The view and the task are held by value for as long as the wait lasts; calls is only pointed to
// and must outlive it. A canceled wait returns 0.
Task<> WaitOn(Ref<AppBasePanelView> view, Task<int> work, std::vector<std::string>* calls) {
    const int result = co_await view->AttachTaskToView(work);
    calls->push_back(fmt::format("{} {}", result, view->IsCanceled()));
}

// This view's own destroy hook does not call its base's.
TEST_F(DialogTest, DestroyingAViewEndsItsWaitsAndAnyThatComeLater) {
    const auto panel = Open<CSOCommonConfirmPanel>({"?"});
    const auto view = panel->View<AppBasePanelView>();
    const TaskSource<int> work;
    // A finished task passes its 7 through while the view lives. The same call after the view is
    // destroyed gives 0 and canceled, like the wait that was pending at Close.
    WaitOn(view, Task<int>::FromResult(7), &calls);
    WaitOn(view, work.GetTask(), &calls);
    panel->Close();
    Step();
    WaitOn(view, Task<int>::FromResult(7), &calls);
    // The wait has already ended, so 8 must add no fourth note.
    work.SetResult(8);
    EXPECT_THAT(calls, ElementsAre("7 false", "0 true", "0 true"));
}

TEST_F(DialogTest, APanelWithNoTemplateDoesNotOpen) {
    struct LostPanel : AppBasePanel {};
    EXPECT_THROW(ui->Open<LostPanel>(), Error);
    // A failed Open must leave no panel on the stack.
    EXPECT_FALSE(ui->GetFirst<LostPanel>());
}

TEST_F(DialogTest, EachButtonOfTheConfirmDialogRunsItsCallbackAtItsMoment) {
    using Panel = CSOCommonConfirmPanel;
    const auto yes = NoteWith<Panel>("yes"), no = NoteWith<Panel>("no");
    // Confirm calls back after closing, the other two buttons while the dialog is still open. The
    // cross runs the cancel callback unless it is given its own in sixth place; with neither, it
    // just closes.
    const struct {
        Args args;
        const char* button;
        std::vector<std::string> expected;
    } cases[] = {
        {{"?", yes, no}, "ConfirmBtn", {"yes closed"}},
        {{"?", yes, no}, "CancelBtn", {"no open"}},
        {{"?", yes, no}, "ChaButton", {"no open"}},
        {{"?", yes, no, "a", "b", NoteWith<Panel>("cross")}, "ChaButton", {"cross open"}},
        {{"?", yes, nullptr, "a", "b", nullptr, 3}, "ChaButton", {}},
        {{nullptr}, "ConfirmBtn", {}},
    };
    for (const auto& [args, button, expected] : cases) {
        Open<Panel>(args);
        Tap(button);
        EXPECT_EQ(TakeCalls(), expected) << button;
        EXPECT_EQ(ui->Layer4()->ChildCount(), 0);
    }

    Open<Panel>({"?", yes, no});
    const auto confirm = Get<engine::Button>("ConfirmBtn");
    // Pressed twice within one frame: nothing runs until the next frame, and then just once.
    confirm->onClick();
    confirm->onClick();
    EXPECT_THAT(calls, IsEmpty());
    Step();
    EXPECT_THAT(TakeCalls(), ElementsAre("yes closed"));

    Open<Panel>({"?", yes, no});
    // Going back closes the dialog without running either callback.
    EXPECT_TRUE(ui->BackGesture());
    Step();
    EXPECT_FALSE(ui->GetFirst<Panel>());
    EXPECT_THAT(calls, IsEmpty());
}

TEST_F(DialogTest, TheConfirmDialogShowsItsTextsOnTheFrontLayerUnlessAnArgumentIsWrong) {
    // The arguments are the content, two callbacks, the labels for confirm and cancel, the
    // callback of the cross and the sub text. A null label shows as empty, and the number 12 as
    // text.
    Open<CSOCommonConfirmPanel>({"删除？", nullptr, nullptr, "好", nullptr, nullptr, 12});
    EXPECT_TRUE(Find("root")->IsDescendantOf(ui->Layer4()));
    EXPECT_EQ(TextOf("ContentText"), "删除？");
    EXPECT_EQ(TextOf("ConfirmBtn"), "好");
    EXPECT_EQ(TextOf("CancelBtn"), "");
    EXPECT_EQ(TextOf("SubContentText"), "12");

    for (const Args& wrong : {Args(), Args{"?", "no callback"}}) {
        // The previous dialog goes first, or it would still be on the layer that must end up
        // empty. Wrong arguments are logged as errors, not thrown by Open.
        ui->CloseAll();
        Open<CSOCommonConfirmPanel>(wrong);
        EXPECT_THAT(TakeErrors(), testing::Not(IsEmpty()));
        EXPECT_EQ(ui->Layer4()->ChildCount(), 0);
    }
}

TEST_F(DialogTest, TheActionSheetShowsTheButtonsOfItsTypeAndCallsAfterClosing) {
    using Panel = CSOCommonHandlePanel;
    using enum HandleType;
    // The buttons that are shown, each with the position of its callback.
    const std::map<HandleType, std::map<std::string, int>> cases{
        {All, {{"DeleteBtn", 1}, {"ReportBtn", 2}, {"CancelBtn", 0}}},
        {Space, {{"DeleteBtn", 1}, {"ChangeBtn", 2}, {"CancelBtn", 0}}},
        {ChangeAndCancel, {{"ChangeBtn", 1}, {"CancelBtn", 2}}},
        {SpaceAndCancel, {{"DeleteBtn", 1}, {"ChangeBtn", 2}, {"CancelBtn", 3}}},
        {Report, {{"ReportBtn", 1}, {"CancelBtn", 0}}},
    };
    // Position 0 means that no callback may run although three are passed: Space ignores the
    // third, while SpaceAndCancel gives it to CancelBtn, which then notes "3 closed".
    for (const auto& [type, buttons] : cases) {
        for (const auto& [button, position] : buttons) {
            SCOPED_TRACE(fmt::format("{} {}", static_cast<int>(type), button));
            Open<Panel>({type, NoteWith<Panel>("1"), NoteWith<Panel>("2"), NoteWith<Panel>("3")});
            // CancelBtn is left out, since it is in every row of the table.
            for (const char* each : {"DeleteBtn", "ReportBtn", "ChangeBtn"}) {
                EXPECT_EQ(Shown(each), buttons.contains(each));
            }
            Tap(button);
            EXPECT_EQ(fmt::to_string(fmt::join(TakeCalls(), ",")),
                      position ? fmt::format("{} closed", position) : "");
        }
    }
}

TEST_F(DialogTest, TheWaitingOverlayDimsUnlessToldNotToAndIgnoresBack) {
    for (const bool dark : {true, false}) {
        Open<CSOCommonUIWaitingPanel>(dark ? Args() : Args{false});
        EXPECT_EQ(Shown("bgBlack"), dark);
        EXPECT_EQ(Shown("bgNone"), !dark);
        // Back is refused, so the overlay has to be closed by its type.
        EXPECT_FALSE(ui->BackGesture());
        ui->Close<CSOCommonUIWaitingPanel>();
    }
}

struct ZoneAbility final : CSOAbilityComponent, IUpdatePanelZone {
    bool WantsHalfUpdatePanel() const override { return half; }
    void OnUpdatePanelReturn() override { ++returns; }

    // Changed while the panel is open, to see that it follows.
    bool half = true;
    int returns = 0;
};

class UpdatePanelTest : public test::RootTest {
protected:
    Ref<CSOUpdateResourcePanelRef> Open(bool isResourceUpdate) {
        const auto panel = MyApp::UI()->Open<CSOUpdateResourcePanel>({zone, isResourceUpdate});
        RunFrames(2);
        return panel->View<CSOUpdateResourcePanelView>()->viewRef;
    }

    // The zone must be declared first, as the ability is added to it during construction.
    const Ref<CObject> zone = CSO::Create("zone");
    const Ref<ZoneAbility> ability = zone->AddAbility<ZoneAbility>();
};

TEST_F(UpdatePanelTest, FollowsItsZoneStaysInFrontAndSendsAnOldAppToTheMarket) {
    const auto widgets = Open(false);
    EXPECT_TRUE(widgets->Top->ActiveSelf());
    EXPECT_FALSE(widgets->ReturnBtn->GetNode()->ActiveSelf());
    EXPECT_EQ(widgets->TopButtonText->GetText(), "点击更新");
    widgets->TopOkButton->onClick();

    ability->half = false;
    // Opened later, yet it must lie behind: the update panel keeps the higher sibling index.
    const auto later = MyApp::UI()->Open<CSOCommonUIWaitingPanel>()->View()->GetNode();
    RunFrames(2);
    EXPECT_THAT(host->Sent(HostApi::BasicService::kOpenMarket), SizeIs(1));
    EXPECT_TRUE(widgets->Middle->ActiveSelf());
    EXPECT_LT(later->SiblingIndex(), widgets->Prefab->GetNode()->SiblingIndex());

    widgets->ReturnBtn->onClick();
    EXPECT_EQ(ability->returns, 1);
    EXPECT_FALSE(MyApp::UI()->GetFirst<CSOUpdateResourcePanel>());
}

TEST_F(UpdatePanelTest, StoresTheNewVersionsAndThenRestartsEvenIfItHasClosed) {
    const AppBootPersistent files;
    host->Answer(ServerPath::kGetMaterialVersionTarget,
                 ParseJson(ReadFile(files.BuildInStrapInfoFilePath)));
    // The answer is held back before the click, so the request is still open when the panel
    // closes.
    host->Hold(ServerPath::kGetMaterialVersionTarget);
    Open(true)->MidOkButton->onClick();
    MyApp::UI()->CloseAll();
    RunFrames(3);
    const auto restarted = [&] { return !host->Sent(HostApi::BasicService::kRestartApp).empty(); };
    EXPECT_FALSE(restarted());

    host->Release(ServerPath::kGetMaterialVersionTarget);
    ASSERT_TRUE(RunUntil(restarted));
    // The new versions have to be on disk once the restart has been asked for.
    EXPECT_TRUE(exists(files.SandboxStrapInfoFilePath));
}

}  // namespace
}  // namespace diorama
