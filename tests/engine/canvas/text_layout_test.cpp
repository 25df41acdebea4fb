/*
 * Checks the path from a string to placed glyphs, and from glyphs to their bitmaps and places in
 * the atlas. Set shapes text at size 10 and arranges it in a box, so an ideograph is 10 wide and
 * expected counts can be read off the box's width. The later tests hand such glyphs to Font and
 * GlyphAtlas, and compare drawing many at once with drawing them one by one. The atlas is shared,
 * so those tests call StartAfresh before they compare places.
 */
#include "engine/canvas/text/glyph_atlas.h"
#include "support/canvas/canvas_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

class TextLayoutTest : public test::CanvasTest {
protected:
    // Any size in the format is replaced by 10. The span owns nothing and the next call shapes the
    // same layout again, so a test copies what it needs before calling Set once more.
    std::span<const PlacedGlyph> Set(std::string_view text, TextFormat format = {},
                                     Vector2 box = Vector2(1000)) {
        format.size = 10;
        layout.Shape(text, format, GlyphAtlas::Get().Fonts());
        return layout.Arrange({0, 0, box.x, box.y});
    }

    static std::vector<int> GlyphsPerLine(std::span<const PlacedGlyph> glyphs) {
        std::vector<int> lines;
        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            // Counts a new line when the pen drops by more than half the text size; smaller shifts
            // stay on the same line. The glyphs have to come line by line from the top.
            if (i == 0 || glyphs[i].pen.y < glyphs[i - 1].pen.y - 5) lines.push_back(0);
            ++lines.back();
        }
        return lines;
    }

    TextLayout layout;
};

TEST_F(TextLayoutTest, BreaksWhereAReaderWould) {
    // The box holds four ideographs. A comma or a repeat mark may not start a line and an opening
    // bracket may not end one, so 四 or the bracket moves down with what follows. Spaces at a break
    // leave no glyph, a word stays whole if it fits a line, and the zeros, too long for one, split
    // 7 and 4.
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"一二三四五六", {4, 2}},      {"一二三四，五", {3, 3}}, {"一二三（四）", {3, 3}},
        {"mum mum mum", {3, 3, 3}},    {"一二三nun", {3, 3}},    {"00000000000", {7, 4}},
        {"一\r\n二<br>三", {1, 1, 1}}, {"一二三四々五", {3, 3}},
    };
    for (const auto& [text, lines] : cases) {
        EXPECT_THAT(GlyphsPerLine(Set(text, {.wrap = true}, {40, 1000})), ElementsAreArray(lines))
            << text;
    }
    // Even a box without width gets one glyph a line, so breaking always moves forward.
    EXPECT_THAT(GlyphsPerLine(Set("一二", {.wrap = true}, {0, 0})), ElementsAre(1, 1));
}

TEST_F(TextLayoutTest, CutsWhatDoesNotFit) {
    const TextFormat dots{.overflow = TextOverflow::Ellipsis};
    EXPECT_EQ(Set("一二三四", dots, {40, 5}).size(), 4u);
    // Three ideographs and three dots: the fourth gives way to make room. The box is lower than a
    // line, yet height alone cuts nothing here.
    EXPECT_EQ(Set("一二三四五", dots, {40, 5}).size(), 3u + 3);
    EXPECT_EQ(Set("一二三四五", {.overflow = TextOverflow::Truncate}, {40, 5}).size(), 4u);

    const TextFormat twoLines{.wrap = true, .overflow = TextOverflow::Ellipsis, .maxLines = 2};
    // Only the last line allowed is cut: four, then three and the dots.
    EXPECT_THAT(GlyphsPerLine(Set("一二三四五六七八九", twoLines, {40, 1000})), ElementsAre(4, 6));
    EXPECT_EQ(layout.Measure(40), Vector2(40, 26));
}

TEST_F(TextLayoutTest, TagsNestAndUnknownOnesAreText) {
    // The bold tag closes before the size tag opened inside it; each closing tag ends its own
    // effect and leaves the others. The second glyph is bold, red and 200% of 10, the third only
    // red.
    const auto glyphs = Set("<b>一<color=#FF0000><size=200%>二</b></size>三</color>四");
    ASSERT_EQ(glyphs.size(), 4u);
    EXPECT_EQ(*glyphs[1].style, TextStyle(20, kBoldWeight, false, Color{1, 0, 0}));
    EXPECT_EQ(*glyphs[2].style, TextStyle(10, kRegularWeight, false, Color{1, 0, 0}));
    EXPECT_EQ(*glyphs[3].style, TextStyle(10));

    for (const std::string_view text : {"<wave>", "<size=big>", "<color=>", "a<b", "<>"}) {
        // All are plain ASCII, so one glyph for each byte means that nothing was taken as a tag.
        EXPECT_EQ(Set(text).size(), text.size()) << text;
    }
    EXPECT_EQ(Set("<b>", {.rich = false}).size(), 3u);
    // A huge size is held down, here to 80, so a tag cannot ask for a glyph of any size.
    EXPECT_EQ(Set("<size=1e30>一")[0].style->size, 80);
}

