/*
 * Checks small stateless helpers for colours, text and jump curves, then the random generator and
 * the deep copy, mostly by comparing results with literal values at the edges of what each
 * accepts.
 */
#include "kit/clone_utility.h"
#include "kit/color_extension.h"
#include "kit/parabola_utility.h"
#include "kit/rand.h"
#include "kit/string_utility.h"
#include "support/base_test.h"
#include "support/near.h"

namespace diorama {
namespace {

using ValueHelpersTest = test::BaseTest;

TEST_F(ValueHelpersTest, ColoursAreReadAndWritten) {
    // Eight digits carry alpha, as 0x99 / 255 = 0.6. A seventh or ninth character is ignored, and
    // at nine the alpha stays 1 although "00" follows the blue.
    const std::pair<const char*, Color> cases[] = {
        {"ffffff99", {1, 1, 1, 0.6f}}, {"FF0000", {1, 0, 0, 1}},    {"00ff00z", {0, 1, 0, 1}},
        {"#FF0000", Color::Clear()},   {"FFF", Color::Clear()},     {"ffffffzz", Color::Clear()},
        {"-1ffff", Color::Clear()},    {"0000ff000", {0, 0, 1, 1}},
    };
    for (const auto& [hex, color] : cases) EXPECT_EQ(ColorExtension::HexToColor(hex), color) << hex;

    EXPECT_EQ(ColorExtension::HtmlStringToColor("nonsense", 0.5f), (Color{0, 0, 0, 0.5f}));
    // 0.5 × 255 = 127.5 is cut to 7F here, while ToColorStr below gives 80.
    EXPECT_EQ(ColorExtension::Color2Int({1, 0.5f, 0}), 0xFF7F00);
    EXPECT_EQ(ColorUtility::ToColorStr("hi", Color{0.5f, 0, 2}), "<color=#80001FE>hi</color>");
}

TEST_F(ValueHelpersTest, HexDumpsSurviveTheRoundTrip) {
    EXPECT_EQ(StringUtility::StringToAscii("\n中"), "0AE4B8AD");
    // The odd digit left at the end is dropped.
    EXPECT_EQ(StringUtility::Ascii2String("0AE4B8ADF"), "\n中");
    EXPECT_THROW(StringUtility::Ascii2String("zz"), Error);
}

TEST_F(ValueHelpersTest, TextIsCutBetweenCharactersAndMarkedOnlyIfCut) {
    using namespace StringUtility;
    // The thumb and its skin tone count as one element.
    EXPECT_EQ(EmojiSubstringElement("a👍🏽b", 2, "…"), "a👍🏽…");
    EXPECT_EQ(EmojiSubstringElement("a👍🏽b", 3, "…"), "a👍🏽b");
    // A limit of 0 means no cut.
    EXPECT_EQ(EmojiSubstringElement("abc", 0, "…"), "abc");
    EXPECT_EQ(EmojiSubstringElement("  ", 1, "…"), "");
    EXPECT_EQ(EmojiSubstringByte("你好a", 3, "…"), "你好…");
    EXPECT_EQ(EmojiSubstringByte("😀a", 4, "…"), "😀…");
    // The start is counted in UTF-16 units, of which the emoji takes two.
    EXPECT_EQ(SubstringNoGC("😀你好", 2, 1), "你");
    EXPECT_FLOAT_EQ(GetStringWidthWithNormalFont("中a，😀"), 27.56f + 16.11f + 15 + 2 * 18);
}

TEST_F(ValueHelpersTest, AJumpPeaksHalfWayAndFallsOnPastItsEnd) {
    EXPECT_THAT(ParabolaUtility::ParabolaY({}, {10, 0, 0}, 2, 0.5f), test::Near({5, 2, 0}));
    // Height goes on as 4 × 2 × 1.5 × (1 - 1.5) = -6, while x stops at the target.
    EXPECT_THAT(ParabolaUtility::ParabolaY({}, {10, 0, 0}, 2, 1.5f), test::Near({10, -6, 0}));
}

TEST_F(ValueHelpersTest, EqualSeedsDrawAlikeAndBelowTheBound) {
    Rand first(7);
    Rand second(7);
    for (int draw = 0; draw < 100; ++draw) {
        EXPECT_EQ(first.Int(), second.Int());
        // Both generators must use up their streams alike here, or the next Int() comparison would
        // fail.
        EXPECT_TRUE(first.Bool(1) && second.Int(0, 1) == 0);
    }
    EXPECT_THROW(first.Element(std::vector<int>()), OutOfRangeError);
}

struct Seat : Object {
    int height = 0;
    int cached = 0;
    Ref<Seat> next;
    // `cached` is left out on purpose of the test: what is not listed is not copied.
    FIELDS(height, next)
};

TEST_F(ValueHelpersTest, ADeepCopySharesNothingAndHoldsOnlyTheFields) {
    const auto seat = New<Seat>();
    seat->cached = 1;
    seat->next = New<Seat>();
    seat->next->height = 2;

    const auto copy = CloneUtility::DeepCopyWithJsonConvert(seat);
    EXPECT_NE(copy->next, seat->next);
    EXPECT_EQ(copy->next->height, 2);
    EXPECT_EQ(copy->cached, 0);
    EXPECT_FALSE(CloneUtility::DeepCopyWithJsonConvert(Ref<Seat>()));
}

}  // namespace
}  // namespace diorama
