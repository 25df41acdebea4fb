/*
 * Runs a list that shows many rows through a small ring of reused cells, and checks which rows the
 * cells hold after moves, changes to the data and a wrap. MakeList starts the list with the
 * numbers from 0 up, so a row's value is at first its index. The position shows in NowSeat as
 * units, in dataIdx as the first row held, and in the seats of the cells, and these have to agree.
 */
#include "widgets/lists/circle_helper.h"
#include "support/allocations.h"
#include "widget_test.h"
#include "widgets/lists/custom_scroll_rect.h"

namespace diorama {
namespace {

using testing::Contains;
using testing::ElementsAre;

/// A row that notes what it was told.
class Row final : public BaseItem<int> {
public:
    // The notes are borrowed and must outlive the row.
    explicit Row(std::vector<std::string>* notes) : notes_(notes) {}

    // Losing focus is ignored, so the notes tell only which row gained it.
    void OnFocus(bool focused) override {
        if (focused) notes_->push_back(fmt::format("focus {}", GlobalSeat()));
    }
    void OnPageTurnDone() override { ++pageTurns; }

    int pageTurns = 0;

private:
    std::vector<std::string>* notes_;
};

class CircleTest : public test::WidgetTest {
protected:
    /// A column 400 by 500 whose rows are 90 high and 10 apart.
    Ref<SingleRectCircleHelper<int>> MakeList(int count, bool circle = false,
                                              std::string_view extra = "") {
        // The extra text lands straight after the value of isCircleEnable, so it must begin with a
        // comma. A bool is formatted as true or false, which is valid JSON.
        Show(fmt::format(
            R"([{{"name": "List", "rect": {{"left": 100, "top": 100, "size": [400, 500]}},
                 "scroll": {{"type": "CustomScrollRect", "content": "@Content",
                             "horizontal": false, "vertical": true}},
                 "children": [{{"name": "Viewport", "rect": {{}}, "children": [
                     {{"name": "Content", "rect": {{"size": [400, 0]}},
                       "components": {{"ScrollCircleComponent": {{"baseItem": "@Row",
                           "maxInitItems": 8, "spacing": [0, 10], "isCircleEnable": {} {}}}}}}}]}}]}},
                {{"name": "Row", "rect": {{"size": [400, 90]}}}}])",
            circle, extra));
        auto list = New<SingleRectCircleHelper<int>>(
            Find("Content"), [this] { return Ref<BaseItem<int>>(New<Row>(&calls)); });
        std::vector<int> data(count);
        std::iota(data.begin(), data.end(), 0);
        list->OnStart(data);
        Step();
        return list;
    }

    Ref<ScrollCircleComponent> Property() const { return Get<ScrollCircleComponent>("Content"); }

    std::vector<int> Seats(const SingleRectCircleHelper<int>& list) const {
        std::vector<int> seats;
        for (const auto& cell : list.GetItemSet()) seats.push_back(cell->GlobalSeat());
        return seats;
    }

    bool LoggedInfo(std::string_view text) const {
        return std::ranges::any_of(Logged(), [&](const auto& entry) { return entry.text == text; });
    }
};

TEST_F(CircleTest, ARingOfEightCellsShowsAHundredRows) {
    const auto list = MakeList(100);
    // A hundred rows get no more than the 8 cells of maxInitItems, while five rows get five.
    EXPECT_EQ(list->itemCount(), 8);
    EXPECT_EQ(Property()->initItems, 8);
    EXPECT_THAT(Seats(*list), ElementsAre(0, 1, 2, 3, 4, 5, 6, 7));
    // No padding: the rows of 100 each, less the last gap.
    EXPECT_EQ(list->ContentLength(), 100 * 100 - 10);
    EXPECT_EQ(Find("Content")->Child(0)->Name(), "Row0");

    const auto few = MakeList(5);
    EXPECT_EQ(few->itemCount(), 5);
    EXPECT_EQ(Property()->initItems, 5);
}

