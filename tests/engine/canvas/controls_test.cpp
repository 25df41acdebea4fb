/*
 * Drives buttons, toggles, sliders and input fields with simulated touches and checks what their
 * events report. A test shows a layout written as JSON, attaches its handlers to the controls that
 * layout created, and then taps, drags or sends single touch phases. What the handlers hear is
 * collected in one list and compared in order. Positions are in canvas units, with x = 375 in the
 * middle.
 */
#include "engine/canvas/button.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/input_field.h"
#include "engine/canvas/slider.h"
#include "engine/canvas/toggle.h"
#include "support/canvas/canvas_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ControlsTest : public test::CanvasTest {
protected:
    // Reaches only the controls that exist now, so it has to follow Show. Names are copied into
    // the handlers, and a toggle's name gets + or - for its new state.
    void Listen() {
        for (const auto& button : canvas->GetNode()->GetComponentsInChildren<Button>()) {
            button->onClick += [this, name = button->Name()] { heard.push_back(name); };
        }
        for (const auto& toggle : canvas->GetNode()->GetComponentsInChildren<Toggle>()) {
            toggle->onValueChanged += [this, name = toggle->Name()](bool on) {
                heard.push_back(name + (on ? "+" : "-"));
            };
        }
    }

    // Empties the list as it returns it, so each check sees only what came since the one before.
    std::vector<std::string> Heard() { return std::exchange(heard, {}); }

    std::vector<std::string> heard;
};

TEST_F(ControlsTest, ATapGoesToWhatIsOnTopAndCanTakeIt) {
    // Each case is laid over a button called Back. An empty list means that the top node swallowed
    // the tap, "Back" that it let the tap through. A disabled button or group still swallows,
    // whereas an inactive, zero-scaled or non-blocking one does not. In the last case the mask is
    // 99 wide at the left edge, so its larger child is cut off where the tap lands.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {R"({"name": "Top", "button": true})", {"Top"}},
        {R"({"name": "Top", "button": true, "children": [{"image": "red"}]})", {"Top"}},
        {R"({"text": "字", "icon": "star"})", {"Back"}},
        {R"({"style": "blocker"})", {}},
        {R"({"button": {"interactable": false}})", {}},
        {R"({"button": true, "active": false})", {"Back"}},
        {R"({"button": true, "scale": 0})", {"Back"}},
        {R"({"group": {"interactable": false}, "children": [{"button": true}]})", {}},
        {R"({"group": {"blocksRaycasts": false}, "children": [{"button": true}]})", {"Back"}},
        {R"({"rect": {"left": 0, "width": 99}, "mask": true,
             "children": [{"rect": {"size": 2000}, "button": true}]})",
         {"Back"}},
    };
    for (const auto& [top, expected] : cases) {
        Show(fmt::format(R"([{{"name": "Back", "button": true}}, {}])", top));
        Listen();
        Tap("Back");
        EXPECT_EQ(Heard(), expected) << top;
    }
}

TEST_F(ControlsTest, RaycastAllListsCanvasesAndSiblingsFromTheTop) {
    // Made before the other canvas, so it comes first in the hits through its sorting order and
    // not through its age.
    Make(R"({"canvas": {"sortingOrder": 1}, "children": [{"name": "Over", "image": "red"}]})");
    Show(R"([{"name": "A", "image": "red", "button": true}, {"name": "B", "image": "red"}])");
    std::vector<RaycastResult> hits;
    EventSystem::Current()->RaycastAll({5, 5}, hits);
    std::vector<std::string> names;
    for (const RaycastResult& hit : hits) names.push_back(hit.node->Name());
    EXPECT_THAT(names, ElementsAre("Over", "B", "A"));
}

TEST_F(ControlsTest, APressClicksOnlyIfItEndsOverItsButton) {
    // The button spans 325 to 425. While pressed it is drawn at half size, from 350 to 400, so the
    // later tap at 422 is outside the drawing but within the button.
    Show(R"([{"name": "A", "rect": {"size": 100}, "button": {"pressedScale": 0.5}}])");
    Listen();
    // Ends at x = 575, off the button, with the finger still down: the press is gone before the
    // lift.
    Drag({375, 500}, {200, 0});
    EXPECT_FALSE(Get<Button>("A")->IsPressed());
    Lift();
    Touch(TouchPhase::Began, {375, 500});
    EXPECT_TRUE(Get<Button>("A")->IsPressed());
    // A canceled touch ends the press over the button and still must not click.
    Touch(TouchPhase::Canceled, {375, 500});
    EXPECT_THAT(Heard(), IsEmpty());

    // Its edge stays under the finger although it is drawn smaller.
    Tap(Vector2(422, 500));
    EXPECT_THAT(Heard(), ElementsAre("A"));
}

