/*
 * Drives buttons, toggle groups, round corners and texts through simulated frames and touches, and
 * checks what is told, laid out or drawn. Timing is counted in frames, of which a Tap takes two
 * itself. Callbacks made with Note gather in calls, which TakeCalls hands over and empties.
 */
#include "engine/canvas/layout.h"
#include "widget_test.h"
#include "widgets/controls/buttons.h"
#include "widgets/controls/graphics.h"
#include "widgets/controls/text_behaviours.h"
#include "widgets/controls/toggles.h"

namespace diorama {
namespace {

using testing::ElementsAre;

// Serves only as a type argument for EnsureSize.
struct GalleryTab {};

class ControlTest : public test::WidgetTest {
protected:
    Ref<CustomButton> ShowCustomButton() {
        Show(R"([{"name": "B", "rect": {}, "components": {"CustomButton": {}}}])");
        const auto button = Get<CustomButton>("B");
        button->onClick = Note("click");
        button->onLongPress = Note("long");
        button->onDoubleClick = Note("double");
        return button;
    }
};

TEST_F(ControlTest, ACustomButtonTellsClicksDoubleClicksAndLongPressesApart) {
    ShowCustomButton();
    const auto tapAfter = [&](int frames) {
        // Frames are counted from release to release, so the two that Tap uses are taken off.
        Step(frames - 2);
        Tap("B");
    };
    Tap("B");
    tapAfter(5);
    EXPECT_THAT(TakeCalls(), ElementsAre("click", "click", "double"));
    // The double click used up both taps: a third one 2 frames later does not make another, and
    // one 8 frames after that is too late.
    tapAfter(2);
    tapAfter(8);
    EXPECT_THAT(TakeCalls(), ElementsAre("click", "click"));

    // The border lies between 14 and 15 frames, and a long press gives no click on release.
    for (const auto& [frames, expected] : {std::pair(14, "click"), {15, "long"}}) {
        Touch(engine::TouchPhase::Began, {300, 300});
        Step(frames - 1);
        Lift();
        EXPECT_THAT(TakeCalls(), ElementsAre(expected));
    }
}

TEST_F(ControlTest, AReleaseExactlyAtTheEndOfTheGapStartsANewDoubleClick) {
    // The second tap is released 2 + 2 = 4 frames after the first, exactly the gap, and counts as
    // a new first tap. The third, 2 frames on, completes the pair.
    ShowCustomButton()->doubleClickCd = 4 * static_cast<float>(kFrameSeconds);
    Tap("B");
    Step(2);
    Tap("B");
    Tap("B");
    EXPECT_THAT(calls, ElementsAre("click", "click", "click", "double"));
}

TEST_F(ControlTest, AnExtendButtonMeasuresItsPauseFromTheLastPressItAccepted) {
    Show(R"([{"name": "B", "button": "ExtendButton"}])");
    Step(20);
    for (const char* press : {"first", "too soon", "third"}) {
        // Each connection ends with its round, so a call names the press that caused it. Taps are
        // 9 frames apart; the third is accepted 18 frames after the first, so the refused one did
        // not restart the pause.
        const Connection listening = Get<ExtendButton>("B")->onClick.Connect(Note(press));
        Tap("B");
        Step(7);
    }
    EXPECT_THAT(calls, ElementsAre("first", "third"));
}

TEST_F(ControlTest, AToggleGroupGrowsAndShrinksAtItsEndAndKeepsOneOn) {
    Show(R"([{"name": "Tabs", "row": 0, "toggleGroup": "CustomToggleGroup"}])");
    const auto tabs = Get<CustomToggleGroup>("Tabs");
    tabs->EnsureSize<GalleryTab>(5);
    const auto second = tabs->GetChild<engine::Toggle>(1);
    second->SetIsOn(true);
    tabs->EnsureSize<GalleryTab>(2);
    EXPECT_EQ(tabs->ChildCount(), 2);
    EXPECT_EQ(tabs->ActiveToggle(), second);

    tabs->EnsureSize<int>(3);  // The first template stays.
    tabs->GetChild<engine::Toggle>(2)->SetIsOn(true);
    EXPECT_FALSE(second->IsOn());
    tabs->Clear();
    EXPECT_EQ(tabs->ChildCount(), 0);
    EXPECT_FALSE(tabs->ActiveToggle());
}

TEST_F(ControlTest, ARoundCornerOfFullRadiusIsACircle) {
    Show(R"([{"rect": {"size": 200}, "components": {"RoundCorner": {"color": "#FF0000"}}}])");
    const engine::Image screen = DrawFrame();
    // With a radius of 100, an offset of 68 both ways is about 96 from the centre and inside; 74
    // both ways is about 105 and outside, where the background shows.
    EXPECT_THAT(screen.At(375 + 68, 500 + 68), test::IsColor({255, 0, 0, 255}));
    EXPECT_THAT(screen.At(375 + 74, 500 + 74), test::IsColor(screen.At(0, 0)));
}

TEST_F(ControlTest, ALongTextStopsGrowingOrRunsAsAMarquee) {
    Show(R"([
        {"name": "Box", "rect": {"size": "fit"}, "text": "一二三四五六七八九十",
         "components": {"AutoFixMaxWidth": {"textSizeMaxWidth": 120}}},
        {"name": "Long", "rect": {"size": 50}, "text": "一二三四", "components": {"TextLoopScroll": {}}},
        {"name": "Short", "rect": {"size": 50}, "text": "一", "components": {"TextLoopScroll": {}}}])");
    Step(29);
    EXPECT_FLOAT_EQ(RectOf("Box").width, 120);
    // Four characters are too wide for 50, so this text has moved about 30 to the left, while the
    // short one stays centred.
    EXPECT_NEAR(RectOf("Long").Center().x, 375 - 30, 1.1);
    EXPECT_FLOAT_EQ(RectOf("Short").Center().x, 375);
}

}  // namespace
}  // namespace diorama
