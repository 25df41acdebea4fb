/*
 * Checks the snapping pagers: the positions computed for the cards, the choice of a target after a
 * drag, and the events and dots that follow. ShowPager builds a pager with one dot per card and
 * notes three events in calls. A gliding move raises "started", "found" and "snapped" in that
 * order, while a drag ended by hand leaves out "started". Tests clear calls after the setup, so
 * that only the move in question is compared.
 */
#include "widgets/lists/snap_scroll_views.h"
#include "engine/canvas/toggle.h"
#include "widget_test.h"

namespace diorama {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class SnapTest : public test::WidgetTest {
protected:
    /// A pager 300 wide at x 100 whose content holds cards 300 wide, 20 apart, laid out in a row
    /// unless `row` is off; the third card is hidden when `hideThird` is set.
    template <class Snap>
    Ref<Snap> ShowPager(int cards, bool row = true, bool hideThird = false) {
        // Cards without a layout group get their left edge from i * 320, the width of 300 plus the
        // gap of 20, so both kinds of pager have the same spacing.
        std::vector<std::string> children;
        for (int i = 0; i < cards; ++i) {
            const bool hidden = hideThird && i == 2;
            children.push_back(fmt::format(
                R"({{"name": "Card{}", "active": {}, "rect": {{"size": [300, 200], "pivot": [0, 1],
                    "left": {}}}}})",
                i, hidden ? "false" : "true", row ? 0 : i * 320));
        }
        std::vector<std::string> dots(cards,
                                      R"({"rect": {"size": 20}, "components": {"Toggle": {}}})");
        // The first dot starts switched on, matching the card that the pager starts at.
        dots[0] = R"({"rect": {"size": 20}, "components": {"Toggle": {"isOn": true}}})";
        Show(fmt::format(
            R"([{{"name": "Pager", "rect": {{"left": 100, "top": 100, "size": [500, 200]}},
                 "scroll": {{"content": "@Content", "horizontal": true, "vertical": false,
                             "movement": "Unrestricted"}},
                 "components": {{"{}": {{"pagination": "@Dots"}}}},
                 "children": [{{"name": "Content", "rect": {{"left": 0, "size": [100, 200]}},
                                {} "children": [{}]}}]}},
                {{"name": "Dots", "rect": {{"top": 400, "size": [200, 20]}}, "row": 10,
                  "children": [{}]}}])",
            base::TypeOf<Snap>().Name(), row ? R"("row": 20,)" : "", fmt::join(children, ","),
            fmt::join(dots, ",")));
        auto snap = Get<Snap>("Pager");
        // The handlers are added once the pager has been shown, so whatever it raised before that
        // is not in calls.
        snap->ItemFoundToSnap +=
            [this](int index) { calls.push_back(fmt::format("found {}", index)); };
        snap->ItemSnappedTo +=
            [this](int index) { calls.push_back(fmt::format("snapped {}", index)); };
        snap->MovementStarted += [this] { calls.push_back("started"); };
        return snap;
    }

    float ContentX() const { return Get<engine::RectTransform>("Content")->AnchoredPosition().x; }

    std::vector<bool> Dots() const {
        std::vector<bool> on;
        for (const auto& dot : Find("Dots")->Children()) {
            on.push_back(dot->GetComponent<engine::Toggle>()->IsOn());
        }
        return on;
    }

    /// Places the content so far from the current item's position and lets a drag end there.
    template <class Snap>
    void ReleaseAt(Snap& snap, float offset) {
        // The offset is measured from the current target's own position, so -21 from card 1 puts
        // the content at -320 - 21 = -341.
        const Vector3 at = snap.ContentPositions()[snap.LerpTargetIndex()];
        Get<engine::RectTransform>("Content")->SetAnchoredPosition3D(at + Vector3(offset, 0, 0));
        engine::PointerEvent event;
        // The end of the drag is passed in directly, with no beginning, so no velocity from a
        // finger plays a part and "started" is not expected.
        snap.OnEndDrag(event);
        Step(60);
    }
};

TEST_F(SnapTest, PositionsCentreEachCountedCardAndTheSetupSizesTheViews) {
    const auto snap = ShowPager<NearestItemSnap>(5, true, true);
    // Four counted cards 300 wide and 20 apart: the view takes the width of one card.
    EXPECT_EQ(RectOf("Pager").width, 300);
    EXPECT_EQ(Get<engine::RectTransform>("Content")->Size().x, 4 * 300 + 3 * 20);
    std::vector<float> xs;
    for (const Vector3& position : snap->ContentPositions()) xs.push_back(position.x);
    // One position per counted card, a step of 300 + 20 apart. The hidden card leaves no gap: the
    // fourth card takes the place at -640.
    EXPECT_THAT(xs, ElementsAre(0, -320, -640, -960));
    // The hidden card is no target, but its anchors are driven all the same.
    EXPECT_EQ(Get<engine::RectTransform>("Card2")->AnchorMin(), Vector2(0, 1));
    EXPECT_EQ(ContentX(), 0);
    EXPECT_EQ(snap->LerpTargetIndex(), 0);
}

TEST_F(SnapTest, WithoutALayoutGroupChildrenAreSortedByTheirLeftEdge) {
    const auto snap = ShowPager<NearestItemSnap>(3, false);
    std::vector<float> xs;
    for (const Vector3& position : snap->ContentPositions()) xs.push_back(position.x);
    EXPECT_THAT(xs, ElementsAre(0, -320, -640));
    // ChildIndex names the card by its place among the children. A plain GoTo jumps, so the
    // content is there without a single frame passing.
    snap->GoTo({.indexType = IndexType::ChildIndex, .index = 2});
    EXPECT_EQ(ContentX(), -640);
    EXPECT_EQ(snap->LerpTargetIndex(), 2);
}