TEST_F(CircleTest, DirectMovesRecycleTheRingAndClampAtTheEnd) {
    const auto list = MakeList(100);
    // The float is an offset, whereas the int further down is a row index: 2500.0f lies at row 25
    // with 100 units to a row, while 3 means row 3.
    list->ToLocation(2500.0f, false);
    EXPECT_EQ(list->NowSeat(), 2500);
    EXPECT_EQ(Property()->dataIdx, 25);
    EXPECT_THAT(Seats(*list), Contains(25));
    EXPECT_EQ(Find("Content")->Child(0)->Name(), "Row25");

    // A target 0.05 away counts as reached: it is logged and the position stays.
    list->ToLocation(2500.05f, false);
    EXPECT_TRUE(LoggedInfo("ToLocation Has Arrived!"));
    EXPECT_EQ(list->NowSeat(), 2500);

    // Row 500 does not exist, so the ring stops with its last cell on row 99, which puts its first
    // at 92.
    list->ToLocation(500, false);
    EXPECT_EQ(Property()->dataIdx, 100 - 8);
    list->ToLocation(3, false);
    EXPECT_EQ(Property()->dataIdx, 3);
    EXPECT_THAT(Seats(*list), Contains(10));
}

TEST_F(CircleTest, ASteppedMoveGoesFrameByFrameAndTellsWhenDone) {
    const auto list = MakeList(100, false, R"(, "autoMoveRatio": 50)");
    TakeCalls();
    list->SetToLocationEvent(Note("arrived"));
    list->ToLocation(10, true);
    // Scrolling by hand is off while the list moves itself and must be given back at the end.
    EXPECT_FALSE(Get<CustomScrollRect>("List")->Enabled());
    Step(10);
    EXPECT_THAT(calls, testing::IsEmpty());
    Step(40);
    EXPECT_THAT(TakeCalls(), ElementsAre("arrived"));
    EXPECT_EQ(Property()->dataIdx, 10);
    EXPECT_TRUE(Get<CustomScrollRect>("List")->Enabled());
}

TEST_F(CircleTest, ACircularListWrapsToTheStartAndATweenFocusesItsRow) {
    const auto list = MakeList(100, true);
    EXPECT_EQ(list->NowSeat(), list->TopSeat());
    EXPECT_EQ(list->TopSeat(), 500);

    // Settling at the foot takes the list back to the top, which is how the ring closes.
    list->ToLocation(list->FootSeat(), false);
    list->OnRefreshCircle();
    EXPECT_EQ(Property()->dataIdx, 0);
    EXPECT_EQ(list->NowSeat(), list->TopSeat());

    TakeCalls();
    list->ToLocationTween(3);
    EXPECT_EQ(list->FocusDataIndex(), 3);
    Step(30);
    EXPECT_TRUE(Get<CustomScrollRect>("List")->Enabled());
    ASSERT_TRUE(list->FocusItem());
    EXPECT_EQ(list->FocusItem()->GlobalSeat(), 3);
    EXPECT_THAT(TakeCalls(), Contains("focus 3"));
    // The count covers the whole life of the cell, so the direct move and the wrap before must not
    // have told it of a page turn.
    EXPECT_EQ(static_cast<Row&>(*list->GetItemSet()[0]).pageTurns, 1);
}