TEST_F(ControlsTest, AFingerThatWandersFarIsNoTapEvenWhereNothingDrags) {
    // The button spans 25 to 725, so a swipe from 200 to 500 never leaves it and only the distance
    // can rule out the tap.
    Show(R"([{"name": "Wide", "rect": {"size": [700, 300]}, "button": true}])");
    Listen();
    // A tremble within the slop still taps; a swipe across the button, back to where it began
    // or not, does not.
    for (const auto& [travel, taps] :
         std::vector<std::pair<Vector2, bool>>{{{20, 0}, true}, {{300, 0}, false}}) {
        Drag({200, 500}, travel);
        Lift();
        EXPECT_EQ(Heard().size(), taps ? 1u : 0u) << travel.x;
    }
    Drag({200, 500}, {300, 0});
    // Back at the start the offset is zero again, so the slop has to be remembered as exceeded and
    // not measured at the lift.
    Touch(TouchPhase::Moved, {200, 500});
    Lift();
    EXPECT_THAT(Heard(), IsEmpty());
}

TEST_F(ControlsTest, AHandlerMayThrowOrDestroyEverything) {
    Show(R"([{"name": "A", "button": true}])");
    // The handler removes the button and the event system that is calling it, then throws. The
    // error has to be logged and the dispatch has to survive both.
    Get<Button>("A")->onClick += [this] {
        canvas->GetNode()->DestroyNow();
        EventSystem::Current()->GetNode()->DestroyNow();
        throw Error("oops");
    };
    Tap("A");
    // No event system is left to take this tap, and it must not add a second error.
    Tap(Vector2(5, 5));
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("oops")));
    EXPECT_FALSE(EventSystem::Current());
}

TEST_F(ControlsTest, AGroupKeepsOneToggleOn) {
    Show(R"([{"name": "Tabs", "row": 0, "toggleGroup": true, "children": [
        {"name": "A", "style": "tab", "toggle": {"isOn": true}}, {"name": "B", "style": "tab"}]}])");
    Listen();
    Tap("B");
    // The toggle that gives way reports before the one that takes over.
    EXPECT_THAT(Heard(), ElementsAre("A-", "B+"));
    EXPECT_FALSE(Find("A")->Find("On")->ActiveSelf());
    EXPECT_TRUE(Find("B")->Find("On")->ActiveSelf());

    // Tapping the toggle that is on leaves it on but reports "B+" again. Turning A on gives "B-",
    // "A+". The silent change back to B reports nothing, not even for A, so switching all off is
    // heard from B alone.
    Tap("B");
    Get<Toggle>("A")->SetIsOn(true);
    Get<Toggle>("B")->SetIsOnWithoutNotify(true);
    Get<ToggleGroup>("Tabs")->SetAllTogglesOff();
    EXPECT_THAT(Heard(), ElementsAre("B+", "B-", "A+", "B-"));
}

TEST_F(ControlsTest, ASliderFollowsTheFingerWithinItsRange) {
    Show(
        R"([{"name": "S", "style": "slider", "slider": {"min": 10, "max": 20, "wholeNumbers": true}}])");
    std::vector<float> values;
    Get<Slider>("S")->onValueChanged += [&](float value) { values.push_back(value); };
    Drag({380, 500}, {900, 300}, 1);
    Lift();
    // The press lands just past the middle, which rounds to 15; the move runs far beyond the right
    // end and is held at 20.
    EXPECT_THAT(values, ElementsAre(15, 20));
    // At the maximum the handle's right edge meets the canvas edge, so the handle does not stick
    // out.
    EXPECT_EQ(RectOf("Handle").Max().x, 750);
    EXPECT_EQ(RectOf("Fill"), RectOf("Way"));
}

TEST_F(ControlsTest, AFieldIsEditedWhileItHasTheFocus) {
    Show(R"([{"name": "F", "style": "input", "input": {"characterLimit": 4}}])");
    Get<InputField>("F")->onEndEdit += [&](const std::string& text) { heard.push_back(text); };
    EXPECT_FALSE(InputField::Focused());
    Tap("F");
    // The first backspace finds an empty field and does nothing. The second removes the thumb
    // together with its skin tone, two code points but one visible character. Then 你 and the three
    // characters of <b> reach the limit of 4, and both exclamation marks are dropped.
    InputField::Focused()->Enter("\b你👍🏽\b<b>!!");
    EXPECT_EQ(Get<Text>("Label")->GetText(), "你<b>");
    EXPECT_FALSE(Find("Placeholder")->ActiveSelf());
    EXPECT_NEAR(RectOf("Caret").Center().x,
                RectOf("Label").x + Get<Text>("Label")->PreferredWidth(), 0.1f);

    // The backspace takes off the ">" and the newline ends the edit, which gives up the focus.
    InputField::Focused()->Enter("\b\n");
    EXPECT_FALSE(InputField::Focused());
    Tap("F");
    // A tap elsewhere ends the edit too, and the end is reported although the text did not change.
    Tap(Vector2(5, 5));
    EXPECT_THAT(Heard(), ElementsAre("你<b", "你<b"));
}

}  // namespace
}  // namespace engine
