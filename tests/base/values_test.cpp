/*
 * Checks the basic value helpers against fixed examples: rotations, colors, text, numbers,
 * encodings, dates and files. The plain tests share no state and call one function at a time, with
 * good input next to input that must be refused. The LeftoverTest cases work on real files in a
 * temporary folder.
 */
#include <gmock/gmock.h>

#include "base/color.h"
#include "base/date_time.h"
#include "base/digest.h"
#include "base/files.h"
#include "base/gzip.h"
#include "base/numbers.h"
#include "base/outside_text.h"
#include "support/base_test.h"
#include "support/near.h"

namespace base {
namespace {

using test::Near;

TEST(MathTest, RotationsFollowOurConventions) {
    EXPECT_THAT(FromEuler({0, 90, 0}) * kRight, Near({0, 0, -1}));
    EXPECT_THAT(FromEuler({90, 0, 0}) * kForward, Near({0, -1, 0}));
    // Pitch leaves the x axis alone, so only the yaw shows: cos(-135°) = -0.7071 and -sin(-135°) =
    // 0.7071. Were the yaw applied first, the pitch would tilt the result and y would not be 0.
    EXPECT_THAT(FromEuler({30, -135, 0}) * kRight, Near({-0.7071f, 0, 0.7071f}));
    // Angles come back in the range from 0 to 360, so -30 reads 330 and -135 reads 225.
    EXPECT_THAT(ToEuler(FromEuler({-30, -135, 20})), Near({330, 225, 20}));
    // At a pitch of 90, yaw and roll turn about the same axis. The roll is folded into the yaw, 50
    // - 10 = 40, and reported as 0.
    EXPECT_THAT(ToEuler(FromEuler({90, 50, 10})), Near({90, 40, 0}));
    EXPECT_THAT(ToEuler(LookRotation({1, -1, 0})), Near({45, 90, 0}));
    // Straight up is parallel to the up axis, where a cross product of the two vanishes, and still
    // has to give a usable rotation.
    EXPECT_THAT(LookRotation(kUp) * kForward, Near(kUp));
    EXPECT_EQ(LookRotation({}), Quaternion());
}

TEST(ColorTest, ParsesHtmlAndSurvivesHsv) {
    // Each short digit is doubled, f80 to FF8800, and a missing alpha counts as FF.
    EXPECT_EQ(Color::ParseHtml("#f80")->ToHexRgba(), "FF8800FF");
    EXPECT_EQ(Color::ParseHtml("Teal")->ToHexRgb(), "008080");
    EXPECT_EQ(Color::FromHsv(Color::ParseHtml("#C04A7B80")->ToHsv()).ToHexRgb(), "C04A7B");
    // The last entry has the right length, so only a check of each character refuses its minus
    // sign.
    for (const char* bad : {"", "#", "ff8800", "#ff880", "#gg8800", "#-f8800"}) {
        EXPECT_FALSE(Color::ParseHtml(bad)) << bad;
    }
}

TEST(TextTest, CountsAndCutsInUtf16Units) {
    const std::string text = "a好😀b";
    // The emoji takes two units as a surrogate pair: 1 + 1 + 2 + 1 = 5.
    EXPECT_EQ(Utf16Length(text), 5);
    // The third unit would be half of the emoji, so the cut falls back to the character before it.
    EXPECT_EQ(Utf16Prefix(text, 3), "a好");
    EXPECT_EQ(FromUtf16(ToUtf16(text)), text);
    // The two bytes of a cut character give one replacement each, and the unpaired surrogate gives
    // the third.
    EXPECT_EQ(FromUtf16(ToUtf16("\xE5\xA5") + u'\xD83D'), "\uFFFD\uFFFD\uFFFD");
    EXPECT_THAT(TextElements("e\u0301👩‍👧!"),
                testing::ElementsAre("e\u0301", "👩‍👧", "!"));
    EXPECT_EQ(CountTextElements("e\u0301👩‍👧!"), 3);
    // With a limit, the count ends one past it: 201 means more than 200.
    EXPECT_EQ(CountTextElements(std::string(1 << 20, 'a'), 200), 201);
}

TEST(TextTest, FindsAndMendsEveryByteThatBeginsNoCharacter) {
    const auto replacements = [](int count) {
        std::string text;
        while (count-- > 0) text += "\uFFFD";
        return text;
    };
    // The offset counts bytes, so a fault after "好" is at 3. One replacement stands for each bad
    // byte, not for each broken sequence.
    struct Case {
        std::string text;
        std::size_t firstBad;
        std::string mended;
    };
    for (const auto& [text, firstBad, mended] : std::vector<Case>{
             {"a好😀", std::string::npos, "a好😀"},
             {"ab\xFF", 2, "ab" + replacements(1)},
             {"\xC0\x80", 0, replacements(2)},                         // An overlong NUL.
             {"x\xED\xA0\xBD\xED\xB8\x80", 1, "x" + replacements(6)},  // A pair as CESU-8.
             {"好\xE5\xA5", 3, "好" + replacements(2)},                // A cut character.
             {"caf\xE9!", 3, "caf" + replacements(1) + "!"},           // Latin-1.
         }) {
        EXPECT_EQ(FindInvalidUtf8(text), firstBad) << text;
        EXPECT_EQ(MendUtf8(text), mended) << text;
    }
}

TEST(TextTest, TrimsTheBlanksOfUnicodeAtBothEnds) {
    EXPECT_EQ(TrimUnicodeBlanks(" \u3000愿你 开心\u00A0\n"), "愿你 开心");
    EXPECT_EQ(TrimUnicodeBlanks("\u3000 \u2003"), "");
    EXPECT_EQ(TrimUnicodeBlanks("好"), "好");
    // A broken character is not blank, and stays whole.
    EXPECT_EQ(TrimUnicodeBlanks(" \xE5\xA5 "), "\xE5\xA5");
}

TEST(NumbersTest, ParsesWholeTextsAndRoundsSafely) {
    EXPECT_EQ(ParseNumber<int>(" +7 "), 7);
    EXPECT_EQ(ParseNumber<float>("-1.5e1"), -15);
    // The last entry is a well-formed number, but too large for a float.
    for (const char* bad : {"", "7x", "+-7", "1,5", "nan", "1e99"}) {
        EXPECT_FALSE(ParseNumber<float>(bad)) << bad;
    }
    EXPECT_EQ(RoundHalfToEven(2.5), 2);
    // Values that no int can hold must not reach a plain cast, which is undefined for them: NaN
    // becomes 0, and a number too large becomes the largest int.
    EXPECT_EQ(TruncateToInt(NAN), 0);
    EXPECT_EQ(FloorToInt(1e20), std::numeric_limits<int>::max());
    // Rounds down, where the built-in division would give 0.
    EXPECT_EQ(FloorDiv(-1, 16), -1);
}

TEST(BytesTest, EncodingsRoundTripAndRefuseBadInput) {
    EXPECT_EQ(ToHex(Md5("abc")), "900150983cd24fb0d6963f7d28e17f72");
    // The second argument is the checksum of the bytes before, so a text can be summed in parts.
    // Together they give the known CRC-32 check value of "123456789".
    EXPECT_EQ(Crc32("6789", Crc32("12345")), 0xCBF43926);
    // Lengths from 0 to 4 cover every amount of padding.
    for (const std::string bytes : {"", "\xFF", "ab", "abc", "abcd"}) {
        EXPECT_EQ(DecodeBase64(EncodeBase64(bytes)), bytes);
    }
    for (const char* bad : {"YQ", "Y===", "YQ==YQ==", "Y*Q="}) {
        EXPECT_THROW(DecodeBase64(bad), Error) << bad;
    }

    const std::string zipped = Gzip(std::string(100'000, 'x'));
    EXPECT_EQ(Gunzip(zipped).size(), 100'000);
    // The limit is one byte less than the content, which must fail rather than return a shortened
    // text.
    EXPECT_THROW(Gunzip(zipped, 99'999), Error);
    EXPECT_THROW(Gunzip(zipped.substr(0, zipped.size() - 1)), Error);
    EXPECT_THROW(Gunzip("not gzip"), Error);
}

TEST(DateTimeTest, ConvertsAcrossZonesAndBeforeTheEpoch) {
    const DateTime eve{1969, 12, 31, 23, 59, 59, 999};
    EXPECT_EQ(DateTime::FromUnixMilliseconds(-1), eve);
    // The offset is in seconds. The fields are read as local time one hour behind UTC, so an hour
    // is added: -1 + 3,600,000 = 3,599,999.
    EXPECT_EQ(eve.ToUnixMilliseconds(-3600), 3'599'999);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(0, 8 * 3600).hour, 8);
    EXPECT_THROW(DateTime::FromUnixMilliseconds(INT64_MAX), OutOfRangeError);
}

TEST(FilesTest, ANameFromOutsideStaysInsideItsFolder) {
    // Two dots within a name are harmless; only a whole ".." component climbs.
    EXPECT_EQ(PathInside("cache", "a/b..c"), "cache/a/b..c");
    for (const char* bad : {"", ".", "/etc", "../x", "a/../../x"}) {
        EXPECT_THROW(PathInside("cache", bad), Error) << bad;
    }
}

class LeftoverTest : public test::BaseTest {};

TEST_F(LeftoverTest, OnlyTheTemporaryNamesOfAnInterruptedWriteAreRemoved) {
    const Path folder = TempFolder();
    // Near misses of the pattern, a name followed by ".number-number.tmp": for example no dash, a
    // letter for a digit, nothing in front, or a missing second number.
    const std::vector<std::string> kept = {"preferences.json", "a.tmp",    "a.12.tmp", "a.x-3.tmp",
                                           "a.1-3.tmp.bak",    ".1-2.tmp", "a.1-.tmp"};
    for (const std::string& name : kept) WriteFileAtomically(folder / name, "kept");
    // The second file lies two folders down, so the removal has to search recursively.
    for (const char* name : {"preferences.json.4242-3.tmp", "sub/dir/strap.json.1-0.tmp"}) {
        WriteFileAtomically(folder / name, "partial");
    }
    EXPECT_EQ(RemoveLeftoverTemporaries(folder), 2);

    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) left.push_back(entry.path().filename().string());
    }
    EXPECT_THAT(left, testing::UnorderedElementsAreArray(kept));
    EXPECT_EQ(RemoveLeftoverTemporaries(folder / "absent"), 0);
}

TEST_F(LeftoverTest, AMappedFileKeepsWhatItOpenedAndRefusesWhatIsNoFile) {
    const Path folder = TempFolder();
    // The length is given because the text begins with a NUL, at which a plain C string would end.
    WriteFileAtomically(folder / "font.ttf", std::string("\0\1glyphs", 8));
    WriteFileAtomically(folder / "empty", "");
    const MappedFile font(folder / "font.ttf");
    WriteFileAtomically(folder / "font.ttf", "an update");  // Renamed over it, as updates are.
    EXPECT_EQ(font.Bytes(), std::string_view("\0\1glyphs", 8));
    EXPECT_EQ(MappedFile(folder / "empty").Bytes(), "");
    for (const Path& bad : {folder / "absent", folder}) {
        try {
            // Braces are needed here: with parentheses this line would declare a variable named
            // bad.
            MappedFile{bad};
            ADD_FAILURE() << bad;
        } catch (const Error& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(bad.string()));
        }
    }
}

}  // namespace
}  // namespace base
