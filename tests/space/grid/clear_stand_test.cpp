#include "space/grid/clear_stand.h"

#include <gmock/gmock.h>

namespace diorama {
namespace {

// An avatar 0.5 wide and 1.5 tall standing at the origin; its head is the top 0.6.
const Bounds kAvatar = Bounds::FromMinMax({-0.25f, 0, -0.25f}, {0.25f, 1.5f, 0.25f});

TEST(ClearStandTest, MeetsWhatItsBodyTouchesButNotTheRugUnderIt) {
    const ClearStand view(FromEuler({0, 0, 0}));
    struct Case {
        const char* what;
        Bounds piece;
        bool meets;
    };
    const Case cases[] = {
        {"a rug under its feet", Bounds::FromMinMax({-1, 0, -1}, {1, 0.02f, 1}), false},
        {"a lamp's shade over its chest",
         Bounds::FromMinMax({0.1f, 0.9f, 0.1f}, {0.6f, 1.2f, 0.6f}), true},
        {"a tank a hand's width aside", Bounds::FromMinMax({0.3f, 0, -0.5f}, {1, 0.8f, 0.5f}),
         true},
        {"a chest two cells aside", Bounds::FromMinMax({0.8f, 0, -0.5f}, {1.5f, 0.8f, 0.5f}),
         false},
        {"a shelf above its head", Bounds::FromMinMax({-1, 1.6f, -1}, {1, 1.8f, 1}), false},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(view.Meets(kAvatar, each.piece), each.meets) << each.what;
    }
    // Without the clearance only boxes that overlap meet.
    const ClearStand strict(FromEuler({0, 0, 0}), 0);
    EXPECT_FALSE(strict.Meets(kAvatar, cases[2].piece));
    EXPECT_TRUE(strict.Meets(kAvatar, cases[1].piece));
}

TEST(ClearStandTest, HidesTheFaceOnlyFromInFrontAndAtItsHeight) {
    struct Case {
        const char* what;
        Vector3 euler;
        Bounds piece;
        bool hides;
    };
    // A lamp a metre away along the line of sight, tall enough to reach the face.
    const Bounds lampBefore = Bounds::FromMinMax({-0.2f, 0, -1.2f}, {0.2f, 1.6f, -0.8f});
    const Bounds lampBehind = Bounds::FromMinMax({-0.2f, 0, 0.8f}, {0.2f, 1.6f, 1.2f});
    const Case cases[] = {
        {"a lamp before the face", {0, 0, 0}, lampBefore, true},
        {"the same lamp behind it", {0, 0, 0}, lampBehind, false},
        {"a stool before the legs",
         {0, 0, 0},
         Bounds::FromMinMax({-0.2f, 0, -1.2f}, {0.2f, 0.5f, -0.8f}),
         false},
        {"a lamp off to the side",
         {0, 0, 0},
         Bounds::FromMinMax({0.6f, 0, -1.2f}, {1, 1.6f, -0.8f}),
         false},
        // Turned half round, the camera looks from +z: the lamps swap.
        {"the far lamp, once the camera turns", {0, 180, 0}, lampBehind, true},
        {"the near lamp, once the camera turns", {0, 180, 0}, lampBefore, false},
        // Looking down from above, what stands in front shows lower: the lamp falls short of the
        // face, a wardrobe does not.
        {"the lamp, seen from above", {40, 0, 0}, lampBefore, false},
        {"a wardrobe before it, seen from above",
         {40, 0, 0},
         Bounds::FromMinMax({-0.4f, 0, -1.2f}, {0.4f, 2.2f, -0.8f}),
         true},
    };
    for (const Case& each : cases) {
        const ClearStand view(FromEuler(each.euler));
        EXPECT_EQ(view.Hides(kAvatar, each.piece), each.hides) << each.what;
        EXPECT_EQ(view.Clear(kAvatar, std::span(&each.piece, 1)), !each.hides) << each.what;
    }
}

}  // namespace
}  // namespace diorama
