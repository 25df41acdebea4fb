/*
 * Drives the scrolling lists with simulated drags and checks which cells exist, where the content
 * rests and which callbacks were raised. ListTest supplies the slow drag, a row of children and
 * the set of nodes filled so far; CardListTest adds a card list with its fading bar. Lists get
 * their provideData before the first EnsureSize, so no filled cell escapes the count. Callbacks
 * append to the shared calls list, so a test compares both their number and their order.
 */
#include <set>

#include "widget_test.h"
#include "widgets/lists/adsorptive_scroll_rect.h"
#include "widgets/lists/fade_in_out_scroll_bar.h"
#include "widgets/lists/scroll_behaviours.h"

namespace diorama {
namespace {

using engine::Node;
using testing::ElementsAre;
using testing::IsEmpty;

struct GalleryCard {};

class ListTest : public test::WidgetTest {
protected:
    /// Drags, and rests before lifting so that nothing coasts.
    void Pull(Vector2 from, Vector2 travel) {
        Drag(from, travel);
        Step(12);
        Lift();
    }

    /// A row of children 100 wide and 20 apart, in a view 300 wide whose left edge is at 100.
    void ShowRow(std::string_view keys, int children) {
        const std::vector<std::string> cells(children, R"({"rect": {"size": 100}})");
        Show(fmt::format(R"([{{"name": "List", "style": "horizontalList", {},
            "rect": {{"left": 100, "size": [300, 100]}},
            "children": [{{"name": "Content", "row": 20, "children": [{}]}}]}}])",
                         keys, fmt::join(cells, ",")));
    }

    float ContentX() const { return Get<engine::RectTransform>("Content")->AnchoredPosition().x; }

    /// Notes every cell that the list ever fills.
    void Watch(CustomLoopScrollRect& list) {
        list.provideData = [this](const Ref<Node>& cell, int) { cells.insert(cell.get()); };
    }

    // Holds identities only and owns nothing. A node filled again for another index is not counted
    // twice, so the size tells how many cells were made, not how many items were shown.
    std::set<const Node*> cells;
};

class CardListTest : public ListTest {
protected:
    CardListTest() {
        Show(R"([{"name": "List", "style": "cardList"}])");
        list = Get<CustomLoopVerticalScrollRect>("List");
        handle = Get<engine::SpriteImage>("Handle");
        // The bar gets the handle that it fades, the list that it watches and the callback for
        // reaching the end, which shows up in calls as "next page".
        bar = New<FadeInOutScrollBar>(handle, Get<engine::Scrollbar>("Scrollbar"), list,
                                      Note("next page"));
        Watch(*list);
    }

    // Updates the bar by hand before each frame. The bar keeps its state between calls, so the
    // frames of successive calls add up.
    float AlphaAfter(int frames) {
        while (frames-- > 0) {
            bar->OnUpdate();
            Step();
        }
        return handle->GetColor().a;
    }

    Ref<CustomLoopVerticalScrollRect> list;
    Ref<engine::SpriteImage> handle;
    Ref<FadeInOutScrollBar> bar;
};

TEST_F(CardListTest, FiveThousandCardsShareAScreenfulOfCells) {
    list->EnsureSize<GalleryCard>(5000);
    // Starting at 500 - travel / 2 centres the drag on y 500: 800 runs from 100 to 900, and -800
    // from 900 back to 100. Going back as well checks that cells are reused in both directions.
    for (const float travel : {800, 800, 800, -800}) Pull({300, 500 - travel / 2}, {0, travel});
    EXPECT_GT(list->FirstItem(), 20);
    // Position 1 is the far end, and EndItem is one past the last index shown, so 5000 means that
    // card 4999 is in view. The cell limit below still counts the cells filled during the jump.
    list->SetNormalizedPosition(engine::kVertical, 1);
    EXPECT_EQ(list->EndItem(), 5000);
    EXPECT_LE(cells.size(), 28);

    list->EnsureSize<GalleryCard>(0);
    EXPECT_THAT(list->GetChildrenItem(), IsEmpty());
}