TEST_F(TextLayoutTest, EmojiAreOneGlyphAndWhatNoFontHasIsABox) {
    // Most of these are several code points: people joined into a family, a skin tone, the two
    // letters of a flag, a keycap. Each has to come out as a single coloured glyph.
    for (const char* emoji : {"😀", "👨‍👩‍👧", "👍🏽", "🇨🇳", "❤️", "1️⃣"}) {
        const auto glyphs = Set(emoji);
        ASSERT_EQ(glyphs.size(), 1u) << emoji;
        EXPECT_TRUE(GlyphAtlas::Get().GlyphOf(glyphs[0].font, glyphs[0].id).colored) << emoji;
    }
    // A byte that is never valid in UTF-8, a character the fonts lack, and a sequence cut short.
    // Each has to leave something visible between its neighbours.
    for (const char* text : {"a\xFFz", "a\U00013000z", "a\xE4\xB8z"}) {
        const auto glyphs = Set(text);
        ASSERT_GE(glyphs.size(), 3u);
        EXPECT_FALSE(GlyphAtlas::Get().GlyphOf(glyphs[1].font, glyphs[1].id).IsBlank());
    }
}

TEST_F(TextLayoutTest, RightToLeftRunsReadFromTheRightWithinTheLine) {
    const auto idOf = [&](std::string_view character) { return Set(character)[0].id; };
    // Shaped alone, each Hebrew letter is the glyph it is in a word: the script has no joins.
    const std::vector<std::uint32_t> hiTwelve{idOf("H"), idOf("i"), idOf("1"), idOf("2")};
    // Listed as they stand on the line from left to right, so the last letter of the word comes
    // first.
    const std::vector<std::uint32_t> shalom{idOf("ם"), idOf("ו"), idOf("ל"), idOf("ש")};
    std::vector<std::uint32_t> placed;
    // Returns a copy, as idOf in the same expectation shapes the layout again.
    const auto ids = [&](std::span<const PlacedGlyph> glyphs) {
        placed.clear();
        for (const PlacedGlyph& glyph : glyphs) placed.push_back(glyph.id);
        return placed;
    };
    // The number goes with the Hebrew before it, and reads left to right within it.
    EXPECT_THAT(ids(Set("Hi שלום 12!")),
                ElementsAre(hiTwelve[0], hiTwelve[1], hiTwelve[2], hiTwelve[3], shalom[0],
                            shalom[1], shalom[2], shalom[3], idOf("!")));
    // A paragraph that starts in Hebrew reads from the right as a whole.
    EXPECT_THAT(ids(Set("שלום Hi")),
                ElementsAre(hiTwelve[0], hiTwelve[1], shalom[0], shalom[1], shalom[2], shalom[3]));
    // Left-to-right text is as it was.
    EXPECT_THAT(ids(Set("Hi 12")), ElementsAreArray(hiTwelve));
}

TEST_F(TextLayoutTest, ArabicLettersJoinAsTheirScriptWants) {
    const std::uint32_t alone = Set("س")[0].id;
    const auto glyphs = Set("سمير");
    ASSERT_EQ(glyphs.size(), 4u);
    EXPECT_NE(glyphs[0].font, nullptr) << "a font has the letters";
    // Joined, the first letter, drawn rightmost, takes its initial form, not the one it has alone.
    EXPECT_NE(glyphs[3].id, alone);
}

TEST_F(TextLayoutTest, AGlyphsFieldRisesInsideItsOutlineAndFallsOutside) {
    const std::span<const PlacedGlyph> glyphs = Set("O");
    const GlyphBitmap field = glyphs[0].font->Rasterize(glyphs[0].id);
    // With one channel a texel is one byte, which the indexing below relies on.
    ASSERT_EQ(field.channels, 1);
    const auto at = [&](int x) { return int(field.texels[field.size.y / 2 * field.size.x + x]); };
    // Along the middle row: outside, the stroke, the hole, the stroke, outside.
    std::vector<int> row;
    for (int x = 0; x < field.size.x; ++x) row.push_back(at(x));
    EXPECT_LT(row.front(), 20);
    EXPECT_LT(row.back(), 20);
    // The hole lies close to the stroke, so it only has to be under 128, not nearly zero like the
    // two ends.
    EXPECT_LT(row[row.size() / 2], 128) << "the hole is outside";
    EXPECT_TRUE(std::ranges::any_of(row, [](int texel) { return texel > 150; })) << "the stroke";
    EXPECT_NEAR(field.bounds.height, 1.0f, 0.4f) << "an O is about an em tall with its spread";
}

