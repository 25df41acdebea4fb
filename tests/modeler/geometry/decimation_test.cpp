#include "modeler/geometry/decimation.h"

#include <gtest/gtest.h>

#include <map>

#include "modeler/geometry/blend.h"

namespace modeler {
namespace {

// A blend is a surface net decimated to the count it asks for. The box's flat faces are where
// collapsing costs nothing: they must still end closed, facing out and in triangles that carry
// shading, not in long slivers from crease to crease.
TEST(DecimationTest, AFlatFacedSolidStaysClosedOutwardAndEven) {
    const Blob box{.kind = Blob::Kind::Box, .size = Vector3(12), .softness = 0.01f};
    for (const int wanted : {300, 600}) {
        SCOPED_TRACE(wanted);
        const Geometry cube = Blend({box}, wanted);
        EXPECT_GT(std::ssize(cube.triangles), wanted * 3 / 4);
        EXPECT_LT(std::ssize(cube.triangles), wanted * 3 / 2);

        std::map<std::pair<int, int>, int> walked;
        std::vector<bool> used(cube.vertices.size());
        double volume = 0, longest = 0;
        for (const Triangle& triangle : cube.triangles) {
            const Vector3 normal = cube.AreaNormal(triangle);
            const Vector3 first = cube.vertices[triangle[0]].position;
            volume += glm::dot(first, normal) / 6;
            EXPECT_GE(glm::dot(normal, first), -1e-3f) << "a triangle faces inwards";
            for (int corner = 0; corner < 3; ++corner) {
                const int from = triangle[corner], to = triangle[(corner + 1) % 3];
                ++walked[{from, to}];
                used[from] = true;
                longest = std::max<double>(longest, glm::distance(cube.vertices[from].position,
                                                                  cube.vertices[to].position));
            }
        }
        for (const auto& [edge, count] : walked) {
            ASSERT_EQ(count, 1) << "an edge is walked twice the same way";
            ASSERT_TRUE(walked.contains({edge.second, edge.first})) << "an edge has one side only";
        }
        EXPECT_EQ(std::ranges::count(used, false), 0) << "a vertex is left over";
        EXPECT_NEAR(volume, 24 * 24 * 24, 24 * 24 * 24 * 0.02);
        // The edge of an even share of the cube's area: about 11 for 300 triangles.
        const double even = std::sqrt(4 * 6 * 24 * 24 / (std::sqrt(3.0) * wanted));
        EXPECT_LT(longest, 2.1 * even);
    }
}

TEST(DecimationTest, ASurfaceThatIsSmallEnoughIsLeftAsItIs) {
    Geometry cube = Blend({{.kind = Blob::Kind::Box, .size = Vector3(1)}}, 200);
    const Geometry before = cube;
    Decimate(cube, 10'000);
    EXPECT_EQ(cube.triangles, before.triangles);
    EXPECT_EQ(cube.vertices.size(), before.vertices.size());
}

}  // namespace
}  // namespace modeler