TEST_F(CardListTest, ADragToTheBottomAsksForAPageWhichKeepsThePosition) {
    list->EnsureSize<GalleryCard>(32);
    Pull({300, 100}, {0, 400});
    EXPECT_THAT(calls, IsEmpty());
    // The first 400 stop short of the end of 32 cards; 500 more reach it, and the page is asked
    // for once.
    Pull({300, 100}, {0, 500});
    EXPECT_THAT(calls, ElementsAre("next page"));

    // The list must be at rest before the cell's place is noted, or leftover movement would look
    // like a shift caused by the new size.
    Step(30);
    const Ref<Node> cell = list->GetChildrenItem().back();
    const Vector3 place = cell->Position();
    // With true the cell stays where it is while the list doubles. The old end, 32 cards of 64,
    // then lies short of the middle, hence the position below 0.5. With false the list goes back
    // to item 0.
    list->EnsureSize<GalleryCard>(64, true);
    Step(2);
    EXPECT_EQ(cell->Position(), place);
    EXPECT_LT(list->NormalizedPosition().y, 0.5f);
    list->EnsureSize<GalleryCard>(64, false);
    EXPECT_EQ(list->FirstItem(), 0);
}

TEST_F(CardListTest, TheBarShowsOnlyForTheUsersScrollingAndFadesASecondLater) {
    list->EnsureSize<GalleryCard>(100);
    Pull({300, 100}, {0, 400});
    // The frames add up: fully opaque after 28 updates, partly faded after 34 and gone after 41.
    EXPECT_EQ(AlphaAfter(28), 1);
    EXPECT_THAT(AlphaAfter(6), testing::AllOf(testing::Gt(0), testing::Lt(1)));
    EXPECT_EQ(AlphaAfter(7), 0);

    // A new size moves the list without a finger, which must not bring the bar back.
    list->EnsureSize<GalleryCard>(100);
    bar->HideScrollBar();
    EXPECT_EQ(AlphaAfter(5), 0);
}

TEST_F(ListTest, AHorizontalListRecyclesAndTheDragKindDoesNotCoast) {
    Show(R"([{"name": "List", "scroll": "CustomLoopHorizontalScrollRect_Drag",
              "children": [{"rect": {"left": 0, "width": 0}, "row": 8}]}])");
    const auto list = Get<CustomLoopHorizontalScrollRect_Drag>("List");
    Watch(*list);
    list->dragStart = Note("start");
    list->dragEnd = Note("end");
    // With UIType::None a size of 100 fills no cell at all.
    list->EnsureSize(100, false, UIType::None);
    EXPECT_THAT(cells, IsEmpty());

    list->EnsureSize<GalleryCard>(100);
    Drag({700, 500}, {-600, 0});
    // Lifted without the rest that Pull takes, so a coasting list would run on during the 30
    // frames and pass item 3.
    Lift();
    Step(30);
    EXPECT_EQ(list->FirstItem(), 3);
    EXPECT_LE(cells.size(), 6);
    EXPECT_THAT(calls, ElementsAre("start", "end"));
}

TEST_F(ListTest, AMultiTypeListReusesEachCellForItsOwnKindOnly) {
    struct Kinds : Object, MultiTypeScrollPrefabTypeSource {
        // Every third index is a heading: 0 Heading, 1 and 2 Row, 3 Heading. One such group is 100
        // + 2 * 200 = 500 high, so four pulls of 800 pass about six groups, or 18 items.
        std::string GetPrefabName(int index) override { return index % 3 ? "Row" : "Heading"; }
    };
    Show(R"([{"name": "List", "scroll": "MultiTypeVerticalScrollRect",
              "children": [{"rect": {"top": 0, "height": 0}, "column": 0}]},
             {"name": "Row", "active": false, "rect": {"height": 200}},
             {"name": "Heading", "active": false, "rect": {"height": 100}}])");
    const auto list = Get<MultiTypeVerticalScrollRect>("List");
    const auto kinds = New<Kinds>();
    list->PrefabTypeSource = kinds;
    for (const char* name : {"Row", "Heading"}) list->RegisterPrefab(Find(name), name);
    list->provideData = [&](const Ref<Node>& cell, int index) {
        // Comparing only the beginning allows for a copy whose name adds something to its
        // template's.
        EXPECT_THAT(cell->Name(), testing::StartsWith(kinds->GetPrefabName(index)));
        cells.insert(cell.get());
    };
    list->EnsureSize(100);
    for (int pull = 0; pull < 4; ++pull) Pull({300, 100}, {0, 800});
    EXPECT_GT(list->FirstItem(), 15);
    EXPECT_LE(cells.size(), 9);
}

