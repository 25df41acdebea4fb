/*
 * Checks the octree in three ways: against a plain vector scanned by brute force, by the order in
 * which a query reports entries, and with hand-placed boxes for touching faces and ray directions.
 * Removal goes by id and box together, so the tests that remove entries keep or recompute the
 * exact boxes they added.
 */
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
        // Phases last 200 steps: steps 0 to 199 add with a chance of 0.85, steps 200 to 399 with
        // 0.1. An empty list forces an add, since there is nothing to pick for removal.
        if (all.empty() || random.Value() < (step / 200 % 2 == 0 ? 0.85f : 0.1f)) {
            all.emplace_back(step, IntBounds::At(point(step % 2 ? 58 : 14), point(6)));
            tree.Add(step, all.back().second);
        } else {
            const auto doomed = all.begin() + random.Range(0, int(all.size()));
            // The id alone is not enough: with min moved by one the removal must fail and leave
            // the entry for the next line.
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
        // Only the tree's answer needs sorting: ids are step numbers appended in rising order, and
        // erasing keeps that order.
        std::ranges::sort(found);
        ASSERT_EQ(found, expected);
        ASSERT_EQ(tree.IsColliding(at), taken);
    }
}

// A leaf lists its entries in the order they came, a split node by octant: what a query meets
// first shows which one the tree is.
TEST(IntOctreeTest, TheSixteenthSplitsALeafAndTheSeventhMergesIt) {
    IntOctree<int> tree(Vector3Int(16));
    const auto octant = [](int id) { return id % 8; };
    const auto boxOf = [&](int id) {
        const int slot = octant(id);
        // The bits of the slot pick the upper half of x, y and z. Id 13 has slot 5, so corner
        // (1,0,1) and a unit box at (9,1,9).
        const Vector3Int corner(slot >> 2, slot >> 1 & 1, slot & 1);
        return IntBounds::At(corner * 8 + id / 8, Vector3Int(1));
    };
    const auto byOctant = [&] {
        std::vector<int> found;
        tree.GetColliding(tree.Cube(), [&](int id) { found.push_back(id); });
        EXPECT_EQ(found.size(), std::size_t(tree.Count()));
        return std::ranges::is_sorted(found, {}, octant);
    };

    // Octants 7 to 0, then 7 to 1.
    for (const int id : {7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9}) {
        tree.Add(id, boxOf(id));
    }
    EXPECT_FALSE(byOctant());
    tree.Add(8, boxOf(8));
    EXPECT_TRUE(byOctant());

    for (const int id : {15, 14, 13, 12, 11, 10, 9, 8}) ASSERT_TRUE(tree.Remove(id, boxOf(id)));
    // Id 16 belongs to octant 0. Had the eight merged, it would come last in the leaf, after
    // octant 7, and break the order.
    tree.Add(16, boxOf(16));
    EXPECT_TRUE(byOctant()) << "eight are still split";
    ASSERT_TRUE(tree.Remove(16, boxOf(16)));

    ASSERT_TRUE(tree.Remove(7, boxOf(7)));
    tree.Add(16, boxOf(16));
    EXPECT_FALSE(byOctant()) << "seven are one leaf again";
    EXPECT_EQ(tree.Count(), 8);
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
