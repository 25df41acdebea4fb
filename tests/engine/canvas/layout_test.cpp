/*
 * Checks how a JSON template becomes placed nodes, and how those placements follow later changes.
 * Each test shows a template through the canvas fixture, then compares the rects or component
 * values of nodes looked up by name. The expected numbers rest on a screen of 750 by 1000,
 * measured from its bottom left corner. After a change to a row or to fitted text, the test steps
 * a frame or calls RebuildLayout before it looks again.
 */
#include "engine/canvas/layout.h"

#include "engine/canvas/button.h"
#include "engine/canvas/canvas_tweens.h"
#include "engine/canvas/text.h"
#include "support/canvas/canvas_test.h"

namespace base {

// GoogleTest finds PrintTo through the namespace of the printed type, so this has to stay in base
// for a failed comparison to show the four numbers.
void PrintTo(const Rect& rect, std::ostream* out) {
    *out << fmt::format("[{}, {}, {}, {}]", rect.x, rect.y, rect.width, rect.height);
}

}  // namespace base

namespace engine {
namespace {

using testing::HasSubstr;
using LayoutTest = test::CanvasTest;

TEST_F(LayoutTest, RectKeyPlacesANode) {
    // Edges are distances inward from the parent's sides. An inset lists vertical before
    // horizontal and a single edge overrides it: [10, 20] with top 100 leaves 750 - 40 = 710 by
    // 1000 - 100 - 10 = 890. Without edges, x and y shift the node from the centre: 375 + 5 - 50 =
    // 330.
    const std::pair<const char*, Rect> cases[] = {
        {R"({})", {0, 0, 750, 1000}},
        {R"({"inset": [10, 20], "top": 100})", {20, 10, 710, 890}},
        {R"({"size": 100, "x": 5, "y": -5})", {330, 445, 100, 100}},
        {R"({"right": 10, "top": 20, "size": [100, 50]})", {640, 930, 100, 50}},
        {R"({"left": 10, "right": 20, "bottom": 30, "height": 40})", {10, 30, 720, 40}},
        {R"({"left": 10, "bottom": 20, "size": 40, "pivot": 1})", {10, 20, 40, 40}},
        {R"({"anchor": [0.5, 0.25], "size": 50})", {350, 225, 50, 50}},
    };
    for (const auto& [rect, expected] : cases) {
        Show(fmt::format(R"([{{"children": [{{"name": "A", "rect": {}}}]}}])", rect));
        EXPECT_EQ(RectOf("A"), expected) << rect;
    }
}

TEST_F(LayoutTest, MistakesInATemplateNameTheirPlace) {
    const std::pair<const char*, const char*> cases[] = {
        {R"("rect": {"widht": 3})", "widht"},
        {R"("rect": {"left": 1, "right": 1, "width": 3})", "both edges"},
        {R"("style": "card nope")", "no style \"nope\""},
        {R"("image": "$nope")", "a colour"},
        {R"("icon": "clsoe")", "clsoe"},
        {R"("mask": 3)", "mask"},
    };
    for (const auto& [keys, problem] : cases) {
        const auto json = fmt::format(R"({{"children": [{{"name": "Ok", {}}}]}})", keys);
        // The message has to carry both the name of the faulty node and the word that is wrong in
        // it.
        EXPECT_THAT([&] { Make(json); },
                    testing::ThrowsMessage<JsonError>(AllOf(HasSubstr("Ok"), HasSubstr(problem))));
    }
}

TEST_F(LayoutTest, ANodeIsLaidOverItsStyles) {
    Show(R"([{"name": "Ok", "style": "primaryButton", "rect": {"width": 200}, "text": "好"},
             {"name": "Flat", "style": "primaryButton", "button": false},
             {"name": "Tab", "style": "tab", "children": [{"name": "Label", "text": "家具"}]}])");
    // The width is the node's own; the height of 88 is left over from the style.
    EXPECT_EQ(RectOf("Ok").Size(), Vector2(200, 88));
    EXPECT_EQ(Get<Text>("Ok")->GetText(), "好");
    EXPECT_EQ(Get<Text>("Ok")->GetColor(), Color::White());
    EXPECT_TRUE(Get<Button>("Ok"));
    EXPECT_FALSE(Get<Button>("Flat"));
    // The template lists one child and no text size, so the second child and the 26 come from the
    // style.
    EXPECT_EQ(Find("Tab")->ChildCount(), 2);
    EXPECT_EQ(Get<Text>("Label")->Format().size, 26);
}

TEST_F(LayoutTest, NodeAndAnchoredPositionFollowEachOther) {
    Show(R"([{"name": "Frame", "rect": {"left": 100, "bottom": 100, "size": 200}, "children": [
        {"name": "A", "rect": {"right": 0, "top": 0, "size": 10}}]}])");
    const auto rect = Get<RectTransform>("A");
    Find("A")->SetPosition({250, 260, 0});
    // The offset is taken from the frame's top right corner at (300, 300): 250 - 300 = -50 and 260
    // - 300 = -40. Growing the frame moves that corner to (400, 400), and A goes with it.
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(-50, -40));

    Get<RectTransform>("Frame")->SetSizeDelta({300, 300});
    EXPECT_EQ(Find("A")->Position(), Vector3(350, 360, 0));

    // Keep::World holds the position, so the offset is now from the canvas corner: 350 - 750 =
    // -400, 360 - 1000 = -640. Keep::Local then carries that offset into the frame unchanged.
    Find("A")->SetParent(canvas->GetNode(), Keep::World);
    EXPECT_EQ(Find("A")->Position(), Vector3(350, 360, 0));
    Find("A")->SetParent(Find("Frame"), Keep::Local);
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(-400, -640));

    TweenAnchoredPosition(rect, kVertical, 0, 0.2f);
    Step(10);
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(-400, 0));
}