TEST_F(ListTest, ATabRowScrollsOnlyIfItOverflowsAndSnapsToTheNearestTab) {
    ShowRow(R"("scroll": "AdsorptiveScrollRect")", 6);
    const auto row = Get<AdsorptiveScrollRect>("List");
    row->onAdsorptiveTarget = [&](int index) { calls.push_back(std::to_string(index)); };
    // A count of 3 turns dragging off. The count of 4 has to follow before the pull, which would
    // otherwise move nothing.
    row->RefreshState(3);
    EXPECT_FALSE(row->horizontal);
    row->RefreshState(4);

    // The content comes to about -150. The children's centres lie at 50, 170, 290 and so on, so
    // child 1 is nearest and the content settles at -170.
    Pull({350, 500}, {-150, 0});
    Step(5);
    EXPECT_THAT(calls, ElementsAre("1"));
    EXPECT_NEAR(ContentX(), -170, 0.01);

    // Centring child 5, whose centre is at 650, would take 150 - 650 = -500. The row is 700 wide
    // in a view of 300, so the content stops at -400.
    row->AdsorptiveToCenter(5);
    Step(5);
    EXPECT_NEAR(ContentX(), -400, 0.01);
    row->ResetRectTransform();
    EXPECT_EQ(ContentX(), 0);
}

TEST_F(ListTest, AutoCenterBringsTheNearestChildToTheMiddleAndShrinksTheOthers) {
    ShowRow(R"("components": {"ListChildAutoCenter": {}})", 3);
    Get<ListChildAutoCenter>("List")->InitList(
        0, [&](int index) { calls.push_back(std::to_string(index)); });
    Step(12);
    // Child 0 has its centre at 50 and the view at 150, so the content moves to 100. This first
    // centring is not reported: calls later holds only "2".
    EXPECT_NEAR(ContentX(), 100, 0.01);

    // The pull leaves the content at about -100, with the view's middle over 250. Child 2, centred
    // at 290, is nearer than child 1 at 170, and 150 - 290 gives -140.
    Pull({350, 500}, {-200, 0});
    Step(12);
    EXPECT_NEAR(ContentX(), -140, 0.01);
    EXPECT_THAT(calls, ElementsAre("2"));
    EXPECT_EQ(Find("Content")->Child(0)->LocalScale().x, 0.86f);
    EXPECT_EQ(Find("Content")->Child(2)->LocalScale().x, 1);
}

TEST_F(ListTest, ADrawerClosesOnAPullOfMoreThanItsDistance) {
    const auto drawer = Node::Create()->AddComponent<CustomScrollRectDrawer>();
    // The drag ends at y 500 - pull, so 201 ends at 299 and -300 at 800. Exactly 200 is not
    // enough, and a long pull the other way does not count.
    for (const int pull : {200, 201, -300}) {
        drawer->OnDrawerClose = Note(std::to_string(pull));
        engine::PointerEvent start{.position{0, 500}}, end{.position{0, 500 - pull}};
        drawer->OnBeginDrag(start);
        drawer->OnEndDrag(end);
    }
    EXPECT_THAT(calls, ElementsAre("201"));
}

}  // namespace
}  // namespace diorama
