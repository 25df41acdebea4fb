/*
 * Draws small pictures from JSON descriptions and checks the decoded pixels, by summed coverage in
 * one test and at single points in the other. The description goes into the fixture's file map in
 * memory, and the compiled bytes are decoded straight away.
 */
#include "engine/render/image.h"
#include "modeler_test.h"

namespace engine {
namespace {

class PictureTest : public test::ModelerTest {
protected:
    Image Draw(const std::string& description) {
        files["it.picture"] = description;
        return Image::Decode(modeler::CompilePicture("it.picture", read));
    }
};

TEST_F(PictureTest, FiguresCoverTheirAreaWithSmoothEdges) {
    // Areas in pixels. The line has round ends, 20 * 4 + pi * 4 = 92.6, and the rect of 100 is cut
    // off by the canvas: 32 * 32 * 0.5 = 512.
    const std::pair<const char*, float> figures[] = {
        {R"({"circle": 10, "fill": "red"})", 314.2f},
        {R"({"rect": [10.5, 4], "rotate": 30, "fill": "red"})", 42},
        {R"({"rect": 100, "fill": "red", "opacity": 0.5})", 512},
        {R"({"line": [[-10, 0], [10, 0]], "stroke": "red", "width": 4})", 92.6f},
        {R"({"rect": 4, "at": [0, 8], "radial": 4, "fill": "red"})", 64},
        {R"({"circle": 10, "fill": "red", "blur": 2})", 318},
        {R"({"layers": [{"rect": 20, "fill": "red"}, {"rect": 10, "fill": "red", "blend": "erase"}]})",
         300},
    };
    for (const auto& [figure, expected] : figures) {
        const Image image = Draw(fmt::format(R"({{"size": 32, "layers": {}}})", figure));
        float area = 0;
        for (const Color32& pixel : image.Pixels()) {
            area += pixel.a / 255.0f;
            if (pixel.a > 0) ASSERT_EQ(pixel.r, 255) << "a dark rim in " << figure;
        }
        EXPECT_NEAR(area, expected, expected * 0.03f) << figure;
    }
}

TEST_F(PictureTest, TheOriginIsTheMiddleAndYPointsUp) {
    const Image image = Draw(R"({"size": 8, "resolution": 2,
        "background": {"checks": ["black", "white"], "size": 2},
        "layers": {"rect": 4, "at": [2, 2], "fill": {"linear": ["red", "blue"]}}})");
    ASSERT_EQ(image.Width(), 16);
    // At two pixels to the unit, the rect covers columns and rows 8 to 15, and row 15 is the top.
    // The outermost row's centre lies 1/16 into the gradient, hence 230 and not 255.
    EXPECT_GT(image.At(12, 15).r, 230);
    EXPECT_GT(image.At(12, 8).b, 230);
    EXPECT_EQ(image.At(3, 0), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(image.At(4, 0), (Color32{255, 255, 255, 255}));
}

}  // namespace
}  // namespace engine
