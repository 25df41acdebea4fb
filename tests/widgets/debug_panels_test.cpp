/*
 * Opens two debug panels on the app's own canvas and works them by tapping and typing. The
 * constructor sets the canvas so that lookups by name search that UI, and Open runs two frames so
 * that the view has loaded before a test touches it.
 */
#include "entity/ui/cso_ui.h"
#include "support/root/root_test.h"
#include "widget_test.h"
#include "widgets/debug/debug_ui_panel.h"
#include "widgets/debug/im_adjust_test_panel.h"

namespace diorama {
namespace {

class DebugPanelTest : public test::WidgetTest {
protected:
    DebugPanelTest() { canvas = ui->Canvas(); }

    template <class T>
    Ref<T> Open() {
        const Ref<T> panel = ui->Open<T>();
        Step(2);
        return panel;
    }

    const Ref<CSOUI> ui = MyApp::UI();
};

TEST_F(DebugPanelTest, TheConsoleAppendsLinesOnceItsViewHasLoaded) {
    New<DebugUIPanel>()->SetText("lost");  // Not open, so it has no view.
    const Ref<DebugUIPanel> early = Open<DebugUIPanel>();
    early->SetText("a");
    early->SetText("b");
    const auto input = Get<engine::InputField>("InputTxt");
    // Each line is put behind a newline, the first one too, and the text sent before opening is
    // gone.
    EXPECT_EQ(input->GetText(), "\na\nb");

    Tap("closeBtn");
    EXPECT_FALSE(Find("InputTxt")->ActiveSelf());
    Tap("openBtn");
    EXPECT_TRUE(Find("InputTxt")->ActiveSelf());
    Tap("clearBtn");
    EXPECT_EQ(input->GetText(), "");
}

TEST_F(DebugPanelTest, TypedNumbersReplaceTheTuningValuesAtOnce) {
    Open<IMAdjustTest>();
    const auto size = Get<engine::InputField>("NormalCSize");
    EXPECT_EQ(size->GetText(), "5");
    EXPECT_EQ(Get<engine::InputField>("T1NA")->GetText(), "0.33");
    size->SetText("5.5");
    EXPECT_EQ(IMAdjustTestView::Values().T0Size, 5.5f);
    size->SetText("abc");
    // Text that is no number leaves the last good value, while the spaces around 7 are ignored.
    EXPECT_EQ(IMAdjustTestView::Values().T0Size, 5.5f);
    Get<engine::InputField>("T3Y")->SetText(" 7 ");
    EXPECT_EQ(IMAdjustTestView::Values().T3PosY, 7.0f);

    Tap("Close");
    Step(2);
    EXPECT_FALSE(ui->GetFirst<IMAdjustTest>());
}

}  // namespace
}  // namespace diorama
