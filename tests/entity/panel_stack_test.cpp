/*
 * Drives a CSOUI stack with panels that log their hooks, so that tests can compare whole sequences
 * of calls. A hook joins the panel's label and its own name into a note, logs it, then runs the
 * reaction stored under that note, which lets a test throw, close or open panels from within.
 * Loading a view only logs; the view comes when the test calls Deliver, early, late or not at all.
 * RunFrames then lets view hooks, updates and destruction happen, and TakeNotes hands over the
 * log. The final test draws frames and compares pixels instead.
 */
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "entity/ui/cso_ui.h"
#include "entity_test.h"
#include "kit/messenger.h"
#include "kit/msg_type.h"
#include "support/allocations.h"
#include "support/gl/gl_test.h"

namespace diorama {
namespace {

using engine::Node;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::ThrowsMessage;

/// What a panel does in a hook, by the note that the hook makes.
using Reactions = std::map<std::string, Action<CSOPanel&>>;

struct NotingView : CSOPanelView {
    void OnAwake() override { Note("view awake"); }
    void OnStart() override { Note("view start"); }
    void OnViewDestroy() override { Note("view destroy"); }
};

/// Its first argument is its label. Its view comes when the test says.
struct Panel : CSOPanel {
    void OnOpen(const Args&) override { Run("open"); }
    void LoadView() override { Run("load"); }
    void OnResume() override { Run("resume"); }
    void OnPause() override { Run("pause"); }
    void OnClose() override { Run("close"); }
    void OnUpdate() override { Run("update"); }
    void OnViewAwake() override { Run("view awake"); }
    void OnViewStart() override { Run("view start"); }
    void OnViewDestroy() override { Run("view destroy"); }

    bool OnEscape() override {
        Run("escape");
        return true;
    }

    void DestroyView() override {
        CallView([](const auto& view) { view->GetNode()->Destroy(); });
        // No closing animation is played here, so its finish is reported at once, before the base
        // class does its part.
        OnCloseAnimFinish();
        CSOPanel::DestroyView();
    }

    // The label becomes the node's name, which is what Shown reports. Both components go on before
    // OnViewLoaded, so the panel receives a root that already carries its mask setting. If the
    // panel has been closed meanwhile, the returned reference ends up empty.
    Ref<Node> Deliver(bool masked = false) {
        const auto root = Node::Create(GetArg<std::string>(0));
        root->AddComponent<NotingView>();
        root->AddComponent<CSOUIDetail>()->HasBgMask = masked;
        OnViewLoaded(root);
        return root;
    }

    void Run(std::string_view hook) {
        const std::string note = fmt::format("{} {}", GetArg<std::string>(0), hook);
        Note("{}", note);
        // Indexing adds an empty action for a note that has no reaction, and an empty action tests
        // false. The reaction is copied out of the map before it is called.
        if (const auto reaction = Global<Reactions>::Get()[note]) reaction(*this);
    }
};

// Behaves as Panel does, but is a class of its own, so that lookups by exact class can tell the
// two apart.
struct Dialog : Panel {};

class PanelStackTest : public EntityTest {
protected:
    PanelStackTest() {
        // The ui member is constructed before this body runs, so it exists before Restart, while
        // its Init comes after the folder is set and the restart is done.
        options.platform.folders.resources = DIORAMA_BUILTIN_CONTENT;
        Restart();
        ui->Init();
    }

    static void On(const std::string& note, Action<CSOPanel&> reaction) {
        Global<Reactions>::Get()[note] = std::move(reaction);
    }

    /// The active nodes of the views' layer, from back to front.
    Lines Shown() const {
        Lines names;
        // The mask is a sibling of the views in this layer, so its place in the list shows which
        // view it lies under. Hidden nodes are left out.
        for (const auto& node : ui->Canvas()->GetNode()->Find("Common")->Children()) {
            if (node->ActiveSelf()) names.push_back(node->Name());
        }
        return names;
    }

