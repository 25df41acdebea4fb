#include "space/tips/tips_layout.h"

#include <gtest/gtest.h>

namespace diorama {
namespace {

const Rect kScreen{0, 0, 720, 1280};

struct Case {
    const char* name;
    std::vector<Rect> ground;
    std::vector<Rect> wanted;
    std::vector<TipsLayout::Spot> spots;
    std::vector<Rect> heads = {};
    std::vector<TipsLayout::Kind> kinds = {};
};

constexpr auto kMark = TipsLayout::Kind::Mark;
constexpr auto kFloating = TipsLayout::Kind::Floating;

class TipsLayoutTest : public testing::TestWithParam<Case> {};

TEST_P(TipsLayoutTest, EachTipKeepsClearOfTheGroundAndOfTheTipsInFrontOfIt) {
    const Case& test = GetParam();
    TipsLayout layout;
    std::vector<TipsLayout::Spot> spots;
    layout.Solve(test.ground, test.heads, kScreen, test.wanted, spots, test.kinds);
    ASSERT_EQ(spots.size(), test.spots.size());
    for (std::size_t i = 0; i < spots.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(spots[i].shown, test.spots[i].shown);
        if (!spots[i].shown) continue;
        EXPECT_FLOAT_EQ(spots[i].shiftX, test.spots[i].shiftX);
        EXPECT_FLOAT_EQ(spots[i].shiftY, test.spots[i].shiftY);
    }
    // Whatever it chose, nothing that shows covers anything else.
    std::vector<Rect> shown = test.ground;
    shown.insert(shown.end(), test.heads.begin(), test.heads.end());
    for (std::size_t i = 0; i < spots.size(); ++i) {
        if (!spots[i].shown) continue;
        const Rect& at = test.wanted[i];
        const Rect moved{at.x + spots[i].shiftX, at.y + spots[i].shiftY, at.width, at.height};
        for (const Rect& other : shown) EXPECT_FALSE(Overlaps(moved, other));
        shown.push_back(moved);
    }
}

constexpr float kGap = TipsLayout::kGap;

INSTANTIATE_TEST_SUITE_P(
    Cases, TipsLayoutTest,
    testing::Values(
        Case{"ClearTipsStayWhereTheyAre",
             {{0, 1100, 720, 80}},
             {{100, 600, 200, 80}, {400, 600, 200, 80}},
             {{0, 0, true}, {0, 0, true}}},
        // A bubble that hangs over a banner at the top of the page drops below it.
        Case{"ABubbleDropsBelowABanner",
             {{200, 1000, 320, 70}},
             {{160, 950, 400, 100}},
             {{0, 1000 - kGap - 1050, true}}},
        // The face over a gift makes way for the bubble in front of it, by lifting.
        Case{"AMarkLiftsClearOfTheTipInFrontOfIt",
             {},
             {{300, 500, 300, 80}, {400, 520, 72, 84}},
             {{0, 0, true}, {0, 580 + kGap - 520, true}}},
        // Hemmed in above and below, and too far to go, it yields; the one behind it does not.
        Case{"ATipWithNoPlaceNearYields",
             {{0, 400, 720, 90}, {0, 575, 720, 90}},
             {{300, 480, 72, 100}, {500, 800, 72, 84}},
             {{0, 0, false}, {0, 0, true}}},
        // Off the edges of the screen it comes back inside.
        Case{"ATipPastTheEdgesComesBackInside",
             {},
             {{680, 1250, 100, 60}, {-30, -20, 100, 60}},
             {{-60, -30, true}, {30, 20, true}}},
        // Faces over boxes that stand close together stagger, and none hides another.
        Case{"ARowOfMarksStaggers",
             {},
             {{100, 500, 72, 84}, {140, 500, 72, 84}, {180, 500, 72, 84}, {120, 500, 72, 84}},
             {{0, 0, true}, {0, 84 + kGap, true}, {0, 0, true}, {0, -(84 + kGap), true}},
             {},
             {kMark, kMark, kMark, kMark}},
        // A guide's bubble over an avatar's head lifts clear of it, however tall the head shows;
        // a mark goes no further for a head than for anything else, and yields.
        Case{"ATipMakesWayForAHead",
             {},
             {{260, 650, 300, 84}, {260, 320, 300, 84}, {300, 400, 72, 84}},
             {{0, 730 + kGap - 650, true}, {0, 490 + kGap - 320, true}, {0, 0, false}},
             {{350, 600, 120, 130}, {330, 250, 160, 240}},
             {kFloating, kFloating, kMark}},
        // A mark does not leave its object: not sideways back inside the screen, and not over
        // the panel that covers the object; a tip that floats does both.
        Case{"AMarkStaysOnItsObjectOrYields",
             {{200, 480, 300, 128}},
             {{-30, 900, 72, 84}, {300, 520, 72, 84}, {-30, 1100, 72, 84}, {300, 700, 72, 84}},
             {{0, 0, false}, {0, 0, false}, {30, 0, true}, {0, 0, true}},
             {},
             {kMark, kMark, kFloating, kMark}},
        Case{"AFloatingTipHopsOverAPanel",
             {{200, 480, 300, 128}},
             {{300, 520, 72, 84}},
             {{0, 608 + kGap - 520, true}},
             {},
             {kFloating}},
        // A picker over the lower two thirds leaves the room to be seen: every tip yields, even
        // one clear of it; a bar across the foot, or a sheet that leaves most of the room, hides
        // none.
        Case{"ATallSheetHidesEveryTip",
             {{0, 0, 720, 810}},
             {{100, 1000, 200, 80}, {400, 900, 72, 84}},
             {{0, 0, false}, {0, 0, false}}},
        Case{"ALowSheetHidesNone",
             {{0, 0, 720, 500}, {0, 1180, 720, 100}},
             {{100, 1000, 200, 80}},
             {{0, 0, true}}}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(TipsLayoutSafeAreaTest, ATipLargerThanTheScreenYields) {
    TipsLayout layout;
    std::vector<TipsLayout::Spot> spots;
    const std::vector<Rect> wanted{{0, 0, 800, 80}};
    layout.Solve({}, {}, kScreen, wanted, spots);
    ASSERT_EQ(spots.size(), 1u);
    EXPECT_FALSE(spots[0].shown);
}

}  // namespace
}  // namespace diorama
