/*
 * Drives scroll views with simulated touches and checks where their content ends up. ShowLongPage
 * builds a plain page with a button, a nested sideways strip and a scrollbar; ShowList builds a
 * recycling list whose cells come from NumberList. Both set the view that Offset reads. NumberList
 * names each cell after its item, so a test can find an item by its number, and counts cells made
 * and filled to show that the list reuses them.
 */
#include "engine/canvas/button.h"
#include "engine/canvas/loop_scroll_rect.h"
#include "support/canvas/canvas_test.h"

namespace engine {
namespace {

/// A list that names each cell after its item.
class NumberList final : public LoopVerticalScrollRect {
public:
    // Read whenever a cell is filled, so a test sets it before RefillCells.
    std::function<float(int)> heightOf = [](int) { return 100; };
    // Counts requests for a new cell, refused ones included: with a supply of 2, the third request
    // returns null and still makes this 3.
    int made = 0;
    int filled = 0;
    int supply = 1000;

private:
    Ref<Node> GetObject(int) override {
        // Parked cells go out again first, so made grows only when none is spare.
        if (parked_.empty()) return made++ < supply ? Node::Create() : nullptr;
        const Ref<Node> cell = parked_.back();
        parked_.pop_back();
        return cell;
    }
    void ReturnObject(const Ref<Node>& cell) override {
        cell->SetActive(false);
        // The new name keeps a lookup by number from finding a cell that no longer shows that
        // item. Moving it out of the content keeps it out of the content's child count.
        cell->SetName("Parked");
        cell->SetParent(GetNode());
        parked_.push_back(cell);
    }
    void ProvideData(const Ref<Node>& cell, int index) override {
        ++filled;
        cell->SetName(fmt::format("{}", index));
        // Anchored along the top edge, the cell spans the content's width and needs only a height.
        RectTransform::Of(cell)->SetAnchors({0, 1}, {1, 1});
        RectTransform::Of(cell)->SetSize(kVertical, heightOf(index));
    }

    std::vector<Ref<Node>> parked_;
};

// The template in ShowList asks for the list by this name.
REGISTER_TYPE(NumberList);

class ScrollTest : public test::CanvasTest {
protected:
    // The content is five times the view's height of 1000, which leaves 4000 to scroll.
    void ShowLongPage() {
        Show(
            R"([{"name": "View", "style": "verticalList", "scroll": {"scrollbar": "@Bar"}, "children": [
            {"name": "Content", "rect": {"height": 5000}, "children": [
                {"name": "Button", "button": true},
                {"name": "Strip", "style": "horizontalList", "rect": {"top": 0, "height": 200},
                 "children": [{"name": "Content", "rect": {"width": 2000}}]}]},
            {"name": "Bar", "style": "scrollbar"}]}])");
        view = Get<ScrollRect>("View");
        Get<Button>("Button")->onClick += [this] { ++clicks; };
    }

    // Makes no cells itself: the test calls RefillCells once heights and supply are as it wants
    // them.
    Ref<NumberList> ShowList(std::string_view layout, int count) {
        Show(fmt::format(R"([{{"name": "List", "style": "verticalList", "scroll": "NumberList",
                              "children": [{{"name": "Content", {}}}]}}])",
                         layout));
        const auto list = Get<NumberList>("List");
        list->totalCount = count;
        view = list;
        return list;
    }

    // Zero at the top, growing as the finger drags the page up, and negative when it is pulled
    // past the top.
    float Offset() const { return view->Content()->AnchoredPosition().y; }

    Ref<ScrollRect> view;
    int clicks = 0;
};

TEST_F(ScrollTest, ADragFromAButtonScrollsInsteadOfClicking) {
    ShowLongPage();
    // A move of 5 in all is still a click.
    Drag({300, 300}, {3, 4});
    Lift();
    EXPECT_EQ(clicks, 1);

    Drag({300, 300}, {0, 300});
    EXPECT_FALSE(Get<Button>("Button")->IsPressed());
    // Holding the finger still before lifting lets the speed die away; otherwise the page would
    // coast on past 300.
    Step(15);
    Lift();
    Step(5);
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(Offset(), 300, 0.1f);
}

TEST_F(ScrollTest, AFlingCoastsAndSettlesAndATouchOnlyStopsIt) {
    ShowLongPage();
    Drag({300, 300}, {0, 300});
    Lift();
    Step(120);
    // The finger covered only 300, so the rest is coasting.
    EXPECT_GT(Offset(), 900);
    EXPECT_EQ(view->velocity, Vector2(0));

    Drag({300, 300}, {0, 300});
    Lift();
    const float caught = Offset();
    Tap(Vector2(300, 300));
    EXPECT_EQ(Offset(), caught);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollTest, EndsAreElasticOrHard) {
    ShowLongPage();
    Drag({300, 700}, {0, -400});
    // Past the end the page follows only in part: a pull of 400 shows less than 250.
    EXPECT_THAT(Offset(), testing::AllOf(testing::Lt(-100), testing::Gt(-250)));
    Lift();
    Step(30);
    EXPECT_NEAR(Offset(), 0, 0.01f);
    EXPECT_EQ(view->NormalizedPosition().y, 1);

    view->movement = ScrollMovement::Clamped;
    Drag({300, 700}, {0, -400});
    EXPECT_NEAR(Offset(), 0, 0.01f);
}