    Ref<CSOUI> ui = New<CSOUI>();
};

TEST_F(PanelStackTest, OpeningPausesTheTopAndClosingResumesIt) {
    // While its resume hook runs during opening, the new panel can't yet be found by class.
    On("B resume", [&](CSOPanel&) { EXPECT_FALSE(ui->GetFirst<Dialog>()); });
    ui->Open<Panel>({"A"});
    ui->Open<Dialog>({"B"})->Deliver();
    RunFrames(1);
    // A is paused before B's open hook runs, and B resumes before its view has awoken. A paused
    // panel is still updated, even A, which never got a view.
    EXPECT_THAT(TakeNotes(), ElementsAre("A open", "A load", "A resume", "A pause", "B open",
                                         "B load", "B resume", "view awake", "B view awake",
                                         "view start", "B view start", "A update", "B update"));

    ui->Close<Dialog>();
    RunFrames(1);
    EXPECT_THAT(TakeNotes(), ElementsAre("B pause", "B close", "A resume", "A update",
                                         "B view destroy", "view destroy"));
}

// The stack is A, B, C from bottom to top, with B and C sharing an alias. Close by class takes the
// topmost match, CloseFirst the lowest. CloseAll by class and Close by alias go upwards, while
// CloseAll without a class goes downwards and resumes nobody on the way. A panel resumes only if
// the close leaves it newly on top, so CloseFirst, which removes A, resumes none.
TEST_F(PanelStackTest, PanelsAreClosedByExactClassOrAliasInTheirOwnOrders) {
    const std::pair<Action<>, Lines> cases[] = {
        {[&] { ui->Close<Panel>(); }, {"C close", "B resume"}},
        {[&] { ui->CloseFirst<Panel>(); }, {"A close"}},
        {[&] { ui->CloseAll<Panel>(); }, {"A close", "C close", "B resume"}},
        {[&] { ui->Close("pair"); }, {"B close", "C close", "A resume"}},
        {[&] { ui->CloseAll(); }, {"C close", "B close", "A close"}},
    };
    for (const auto& [close, expected] : cases) {
        ui->Open<Panel>({"A"});
        ui->OpenWithAlias<Dialog>("pair", {"B"});
        ui->OpenWithAlias<Panel>("pair", {"C"});
        EXPECT_EQ(ui->Get<Panel>().size(), 2u);
        EXPECT_EQ(ui->GetByAlias("pair"), ui->GetFirst<Dialog>());
        TakeNotes();

        close();
        Lines notes = TakeNotes();
        // Pauses are dropped so that the cases list only closes and resumes.
        std::erase_if(notes, [](const std::string& note) { return note.ends_with("pause"); });
        EXPECT_EQ(notes, expected);
        ui->CloseAll();
    }
}

TEST_F(PanelStackTest, TheBackGestureAsksOnlyTheTopPanel) {
    ReturnMessenger<bool>::AddListener(MsgType::BackGesture, {ui, &CSOUI::BackGesture});
    // The first gesture finds no panel and answers false. The second reaches B, which closes
    // itself and answers true. The third reaches A, whose exception is recorded as a failure and
    // counts as false.
    On("A escape", [](CSOPanel&) { throw Error("stuck"); });
    On("B escape", [](CSOPanel& panel) { panel.Close(); });
    std::vector<bool> answers;
    const auto goBack = [&] { ReturnMessenger<bool>::Broadcast(&answers, MsgType::BackGesture); };

    goBack();
    ui->Open<Panel>({"A"});
    ui->Open<Panel>({"B"});
    goBack();
    goBack();

    EXPECT_THAT(answers, ElementsAre(false, true, false));
    EXPECT_THAT(TakeFailures(), ElementsAre("Error: stuck"));
}

TEST_F(PanelStackTest, AViewThatArrivesLateIsHiddenOrDestroyedAsItsPanelIs) {
    const auto hidden = ui->Open<Panel>({"A"});
    const auto closed = ui->Open<Dialog>({"B"});
    ui->HideView<Panel>();
    closed->Close();
    TakeNotes();

    const auto unwanted = closed->Deliver();
    hidden->Deliver();
    RunFrames(1);

    EXPECT_FALSE(unwanted);
    // Only one view awakes: B was closed before its view came, so that view is destroyed without a
    // hook. A's hidden view does awake and start, but the panel's own view start hook isn't called
    // while it is hidden.
    EXPECT_THAT(TakeNotes(), ElementsAre("view awake", "A view awake", "view start", "A update"));
    EXPECT_THAT(Shown(), IsEmpty());
    ui->ShowView<Panel>();
    EXPECT_THAT(Shown(), ElementsAre("A"));
}

TEST_F(PanelStackTest, TheMaskLiesDirectlyUnderTheTopmostViewThatWantsIt) {
    ui->Open<Panel>({"A"})->Deliver(true);
    EXPECT_THAT(Shown(), ElementsAre("BgMask", "A"));
    const auto middle = ui->Open<Panel>({"B"});
    middle->Deliver(true);
    const auto top = ui->Open<Panel>({"C"});
    top->Deliver(true);
    ui->Open<Panel>({"D"})->Deliver(false);
    // D is in front but wants no mask, so the mask goes below C, the highest view that does.
    EXPECT_THAT(Shown(), ElementsAre("A", "B", "BgMask", "C", "D"));

    top->HideView();
    // With C hidden, the refresh passes over it and puts the mask under B.
    ui->RefreshMaskIndex();
    EXPECT_THAT(Shown(), ElementsAre("A", "BgMask", "B", "D"));

    middle->Close();
    RunFrames(1);
    EXPECT_THAT(Shown(), ElementsAre("A", "D"));
}

TEST_F(PanelStackTest, APanelThatFailsOrClosesAsItOpensLeavesTheStackAsItWas) {
    const auto below = ui->Open<Panel>({"A"});
    // B has a single argument, at index 0, so asking for index 1 throws inside the load hook. Open
    // passes the error on, and A must be open again rather than left paused.
    On("B load", [](CSOPanel& panel) { panel.GetArg<int>(1); });
    On("C open", [](CSOPanel& panel) { panel.Close(); });
    // Closing again from the close hook must do nothing; running the hook anew would recurse
    // without end.
    On("C close", [](CSOPanel& panel) { panel.Close(); });

    EXPECT_THAT([&] { ui->Open<Dialog>({"B"}); },
                ThrowsMessage<Error>("Dialog:GetArg：参数为空，或越界"));
    EXPECT_EQ(below->PanelStatus(), CSOPanelStatus::Open);
    EXPECT_TRUE(ui->Open<Dialog>({"C"})->IsClosed());
    EXPECT_EQ(below->PanelStatus(), CSOPanelStatus::Open);
    EXPECT_THAT(ui->Get<Dialog>(), IsEmpty());
}

TEST_F(PanelStackTest, TheFrameWalkSkipsWhatClosesOrOpensDuringIt) {
    // A is updated first. It closes B before B's turn comes and opens C, which has to wait for a
    // later walk, so a single update is noted.
    On("A update", [&](CSOPanel& panel) {
        ui->Close<Dialog>();
        ui->Open<Panel>({"C"});
        panel.Close();
    });
    ui->Open<Panel>({"A"});
    ui->Open<Dialog>({"B"});
    TakeNotes();

    RunFrames(1);
    EXPECT_THAT(TakeNotes(), testing::Contains(testing::EndsWith("update")).Times(1));

    ui->CloseAll();
    // A plain CSOPanel is used because the noting panels build strings in each hook, which would
    // spoil the count of allocations.
    ui->Open<CSOPanel>();
    EXPECT_EQ(test::CountAllocations(&CSO::Update), 0);
}

using PanelDrawingTest = test::GlTest;

TEST_F(PanelDrawingTest, TheNewerViewIsInFrontAndTheMaskDimsTheOneBelow) {
    options.platform.folders.resources = DIORAMA_BUILTIN_CONTENT;
    Restart();
    const auto ui = New<CSOUI>();
    ui->Init();
    const auto open = [&](const Color& color, float margin, bool masked) {
        const auto view = ui->Open<Panel>({"card"})->Deliver(masked);
        // A margin of 200 gives a size delta of -400 on both axes, half of it for each side; a
        // margin of 0 lets the card fill its parent.
        engine::RectTransform::Of(view)->SetSizeDelta(Vector2(-2 * margin));
        view->AddComponent<engine::SpriteImage>()->SetColor(color);
    };
    constexpr engine::Color32 kRed{255, 0, 0, 255};

    open(Color::White(), 0, false);
    EXPECT_THAT(DrawFrame().At(4, 4), test::IsColor({255, 255, 255, 255}));
    EXPECT_EQ(ui->CanvasRect().width, 750);

    open(kRed.ToColor(), 200, true);
    const engine::Image screen = DrawFrame();
    SaveScreen("panel_stack");
    EXPECT_THAT(screen.At(32, 32), test::IsColor(kRed));
    // This pixel lies in the red card's margin, so it shows the white card through the mask.
    EXPECT_THAT(screen.At(4, 4), test::IsColor({149, 143, 148, 255}));

    ui->SetVisible(false);
    EXPECT_FALSE(ui->IsVisible());
    EXPECT_NE(DrawFrame().At(32, 32), kRed);
}

}  // namespace
}  // namespace diorama