TEST_F(CircleTest, ARowRunsLeftToRightAndItsTweenMovesAlongIt) {
    // The tree asks for vertical scrolling, yet the direction given here wins. A row is 400 wide
    // and the 10 of spacing belongs to the other axis, so 20 rows make 8000 with no gaps.
    const auto list = MakeList(20, false, R"(, "scrollDir": "LeftToRight")");
    const auto content = Get<engine::RectTransform>("Content");
    EXPECT_TRUE(Get<CustomScrollRect>("List")->horizontal);
    EXPECT_EQ(list->ItemLength(), 400);
    EXPECT_EQ(list->ContentLength(), 20 * 400);

    list->ToLocation(3, false);
    EXPECT_EQ(Property()->dataIdx, 3);
    // Later items come in from the right, so the content moves left.
    EXPECT_EQ(content->AnchoredPosition().x, -1200);

    list->ToLocationTween(1);
    Step(30);
    EXPECT_EQ(content->AnchoredPosition().x, -400);
    EXPECT_EQ(content->AnchoredPosition().y, 0);
}

TEST_F(CircleTest, DataOperationsClampTheirIndexes) {
    const auto list = MakeList(5);
    // Row 4 is deleted by the next call, so dataIdx has to come back to 1, the last row left. The
    // count 10 is cut to the 3 rows that exist from index 2 on.
    Property()->dataIdx = 4;
    list->DelItems(2, 10);
    EXPECT_THAT(list->DataSet(), ElementsAre(0, 1));
    EXPECT_EQ(Property()->dataIdx, 1);
    // A start outside 0 to 1 deletes nothing instead of being clamped.
    list->DelItems(-1, 3);
    list->DelItems(2, 1);
    EXPECT_EQ(list->dataCount(), 2);

    EXPECT_THROW(list->SwapItem(1, 1), Error);
    // The 9 is clamped to 1, the last index. Equal indexes, as above, are an error.
    list->SwapItem(0, 9);
    EXPECT_THAT(list->DataSet(), ElementsAre(1, 0));

    const auto same = [](const int& given, const int& element) { return given == element; };
    // Here 7 is a value to search for, whereas DelItem(0) below takes an index.
    list->DelItem(same, 7);
    EXPECT_TRUE(std::ranges::any_of(
        Logged(), [](const auto& entry) { return entry.text == "DelItem SeekFunc Fail!"; }));
    list->DelItem(same, 1);
    list->DelItem(0);
    // An empty list has no index to clamp into.
    list->UpdateItem(5, 0);
    list->DelItem(0);
    list->SwapItem(0, 1);
    EXPECT_EQ(list->dataCount(), 0);
}

TEST_F(CircleTest, ABackwardListInsertsFromItsEnd) {
    const auto list = MakeList(4, false, R"(, "scrollSort": "BackDir")");
    EXPECT_THAT(list->DataSet(), ElementsAre(3, 2, 1, 0));
    // The data is held back to front, so index 0 counts from the far end and 9 is appended.
    list->AddItem(9, 0);
    EXPECT_THAT(list->DataSet(), ElementsAre(3, 2, 1, 0, 9));
}

TEST_F(CircleTest, AShorterListStartsAgainAndALongerOneIsTaken) {
    const auto list = MakeList(20);
    list->SetData({7, 8});
    EXPECT_THAT(list->DataSet(), ElementsAre(7, 8));
    EXPECT_EQ(list->itemCount(), 2);
    list->SetData({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    EXPECT_EQ(list->itemCount(), 8);
    EXPECT_EQ(Find("Content")->Child(0)->Name(), "Row0");
}

TEST_F(CircleTest, ScrollingAFrameWithARecycleAllocatesNothing) {
    const auto list = MakeList(100);
    // Settling recycles a row once four rows have gone by; the first does so too, to warm up.
    list->SetNowSeat(400);
    list->OnRefreshCircle();
    EXPECT_EQ(Property()->dataIdx, 1);
    Step();
    // Only the two calls are counted, and the checks stay outside so that they cannot add to the
    // number. Position 520 is one row further than 400, which moves dataIdx from 1 to 2.
    const int allocations = test::CountAllocations([&] {
        list->SetNowSeat(520);
        list->OnRefreshCircle();
    });
    EXPECT_EQ(Property()->dataIdx, 2);
    EXPECT_EQ(allocations, 0);
}

}  // namespace
}  // namespace diorama
