/*
 * Opens the confirm panel with positional arguments and records which callbacks run, and in what
 * order, when it is submitted, crossed out or simply closed.
 */
#include "features/hive/preview/confirm_panel.h"

#include "entity/ui/cso_ui.h"
#include "services/root/my_app.h"
#include "support/hive/hive_app_test.h"

namespace diorama {
namespace {

class HiveConfirmPanelTest : public test::HiveAppTest {};

TEST_F(HiveConfirmPanelTest, TheButtonRunsItsActionBeforeTheCloseAndTheCrossOnlyTheClose) {
    std::vector<std::string> ran;
    const Action<> submit = [&] { ran.push_back("submit"); };
    const Action<> close = [&] { ran.push_back("close"); };
    const auto open = [&](Args args) {
        const auto panel = MyApp::UI()->Open<CSOHiveConfirmPanel>(std::move(args));
        RunFrames(3);
        return panel;
    };

    const auto first = open({std::string("合租公告"), std::string("规则"), std::string("我了解啦"),
                             std::string(""), submit, close});
    EXPECT_EQ(first->GetModel().title, "合租公告");
    // Submitting also closes the panel, so one call yields both entries, the action first.
    first->Submit();
    EXPECT_EQ(ran, (std::vector<std::string>{"submit", "close"}));

    ran.clear();
    const auto second = open(
        {std::string("t"), std::string("c"), std::string("b"), std::string(""), submit, close});
    // Clicks through the view's own handler, so the wiring of the cross is tested along with the
    // close.
    second->CallMyView([](const auto& view) { view->viewRef->Close->onClick(); });
    RunFrames(2);
    EXPECT_EQ(ran, (std::vector<std::string>{"close"}));
    EXPECT_FALSE(MyApp::UI()->GetFirst<CSOHiveConfirmPanel>());

    // Five arguments: no close action. Anything but a text counts as none.
    ran.clear();
    // The title 42 is not a text and falls back to the empty string. With no sixth argument, Close
    // has no action to run and must manage without one.
    const auto third = open({42, std::string("c"), std::string("b"), std::string(""), submit});
    EXPECT_EQ(third->GetModel().title, "");
    third->Close();
    EXPECT_TRUE(ran.empty());
}

}  // namespace
}  // namespace diorama
