/*
 * Pins down what the data helpers return and how they fail, for JSON text, compression, cloning,
 * dictionaries, versions, digests and files. The cases don't build on one another: each feeds
 * small literals to a helper and compares the exact text or value. Some failures throw and others
 * fall back to a default or return false, and the expectations keep these apart. Work on disk
 * stays in the test's temporary folder.
 */
#include "kit/attribute_utility.h"
#include "kit/compress_utility.h"
#include "kit/data_cloneable.h"
#include "kit/dictionary_ext.h"
#include "kit/event_id_genrator.h"
#include "kit/file_utility.h"
#include "kit/json_utility.h"
#include "kit/serializable_dictionary.h"
#include "kit/version_number.h"
#include "support/base_test.h"

namespace diorama {
namespace {

using DataHelpersTest = test::BaseTest;

// The optional name shows how a helper treats null, the age how it treats a default. FIELDS names
// the members that the helpers go through.
struct Profile {
    std::optional<std::string> name;
    int age = 0;
    FIELDS(name, age)
};

TEST_F(DataHelpersTest, TheTwoWritersDifferInDefaults) {
    // Object2Json leaves out fields that hold their defaults, while Serialize2Str writes them all,
    // null included.
    EXPECT_EQ(JsonUtility::Object2Json(Profile()), "{}");
    EXPECT_EQ(JsonUtility::Object2Json(std::optional<Profile>()), "{}");
    EXPECT_EQ(SerializeHelper::Serialize2Str(Profile()), R"({"name":null,"age":0})");
    EXPECT_THROW(JsonUtility::Json2Object<Profile>("{"), JsonError);
    // A list cannot be read as the name, so the whole record falls back to its default and the age
    // of 3 is lost with it.
    EXPECT_EQ(SerializeHelper::DeserializeOr<Profile>(R"({"age":3,"name":[]})").age, 0);
}

TEST_F(DataHelpersTest, FormattingIndentsStructureAndLeavesStringsAlone) {
    // The second case has brackets, a comma, an escaped quote and a closing backslash pair inside
    // a string, none of which may end it or indent. The third has more closing brackets than
    // opening ones, so the depth must not fall below zero, and a string that never ends.
    const std::pair<std::string, std::string> cases[] = {
        {"[[1],2]", "[\n\t[\n\t\t1\n\t],\n\t2\n]\n"},
        {R"({"a,[":"x\",}\\","b":1})",
         "{\n\t"
         R"("a,[":"x\",}\\",)"
         "\n\t\"b\":1\n}\n"},
        {"]]\"cut\\", "\n]\n\n]\n\"cut\\"},
    };
    for (const auto& [source, formatted] : cases) {
        EXPECT_EQ(JsonUtility::JsonStringFormat(source), formatted);
    }
}

TEST_F(DataHelpersTest, CompressedTextPassesThroughTheSystemsGzip) {
    std::string text;
    for (int line = 0; line < 2000; ++line) text += fmt::format("房间 {}\n", line);
    const Path file = TempFolder() / "text";
    FileUtility::CreateFile(file, CompressUtility::GZipCompressStr(text));
    // The system's tools unpack the helper's base64 text and pack it again, so both directions are
    // checked against another implementation.
    const auto command =
        fmt::format("cd '{}' && base64 -d text | gzip -d > plain && gzip -c plain | base64 > text",
                    TempFolder().string());
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(ReadFile(TempFolder() / "plain"), text);
    EXPECT_EQ(CompressUtility::GZipDeCompress(ReadFile(file)), text);

    // The first is not base64, the second is base64 but not gzip, and the third is well formed but
    // unpacks to 65 MiB, which is over what the helper accepts.
    EXPECT_THROW(CompressUtility::GZipDeCompress("*"), Error);
    EXPECT_THROW(CompressUtility::GZipDeCompress(EncodeBase64("not gzip")), Error);
    EXPECT_THROW(CompressUtility::GZipDeCompress(
                     CompressUtility::GZipCompressStr(std::string(65 << 20, ' '))),
                 Error);
}

struct Tint : Cloneable<Tint> {
    int hue = 0;
};
struct Shade : Cloneable<Shade, Tint> {
    int depth = 0;
};

TEST_F(DataHelpersTest, CloningKeepsTheClassAndReachesIntoContainers) {
    const auto shade = New<Shade>();
    shade->hue = 3;
    shade->depth = 4;
    const OrderedMap<std::string, std::vector<Ref<Tint>>> tints{{"hair", {shade, nullptr}}};

    // Cloning passes through the optional, the map and the vector. The copy is a new object and
    // still a Shade although it is held as a Tint, and null stays null. The vector is taken by
    // value because the cloned map is gone after this line.
    const auto copies = CloneIt(std::optional(tints))->at("hair");
    EXPECT_NE(copies[0], shade);
    EXPECT_EQ(copies[0]->hue, 3);
    EXPECT_EQ(copies[0].Cast<Shade>()->depth, 4);
    EXPECT_FALSE(copies[1]);
}

TEST_F(DataHelpersTest, FieldsAreListedAsText) {
    const Profile profile{.age = 7};
    const SummaryAttribute marks[] = {{"age", "Years"}};
    // The separator stands before each pair, the first included.
    EXPECT_EQ(AttributeUtility::GetKeyValue(profile, "&", "="), "&name=null&age=7");
    EXPECT_EQ(AttributeUtility::GetKeyValueWithAttribute(profile, marks, ": "), "\nYears: 7");
    // With no field marked the result is nullopt, not an empty text.
    EXPECT_EQ(AttributeUtility::GetKeyValueWithAttribute(profile, {}, ": "), std::nullopt);
}

TEST_F(DataHelpersTest, DictionariesReplaceInPlaceAndAreStoredAsTwoLists) {
    DictionaryExt<std::string, int> params;
    EXPECT_TRUE(params.Add("a", 1));
    EXPECT_EQ(params.AddOrReplace("b", 2), std::nullopt);
    // False only says that the key was there already. The value is replaced all the same, which is
    // why the next call returns 3 as the old one.
    EXPECT_FALSE(params.Add("a", 3));
    EXPECT_EQ(params.AddOrReplace("a", 4), 3);
    EXPECT_EQ(ToJsonText(params), R"({"a":4,"b":2})");

    SerializableDictionary<std::string, int> bones;
    bones.CopyFrom(params);
    EXPECT_THROW(bones.Add("a", 0), Error);
    // Lists of unequal length are ignored and the old content stays. With a repeated key, as read
    // further down, the last value wins.
    ReadJson(ParseJson(R"({"m_keys":["x"],"m_values":[]})"), bones);
    EXPECT_EQ(ToJsonText(bones), R"({"m_keys":["a","b"],"m_values":[4,2]})");
    ReadJson(ParseJson(R"({"m_keys":["a","a"],"m_values":[1,2]})"), bones);
    EXPECT_THAT(bones, testing::ElementsAre(testing::Pair("a", 2)));
}

TEST_F(DataHelpersTest, VersionsCompareByNumber) {
    // Blanks and a plus sign before a number are accepted, and whatever follows the third part is
    // ignored.
    EXPECT_EQ(VersionNumber::FromString("1. 2.+3.x").ToString(), "1.2.3");
    EXPECT_GT(VersionNumber::FromString("1.10.0"), VersionNumber::FromString("1.9.9"));
    EXPECT_TRUE((VersionNumber{1, 9, 9}.LessThan("2.0.0")));
    // An empty text makes LessThan false where FromString would throw. It is not read as 0.0.0,
    // since -1 would be less than that.
    EXPECT_FALSE(VersionNumber{-1}.LessThan(""));
    // The last one is one more than a 32-bit int can hold.
    for (const char* text : {"", "1.2", "1.x.3", "1.2.2147483648"}) {
        EXPECT_THROW(VersionNumber::FromString(text), Error) << text;
    }
}

TEST_F(DataHelpersTest, EventIdsCountFromOneInEachRun) {
    EXPECT_EQ(EventIdGenrator::NextId(), 1);
    EXPECT_EQ(EventIdGenrator::NextId(), 2);
}

TEST_F(DataHelpersTest, DigestAndCipherMatchKnownValues) {
    EXPECT_EQ(FileUtility::GetMD5Hash("a"), "0cc175b9c0f1b6a831c399e269772661");
    EXPECT_EQ(FileUtility::Encrypt("hello", "0123456789abcdef0123456789abcdef"),
              "pZwJZBLuy3mDACEQT4YTBw==");
    EXPECT_THROW(FileUtility::Encrypt("hello", "short"), Error);
}

TEST_F(DataHelpersTest, FilesAreWrittenAppendedAndReadBack) {
    EXPECT_EQ(FileUtility::GetDir("a\\b/c.txt"), "a/b/");

    const Path home = std::filesystem::current_path();
    // A bare name has no folder to create, which must not make CreateFile fail. The working
    // directory is moved so that the file lands in the temporary folder, and is put back even if
    // the expectation fails.
    std::filesystem::current_path(TempFolder());
    EXPECT_NO_THROW(FileUtility::CreateFile("bare", "bytes"));
    std::filesystem::current_path(home);
    EXPECT_EQ(FileUtility::Open(TempFolder() / "bare"), "bytes");

    const Path log = TempFolder() / "deep/er/log";
    EXPECT_EQ(FileUtility::Open(log), "");
    // Creates the missing folders. With false the text is appended and gets a line break, whereas
    // "bytes" above was written as it is.
    FileUtility::CreateFile(log, "one", false);
    FileUtility::CreateFile(log, "two", false);
    EXPECT_EQ(FileUtility::Open(log), "one\ntwo\n");

    // The log holds plain lines and not JSON, so a default Profile comes back.
    EXPECT_EQ(FileUtility::OpenDat<Profile>(log).age, 0);
    EXPECT_TRUE(FileUtility::Save(log, Profile{.age = 9}));
    EXPECT_EQ(FileUtility::OpenDat<Profile>(log).age, 9);
    // `log` is a file, so nothing can be created beneath it, and Save reports that with false
    // instead of throwing.
    EXPECT_FALSE(FileUtility::Save(log / "under a file", Profile()));

    // With false the folder itself stays and only its content goes.
    DirectoryUtil::DeleteDirectory(TempFolder() / "deep", false);
    EXPECT_TRUE(is_empty(TempFolder() / "deep"));
}

}  // namespace
}  // namespace diorama
