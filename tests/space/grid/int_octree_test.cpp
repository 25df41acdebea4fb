#include "space/grid/int_octree.h"

#include <gmock/gmock.h>

#include "base/random.h"

namespace diorama {
namespace {

TEST(IntOctreeTest, AgreesWithBruteForceAsItSplitsAndMerges) {
    Random random(7);
    const auto point = [&](int max) {
        return Vector3Int{random.Range(0, max), random.Range(0, max), random.Range(0, max)};
    };
    IntOctree<int> tree({60, 16, 33});
    ASSERT_EQ(tree.Cube().max, Vector3Int(64));
    std::vector<std::pair<int, IntBounds>> all;

    // Fills and drains by turns, so that every level crosses both thresholds.
    for (int step = 0; step < 1600; ++step) {
        if (all.empty() || random.Value() < (step / 200 % 2 == 0 ? 0.85f : 0.1f)) {
            all.emplace_back(step, IntBounds::At(point(step % 2 ? 58 : 14), point(6)));
            tree.Add(step, all.back().second);
        } else {
            const auto doomed = all.begin() + random.Range(0, int(all.size()));
            ASSERT_FALSE(tree.Remove(doomed->first, {doomed->second.min - 1, doomed->second.max}));
            ASSERT_TRUE(tree.Remove(doomed->first, doomed->second));
            all.erase(doomed);
        }
        ASSERT_EQ(tree.Count(), int(all.size()));

        const IntBounds query = IntBounds::At(point(40), point(20));
        const Vector3Int at = point(16);
        std::vector<int> expected;
        bool taken = false;
        for (const auto& [id, box] : all) {
            if (box.Widened().Overlap(query.Widened())) expected.push_back(id);
            taken = taken || box.Widened().Contains(at);
        }
        std::vector<int> found;
        tree.GetColliding(query, [&](int id) { found.push_back(id); });
        std::ranges::sort(found);
        ASSERT_EQ(found, expected);
        ASSERT_EQ(tree.IsColliding(at), taken);
    }
}

TEST(IntOctreeTest, TouchingIsNotCollidingAndRaysHaveADirection) {
    IntOctree<int> tree(Vector3Int(16));
    tree.Add(1, {{2, 0, 2}, {4, 2, 4}});
    EXPECT_FALSE(tree.IsColliding(IntBounds{{4, 0, 2}, {6, 2, 4}}));
    EXPECT_FALSE(tree.IsColliding(Vector3Int(3, 2, 3)));
    EXPECT_TRUE(tree.IsColliding(Ray{{3, 9, 3}, -kUp}));
    EXPECT_FALSE(tree.IsColliding(Ray{{3, 9, 3}, kUp}));
    EXPECT_FALSE(tree.IsColliding(Ray{{5, 9, 3}, -kUp}));
}

}  // namespace
}  // namespace diorama
