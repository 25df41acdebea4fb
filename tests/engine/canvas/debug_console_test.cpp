/*
 * Registers a page of options with the debug console, then checks their order, the widgets built
 * for them and the effect of using them. The options read and write the fixture's own fields, so a
 * click or a step can be checked there directly.
 */
#include "engine/canvas/debug_console.h"

#include "engine/canvas/button.h"
#include "engine/canvas/text.h"
#include "engine/scene/scene.h"
#include "support/canvas/canvas_test.h"

namespace engine {
namespace {

class DebugConsoleTest : public test::CanvasTest {
protected:
    // Added in a different order from the one expected later: categories come alphabetically, and
    // within Tools the sort value of -1 puts Reset before Speed.
    DebugConsoleTest() {
        DebugConsole::Get().AddOptionContainer(
            "Page",
            {{.category = "Tools",
              .name = "Speed",
              .displayName = {"Speed of time"},
              .getNumber = [this] { return speed; },
              .setNumber = [this](double value) { speed = value; },
              .range = {.Max = 1.5, .Min = 0.1},
              .increment = {0.1}},
             {.category = "Args", .name = "Note", .getText = [] { return "hello"; }},
             {.category = "Tools", .name = "Reset", .sort = {-1}, .action = [this] { ++resets; }}});
    }

    // The console outlives the fixture and the options capture this, so they have to be removed
    // here.
    ~DebugConsoleTest() override { DebugConsole::Get().RemoveOptionContainer("Page"); }

    // Searches the last persistent root, which is the console's only while it is open; otherwise
    // the result is null.
    Ref<Node> Shown(std::string_view name) const {
        return DebugConsole::Get().IsOpen() ? Scene::Persistent()->Roots().back()->FindDeep(name)
                                            : nullptr;
    }

    double speed = 1;
    int resets = 0;
};

TEST_F(DebugConsoleTest, OptionsAreListedByCategoryWithSteppersAndButtons) {
    std::vector<std::string> order;
    for (const DebugOption* option : DebugConsole::Get().Options()) order.push_back(option->name);
    EXPECT_THAT(order, testing::ElementsAre("Note", "Reset", "Speed"));

    DebugConsole::Get().Open();
    RunFrames();
    ASSERT_TRUE(Shown("Speed+"));
    EXPECT_TRUE(Shown("Speed-"));
    EXPECT_TRUE(Shown("Reset"));
    // Note can only be read, so it gets no stepper.
    EXPECT_FALSE(Shown("Note+"));

    Shown("Speed+")->GetComponent<Button>()->onClick();
    EXPECT_NEAR(speed, 1.1, 1e-9);
    // Ten steps up from 1.1 would reach 2.1 and thirty down from 1.5 would reach -1.5; both stop
    // at the range's bounds. The bound itself is stored, so rounding from the repeated 0.1 does
    // not add up.
    for (int step = 0; step < 10; ++step) DebugConsole::Get().Step("Speed", +1);
    EXPECT_DOUBLE_EQ(speed, 1.5);
    for (int step = 0; step < 30; ++step) DebugConsole::Get().Step("Speed", -1);
    EXPECT_DOUBLE_EQ(speed, 0.1);
    Shown("Reset")->GetComponent<Button>()->onClick();
    EXPECT_EQ(resets, 1);
    EXPECT_THROW(DebugConsole::Get().Invoke("Nothing"), OutOfRangeError);

    DebugConsole::Get().Close();
    EXPECT_FALSE(DebugConsole::Get().IsOpen());
}

}  // namespace
}  // namespace engine