TEST_F(SnapTest, AFlingCoastsUntilSlowThenSnapsToTheNearestCard) {
    // Five cards leave room for the fling to coast past the first card without running out of
    // targets.
    const auto snap = ShowPager<NearestItemSnap>(5);
    TakeCalls();
    Drag(RectOf("Pager").Center(), {-260, 0}, 2);
    Lift();
    EXPECT_THAT(TakeCalls(), ElementsAre("started"));
    EXPECT_TRUE(snap->Sliding());
    // While the view coasts faster than the threshold, no target is chosen.
    Step();
    // Above a speed of 50 the view is still coasting, so neither "found" nor "snapped" may have
    // been raised.
    EXPECT_GT(std::abs(Get<engine::ScrollRect>("Pager")->velocity.x), 50);
    EXPECT_THAT(calls, IsEmpty());
    Step(120);
    ASSERT_EQ(calls.size(), 2);
    // How far the fling carries is not fixed here, so the card reached is asked for and everything
    // else is checked against it. It must at least have left card 0.
    const int target = snap->ClosestItemIndex();
    EXPECT_GE(target, 1);
    EXPECT_THAT(TakeCalls(),
                ElementsAre(fmt::format("found {}", target), fmt::format("snapped {}", target)));
    // The comparison is exact: the glide has to end on the card's position and not merely near it.
    EXPECT_EQ(ContentX(), -320.0f * static_cast<float>(target));
    EXPECT_FALSE(snap->Moving());
    EXPECT_TRUE(Dots()[target]);
    EXPECT_FALSE(Dots()[0]);
}

TEST_F(SnapTest, ButtonsStepAndStopAtTheEndsAndAJumpRaisesNothing) {
    const auto snap = ShowPager<NearestItemSnap>(3);
    snap->GoTo({.index = 2});
    EXPECT_EQ(ContentX(), -640);
    TakeCalls();
    snap->NextItem();
    Step(20);
    // The target is the last card again, which counts as a new move.
    EXPECT_THAT(TakeCalls(), ElementsAre("started", "found 2", "snapped 2"));
    EXPECT_EQ(ContentX(), -640);

    // With jumpToItem the step is made within the call. "started" is still raised, but "found" and
    // "snapped" belong to a glide and do not come.
    snap->jumpToItem = true;
    snap->PreviousItem();
    EXPECT_EQ(ContentX(), -320);
    EXPECT_THAT(TakeCalls(), ElementsAre("started"));
    // The dots are read one frame after the jump.
    Step();
    EXPECT_THAT(Dots(), ElementsAre(false, true, false));
}

TEST_F(SnapTest, AGlideOfNoTimeStillArrives) {
    const auto snap = ShowPager<NearestItemSnap>(3);
    TakeCalls();
    snap->GoTo({.index = 1, .jump = false, .duration = 0});
    // No frame is stepped here: with a duration of 0 the arrival and all three events happen
    // inside GoTo.
    EXPECT_EQ(ContentX(), -320);
    EXPECT_THAT(TakeCalls(), ElementsAre("started", "found 1", "snapped 1"));
}

TEST_F(SnapTest, AFixedDistanceSwipeMovesOneItemAtMost) {
    struct Case {
        int from;
        float offset;  // Negative pushes the content towards later items.
        int to;
    };
    // Moving on takes more than 20: from card 1, -20 springs back and -21 goes to card 2. From
    // card 0, -900 still moves one card, although card 2 at -640 would be nearer. Past either end
    // the current card stays the target.
    for (const Case& swipe : {Case{1, -20, 1}, Case{1, 20, 1}, Case{1, -21, 2}, Case{1, 21, 0},
                              Case{0, -900, 1}, Case{2, -200, 2}, Case{0, 200, 0}}) {
        const auto snap = ShowPager<FixedDistanceSnap>(3);
        // The jump puts the pager on the starting card, and its events are dropped so that only
        // the release is compared.
        snap->GoTo({.index = swipe.from});
        Step();
        TakeCalls();
        ReleaseAt(*snap, swipe.offset);
        EXPECT_EQ(snap->LerpTargetIndex(), swipe.to) << swipe.from << " by " << swipe.offset;
        EXPECT_EQ(ContentX(), -320.0f * static_cast<float>(swipe.to));
        // Both events come even when the swipe was too short and the pager returns to the card it
        // came from.
        EXPECT_THAT(TakeCalls(), ElementsAre(fmt::format("found {}", swipe.to),
                                             fmt::format("snapped {}", swipe.to)));
        EXPECT_TRUE(Dots()[swipe.to]);
    }
}

TEST_F(SnapTest, AContentWithNothingToCountIsLeftAlone) {
    const auto snap = ShowPager<NearestItemSnap>(1);
    // Deactivating the only card does not count until UpdateLayout computes the positions again.
    Find("Card0")->SetActive(false);
    snap->UpdateLayout();
    EXPECT_THAT(snap->ContentPositions(), IsEmpty());
    // With no positions there is no item to step to; the call must return quietly, and the closest
    // index is then -1.
    snap->NextItem();
    EXPECT_EQ(snap->ClosestItemIndex(), -1);

    // One card that fills the view: its position is the content's own.
    Find("Card0")->SetActive(true);
    snap->UpdateLayout();
    ASSERT_EQ(snap->ContentPositions().size(), 1);
    // Content and view are equally wide, so there is no distance to scroll. Dividing by that zero
    // would give a value that is not finite, which this check catches.
    EXPECT_TRUE(std::isfinite(snap->ContentPositions()[0].x));
}

}  // namespace
}  // namespace diorama
