#include "support/canvas/canvas_test.h"
#include "engine/canvas/text/glyph_atlas.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

class TextLayoutTest : public test::CanvasTest {
protected:
    std::span<const PlacedGlyph> Set(std::string_view text, TextFormat format = {},
                                     Vector2 box = Vector2(1000)) {
        format.size = 10;
        layout.Shape(text, format, GlyphAtlas::Get().Fonts());
        return layout.Arrange({0, 0, box.x, box.y});
    }

    static std::vector<int> GlyphsPerLine(std::span<const PlacedGlyph> glyphs) {
        std::vector<int> lines;
        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            if (i == 0 || glyphs[i].pen.y < glyphs[i - 1].pen.y - 5) lines.push_back(0);
            ++lines.back();
        }
        return lines;
    }

    TextLayout layout;
};

TEST_F(TextLayoutTest, BreaksWhereAReaderWould) {
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"一二三四五六", {4, 2}},      {"一二三四，五", {3, 3}}, {"一二三（四）", {3, 3}},
        {"mum mum mum", {3, 3, 3}},    {"一二三nun", {3, 3}},    {"00000000000", {7, 4}},
        {"一\r\n二<br>三", {1, 1, 1}}, {"一二三四々五", {3, 3}},
    };
    for (const auto& [text, lines] : cases) {
        EXPECT_THAT(GlyphsPerLine(Set(text, {.wrap = true}, {40, 1000})), ElementsAreArray(lines))
            << text;
    }
    EXPECT_THAT(GlyphsPerLine(Set("一二", {.wrap = true}, {0, 0})), ElementsAre(1, 1));
}

TEST_F(TextLayoutTest, CutsWhatDoesNotFit) {
    const TextFormat dots{.overflow = TextOverflow::Ellipsis};
    EXPECT_EQ(Set("一二三四", dots, {40, 5}).size(), 4u);
    EXPECT_EQ(Set("一二三四五", dots, {40, 5}).size(), 3u + 3);
    EXPECT_EQ(Set("一二三四五", {.overflow = TextOverflow::Truncate}, {40, 5}).size(), 4u);

    const TextFormat twoLines{.wrap = true, .overflow = TextOverflow::Ellipsis, .maxLines = 2};
    EXPECT_THAT(GlyphsPerLine(Set("一二三四五六七八九", twoLines, {40, 1000})), ElementsAre(4, 6));
    EXPECT_EQ(layout.Measure(40), Vector2(40, 26));
}

TEST_F(TextLayoutTest, TagsNestAndUnknownOnesAreText) {
    const auto glyphs = Set("<b>一<color=#FF0000><size=200%>二</b></size>三</color>四");
    ASSERT_EQ(glyphs.size(), 4u);
    EXPECT_EQ(*glyphs[1].style, TextStyle(20, kBoldWeight, false, Color{1, 0, 0}));
    EXPECT_EQ(*glyphs[2].style, TextStyle(10, kRegularWeight, false, Color{1, 0, 0}));
    EXPECT_EQ(*glyphs[3].style, TextStyle(10));

    for (const std::string_view text : {"<wave>", "<size=big>", "<color=>", "a<b", "<>"}) {
        EXPECT_EQ(Set(text).size(), text.size()) << text;
    }
    EXPECT_EQ(Set("<b>", {.rich = false}).size(), 3u);
    EXPECT_EQ(Set("<size=1e30>一")[0].style->size, 80);
}

TEST_F(TextLayoutTest, EmojiAreOneGlyphAndWhatNoFontHasIsABox) {
    for (const char* emoji : {"😀", "👨‍👩‍👧", "👍🏽", "🇨🇳", "❤️", "1️⃣"}) {
        const auto glyphs = Set(emoji);
        ASSERT_EQ(glyphs.size(), 1u) << emoji;
        EXPECT_TRUE(GlyphAtlas::Get().GlyphOf(glyphs[0].font, glyphs[0].id).colored) << emoji;
    }
    for (const char* text : {"a\xFFz", "a\U00013000z", "a\xE4\xB8z"}) {
        const auto glyphs = Set(text);
        ASSERT_GE(glyphs.size(), 3u);
        EXPECT_FALSE(GlyphAtlas::Get().GlyphOf(glyphs[1].font, glyphs[1].id).IsBlank());
    }
}

TEST_F(TextLayoutTest, ABrokenFontIsRefused) {
    EXPECT_THROW(New<Font>("not a font"), Error);
    layout.Shape("一二", {}, {});
    EXPECT_GT(layout.Measure().x, 0);
}

}  // namespace
}  // namespace engine