TEST_F(LayoutTest, ARowSharesOutItsRoomAndFollowsItsChildren) {
    Show(
        R"([{"rect": {"bottom": 0, "height": 100}, "row": {"spacing": 10, "padding": 20}, "children": [
        {"name": "Fixed", "rect": {"size": [90, 40]}}, {"name": "A", "rect": {}},
        {"name": "Apart", "rect": {"size": 5}, "ignoreLayout": true}, {"name": "B", "rect": {}}]}])");
    // Inside the padding 710 is left; less two gaps and the fixed 90, A and B get 300 each. Apart
    // takes no share and no gap.
    EXPECT_EQ(RectOf("Fixed"), Rect(20, 30, 90, 40));
    EXPECT_EQ(RectOf("B"), Rect(430, 20, 300, 60));

    Find("A")->SetActive(false);
    Find("B")->SetAsFirstSibling();
    Step();
    // With A gone there is one gap: 710 - 10 - 90 = 610, all for B, now first.
    EXPECT_EQ(RectOf("B"), Rect(20, 20, 610, 60));
    EXPECT_EQ(RectOf("Fixed"), Rect(640, 30, 90, 40));
}

TEST_F(LayoutTest, NestedFittersFollowTheirTextAtOnceIfAsked) {
    Show(
        R"([{"name": "Card", "rect": {"size": "fit", "max": [120, 999]}, "column": {"padding": 10}, "children": [
        {"name": "Body", "rect": {"height": "fit"},
         "text": {"text": "一二", "size": 20, "wrap": true, "lineHeight": 1.5}},
        {"rect": {"size": 10}}]}])");
    // Two characters of 20 and the padding make 60 across; a line of 30, the child of 10 and the
    // padding make 60 down.
    EXPECT_EQ(RectOf("Card").Size(), Vector2(60, 60));

    Get<Text>("Body")->SetText("一二三四五六七");
    RebuildLayout(*Get<RectTransform>("Card"));
    // Seven characters would need 160, so the maximum of 120 holds: five fit in the inner 100, and
    // two lines give 60 + 10 + 20 = 90.
    EXPECT_EQ(RectOf("Card").Size(), Vector2(120, 90));

    Get<Text>("Body")->SetText("一");
    Step();
    EXPECT_EQ(RectOf("Card").Size(), Vector2(40, 60));
}

TEST_F(LayoutTest, AGridHasAsManyColumnsAsFit) {
    Show(R"([{"name": "Grid", "rect": {"left": 0, "top": 0, "size": [320, "fit"]},
              "grid": {"cellSize": [100, 50], "spacing": 10}, "children": [
        {"rect": {}}, {"rect": {}}, {"name": "Third", "rect": {}}, {"name": "Fourth", "rect": {}}]}])");
    // Three cells and two gaps fill the 320 exactly, so the fourth starts a new row, at 1000 - 50
    // - 10 - 50 = 890.
    EXPECT_EQ(RectOf("Third"), Rect(220, 950, 100, 50));
    EXPECT_EQ(RectOf("Fourth"), Rect(0, 890, 100, 50));
    EXPECT_EQ(RectOf("Grid").height, 110);
}

}  // namespace
}  // namespace engine