TEST_F(ScrollTest, NestedViewsTakeTheDragsOfTheirOwnAxis) {
    ShowLongPage();
    const auto strip = Get<ScrollRect>("Strip")->Content();
    // Both drags start on the strip; the main direction of each decides which view moves.
    Drag({600, 900}, {-300, 20});
    EXPECT_NEAR(strip->AnchoredPosition().x, -300, 0.1f);
    EXPECT_EQ(Offset(), 0);
    Lift();
    Drag({600, 850}, {10, 120});
    EXPECT_NEAR(Offset(), 120, 0.1f);
}

TEST_F(ScrollTest, TheScrollbarShowsAndSetsThePosition) {
    ShowLongPage();
    EXPECT_FLOAT_EQ(Get<Scrollbar>("Bar")->Size(), 0.2f);
    EXPECT_NEAR(RectOf("Handle").Max().y, RectOf("Bar").Max().y, 0.1f);
    Drag(RectOf("Handle").Center(), {0, -2000});
    // The pull is longer than the bar, so the page stops at its end, 5000 - 1000.
    EXPECT_NEAR(Offset(), 4000, 0.1f);
}

TEST_F(ScrollTest, ALongListKeepsOneScreenfulOfCells) {
    const auto list =
        ShowList(R"("grid": {"cellSize": 240, "spacing": 10, "padding": [30, 0]})", 10'000);
    list->RefillCells();
    for (int drag = 0; drag < 5; ++drag) {
        Drag({300, 100}, {0, 800});
        Step(15);
        Lift();
    }
    // Three columns fit, and rows are 250 apart. Five drags of 800 pass 16 rows, so item 16 * 3 =
    // 48 leads the top row, 30 below the edge.
    EXPECT_NEAR(RectOf("48").Max().y, 970, 0.1f);

    const int filled = list->filled;
    // In this list 1 is the end, whereas in the plain view above 1 is the top.
    list->SetNormalizedPosition(kVertical, 1);
    Step(2);
    EXPECT_NEAR(RectOf("9999").y, 30, 0.2f);
    EXPECT_EQ(RectOf("9999").x, 0);
    EXPECT_EQ(list->NormalizedPosition().y, 1);

    list->SetNormalizedPosition(kVertical, 0);
    Step(2);
    EXPECT_NEAR(RectOf("0").Max().y, 970, 0.2f);
    // Each of the two jumps may fill 18 cells, six rows of three, however many items it passes
    // over.
    EXPECT_LE(list->filled - filled, 36);
    EXPECT_LE(list->made, 18);
}

TEST_F(ScrollTest, ARefreshKeepsThePositionAsFarAsTheCountAllows) {
    const auto list = ShowList(R"("grid": {"cellSize": 250})", 20);
    list->RefillCells(19);
    Step();
    EXPECT_NEAR(RectOf("19").y, 0, 0.1f);

    list->totalCount = 40;
    list->RefreshCells();
    Step();
    // Item 20 takes the free third place in the row of 18 and 19, so nothing has to move.
    EXPECT_NEAR(RectOf("20").y, 0, 0.1f);
    EXPECT_LT(list->NormalizedPosition().y, 1);

    // With 14 items the view is pulled back so that the last row sits at the bottom; 2 items make
    // a single row, which stays at the top, at 1000 - 250 = 750.
    for (const int count : {14, 2, 0}) {
        list->totalCount = count;
        list->RefreshCells();
        Step();
        EXPECT_EQ(list->EndItem(), count);
        EXPECT_EQ(Find("Content")->ChildCount(), count - list->FirstItem());
        if (count > 0)
            EXPECT_NEAR(RectOf(fmt::format("{}", count - 1)).y, count == 2 ? 750 : 0, 0.1f);
    }
}

TEST_F(ScrollTest, CellsOfUnequalHeightStayUnderTheFinger) {
    const auto list = ShowList(R"("column": 10)", 500);
    // Heights run 40, 90, 140, 190, 240 and repeat, so cells added above during the drag differ in
    // size, yet item 100 has to move by exactly 700.
    list->heightOf = [](int index) { return 40 + index % 5 * 50; };
    list->RefillCells(100);
    Step();
    const float before = RectOf("100").y;
    Drag({300, 900}, {0, -700}, 7);
    EXPECT_NEAR(RectOf("100").y, before - 700, 0.1f);
    // The first cell reaches the top of the view, so no gap opens there.
    EXPECT_GE(RectOf(fmt::format("{}", list->FirstItem())).Max().y, 1000);
}

TEST_F(ScrollTest, AListWhoseCellsCannotBeMadeDoesNotKeepAsking) {
    const auto list = ShowList(R"("column": 0)", 500);
    list->supply = 2;
    list->RefillCells();
    Step(5);
    EXPECT_EQ(list->made, 3);
}

}  // namespace
}  // namespace engine