TEST_F(TextLayoutTest, GlyphsDrawnTogetherAreTheOnesDrawnInTurn) {
    const std::vector<PlacedGlyph> glyphs = [&] {
        const auto placed = Set("一二三四五一O\xF0\x9F\x98\x80\xF0\x9F\x98\x83");
        return std::vector(placed.begin(), placed.end());
    }();
    std::vector<std::uint32_t> ids;
    for (const PlacedGlyph& placed : glyphs) {
        // RasterizeAll takes ids of one font, so the emoji are left out. The repeated 一 stays in,
        // and has to get a result of its own each time.
        if (placed.font == glyphs[0].font) ids.push_back(placed.id);
    }
    const std::vector<GlyphBitmap> together = glyphs[0].font->RasterizeAll(ids);
    ASSERT_EQ(together.size(), ids.size());
    for (std::size_t at = 0; at < ids.size(); ++at) {
        const GlyphBitmap alone = glyphs[0].font->Rasterize(ids[at]);
        EXPECT_EQ(together[at].texels, alone.texels) << at;
        EXPECT_EQ(together[at].bounds, alone.bounds) << at;
    }

    // The atlas gives them the same places, emoji among them.
    GlyphAtlas& atlas = GlyphAtlas::Get();
    // Asking for a glyph the atlas does not hold gives it a place, so the order of these calls
    // decides the result.
    const auto places = [&] {
        std::vector<Rect> uvs;
        for (const PlacedGlyph& placed : glyphs) {
            uvs.push_back(atlas.GlyphOf(placed.font, placed.id).uv);
        }
        return uvs;
    };
    atlas.StartAfresh();
    const std::vector<Rect> inTurn = places();
    atlas.StartAfresh();
    atlas.Prepare(glyphs);
    EXPECT_EQ(places(), inTurn);
    EXPECT_NE(glyphs.back().font, glyphs[0].font) << "the emoji come from a font of their own";

    // Drawn ahead, out of order and some twice, they still go where they would have gone in turn.
    std::vector<PlacedGlyph> later(glyphs.begin() + 3, glyphs.end());
    // The list now starts at 四, with 一, 四 and 五 in it twice. If drawing ahead handed out places, 四
    // would get the first one and the comparison would fail.
    later.insert(later.end(), glyphs.begin(), glyphs.begin() + 5);
    atlas.StartAfresh();
    atlas.DrawAhead(later);
    // Only the first two are prepared; the rest get their places when asked for, from what was
    // already drawn.
    atlas.Prepare(std::span(glyphs).first(2));
    EXPECT_EQ(places(), inTurn);
}

TEST_F(TextLayoutTest, IconsDrawnAheadGoWhereTheyWouldHaveGoneInTurn) {
    const std::vector<std::string_view> icons = {"close", "M 2 2 L 22 22", "home", "no icon"};
    // Among glyphs; a bad name still throws where it is asked for.
    GlyphAtlas& atlas = GlyphAtlas::Get();
    const auto placed = Set("一二");
    const std::vector<PlacedGlyph> glyphs(placed.begin(), placed.end());
    const auto places = [&] {
        std::vector<Rect> uvs{atlas.IconOf("home").uv};
        for (const PlacedGlyph& glyph : glyphs)
            uvs.push_back(atlas.GlyphOf(glyph.font, glyph.id).uv);
        uvs.push_back(atlas.IconOf("close").uv);
        return uvs;
    };
    atlas.StartAfresh();
    const std::vector<Rect> inTurn = places();
    atlas.StartAfresh();
    // The icons are listed in another order than they are asked for, and one is never asked for;
    // neither may shift a place.
    atlas.DrawAhead(glyphs, icons);
    EXPECT_EQ(places(), inTurn);
    EXPECT_THROW(atlas.IconOf("no icon"), Error);
}

TEST_F(TextLayoutTest, ABrokenFontIsRefused) {
    EXPECT_THROW(New<Font>("not a font"), Error);
    // With no font at all, text still takes up room instead of failing or measuring nothing.
    layout.Shape("一二", {}, {});
    EXPECT_GT(layout.Measure().x, 0);
}

}  // namespace
}  // namespace engine
