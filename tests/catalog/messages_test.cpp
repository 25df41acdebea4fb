/*
 * Pins down the protobuf schema and checks how ParseMessage treats raw table files. Known bytes
 * are compared with text-format messages in both directions; then malformed text has to be mended,
 * broken files refused, and files at and just past the bounds told apart. Those files are put
 * together from Repeated, OneRow and Delimited and go in through Parse. The last tests read
 * properties from props and check the defaults of config records.
 */
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/unknown_field_set.h>

#include <functional>
#include <map>
#include <unordered_set>

#include "base/digest.h"
#include "catalog/animation_key.h"
#include "catalog/config_records.h"
#include "catalog/pavra_schema.pb.h"
#include "catalog/prop_properties.h"
#include "catalog/schema.pb.h"
#include "catalog/vectors.h"
#include "support/base_test.h"
#include "support/catalog/memory_tables.h"
#include "support/catalog/wire.h"

namespace diorama {
namespace {

using namespace std::string_literals;
using test::FromTextFormat;

// Message cannot be deduced and has to be named. An Error from ParseMessage passes through, which
// the refusal tests rely on.
template <class Message>
Message Parse(std::string_view bytes) {
    Message message;
    ParseMessage(bytes, message);
    return message;
}

template <class Message>
void ExpectWireForm(const std::string& text, const std::string& bytes) {
    const auto message = FromTextFormat<Message>(text);
    EXPECT_EQ(ToHex(message.SerializeAsString()), ToHex(bytes)) << text;
    EXPECT_EQ(Parse<Message>(bytes).DebugString(), message.DebugString());
}

TEST(Schema, KeepsItsPublishedShape) {
    const auto* catalogue = ::Asset::Prop::descriptor()->file();
    EXPECT_EQ(catalogue->message_type_count(), 80);
    EXPECT_EQ(catalogue->enum_type_count(), 14);
    EXPECT_EQ(::Asset::Prop::descriptor()->index(), 7);
    // index() counts from 0, so 79 is the last of the 80 messages, and 28 below is the last of 29.
    EXPECT_EQ(::Asset::IMBackgroundList::descriptor()->index(), 79);
    EXPECT_EQ(cfg::SlotType::descriptor()->file()->message_type_count(), 29);
    EXPECT_EQ(cfg::TbResourceCompatibilityList::descriptor()->index(), 28);
    EXPECT_EQ(AllTables().size(), 29u);
}

TEST(Schema, ReadsAndWritesKnownBytes) {
    // The s suffix is needed wherever the bytes hold a zero: read as a C string, a plain literal
    // would end there.
    ExpectWireForm<::Asset::Vector2>("x: 1.5", "\x0D\0\0\xC0\x3F"s);
    ExpectWireForm<::Asset::Emotion>("pid: 1 emotion_animation { animation_id: 'a' }",
                                     "\x08\x01\x1A\x03\x0A\x01\x61");
    ExpectWireForm<::Asset::Cloth>("hand_thres: '0.5'", "\x82\x01\x03\x30\x2E\x35");
    ExpectWireForm<::Asset::Facial>("pid: 1 bs_lists { bs_name: 'n' value: 50 }",
                                    "\x08\x01\x22\x05\x0A\x01\x6E\x10\x32");
    ExpectWireForm<::Asset::PropCommonInfo>("is_support_change_color: true", "\x80\x01\x01");
    ExpectWireForm<::Asset::Status>("sleep_cloth_list: [1, 2]", "\x52\x02\x01\x02");
    ExpectWireForm<cfg::TbDollStickerPoseData>(
        "data_list { configId: 1 cameraSize: 1.5 width: 512 }",
        "\x0A\x0A\x08\x01\x3D\0\0\xC0\x3F\x48\x80\x04"s);
}

TEST(Schema, AcceptsWhatANewerWriterMayAdd) {
    // The same field unpacked: two tags 50 with one value each, where the test above writes one
    // packed block under 52. Both have to give 1 and 2.
    EXPECT_THAT(Parse<::Asset::Status>("\x50\x01\x50\x02").sleep_cloth_list(),
                testing::ElementsAre(1, 2));
    const std::string unknownKindAndField = "\x32\x02\x08\x07\x40\x05";
    // A value and a field that the schema does not know are kept and written back byte for byte.
    EXPECT_EQ(Parse<::Asset::Prop>(unknownKindAndField).SerializeAsString(), unknownKindAndField);
}

TEST(ParseMessage, RepairsMalformedTextAtAnyDepthAndNothingElse) {
    // A prop with a map entry {"k\xFF": "\xC3"}, and those same bytes in a field that is unknown.
    const auto props = Parse<::Asset::PropList>(
        "\x0A\x11\x08\x09\x12\x09\x22\x07\x0A\x02k\xFF\x12\x01\xC3\x42\x02k\xFF");
    const ::Asset::Prop& prop = props.data_list(0);
    EXPECT_EQ(prop.pid(), 9);
    EXPECT_EQ(prop.common_animation().animation_map().at("k\uFFFD"), "\uFFFD");
    // In the unknown field the same bytes stay as they are, since nothing says that they are text.
    EXPECT_TRUE(prop.SerializeAsString().ends_with("\x42\x02k\xFF"));
}

TEST(ParseMessage, RefusesBrokenFiles) {
    // In order: a length past the end, a tag without its value, field number 0, the end of a group
    // that never began, a wire type that does not exist, field 0 inside a row, and 101 nested
    // groups, one more than protobuf's usual limit of 100.
    for (const std::string& bytes :
         {"\x0A\x05\x08\x01"s, "\x0A\x01\x08"s, "\0\0"s, "\x0C"s, "\x0E\x01"s, "\x0A\x01\0"s,
          std::string(101, '\x13') + std::string(101, '\x14')}) {
        EXPECT_THROW(Parse<::Asset::PropList>(bytes), Error) << ToHex(bytes);
    }
    EXPECT_EQ(Parse<::Asset::PropList>({}).data_list_size(), 0);
    EXPECT_THROW(ParseTable<::Asset::PropList>(nullptr), Error);
}

// A file of a million empty rows is 2 MB, and would take the heap.
TEST(ParseMessage, RefusesATableWithAnEmptyRow) {
    // The first empty row is enough for a refusal, so the message names row 0 and not the number
    // of rows.
    std::string rows;
    for (int row = 0; row < 1'000'000; ++row) rows += "\x0A\x00"s;
    EXPECT_THAT(
        [&] { Parse<::Asset::PropList>(rows); },
        testing::ThrowsMessage<Error>(testing::HasSubstr("row 0 of the PropList is empty")));
    EXPECT_THAT([] { Parse<::Asset::PropList>("\x0A\x02\x08\x09\x0A\x00"s); },
                testing::ThrowsMessage<Error>(testing::HasSubstr("row 1")));
    EXPECT_EQ(Parse<::Asset::Prop>("\x32\x00"s).SerializeAsString(), "\x32\x00"s)
        << "what is not a table may hold an empty message";
}

using ::test::Delimited;

std::string Repeated(std::string_view value, std::size_t count) {
    std::string values;
    values.reserve(value.size() * count);
    for (std::size_t index = 0; index < count; ++index) values += value;
    return values;
}

/// A prop list of one row that holds `content`.
std::string OneRow(std::string_view content) {
    return Delimited('\x0A', content);
}

// Rows that hold next to nothing: a pid of 0, an unknown field, an empty block.
TEST(ParseMessage, RefusesATablePastItsRowsBeforeParsingIt) {
    for (const std::string& row : {"\x0A\x02\x08\x00"s, "\x0A\x02\x40\x05"s, "\x0A\x02\x32\x00"s}) {
        std::string rows;
        for (int index = 0; index < kMaxTableRows; ++index) rows += row;
        EXPECT_EQ(Parse<::Asset::PropList>(rows).data_list_size(), kMaxTableRows);
        // One row more than allowed. At 4 bytes a row the file then has 200004 bytes, far under
        // the bound on size, so it is refused for its count.
        rows += row;
        EXPECT_THAT([&] { Parse<::Asset::PropList>(rows); },
                    testing::ThrowsMessage<Error>(testing::HasSubstr(fmt::format(
                        "the PropList of {} bytes has more than the 50000 rows", rows.size()))));
    }
    // Zero bytes are no valid message either, so an error about the size shows that the size is
    // checked first.
    const std::string huge(kMaxTableBytes + 1, '\0');
    EXPECT_THAT([&] { Parse<::Asset::PropList>(huge); },
                testing::ThrowsMessage<Error>(
                    testing::HasSubstr("the PropList has 33554433 bytes, more than the 33554432")));
}

// One row of as many values as a table may hold, and of one more, of values that take no memory of
// their own: a number in place, said again and again, and the elements of a packed list.
TEST(ParseMessage, RefusesATablePastItsValues) {
    // The row itself counts as a value, so 1999999 pids make 2000000 and pass, and one more is
    // refused.
    for (const std::size_t count : {kMaxTableValues - 1, kMaxTableValues}) {
        SCOPED_TRACE(count);
        const auto expectation = [&](const auto& parse) {
            if (count < kMaxTableValues) {
                EXPECT_NO_THROW(parse());
            } else {
                EXPECT_THAT(parse, testing::ThrowsMessage<Error>(testing::HasSubstr(
                                       "more than the 2000000 values that a table may hold")));
            }
        };
        const std::string pids = OneRow(Repeated("\x08\x05"s, count));
        expectation([&] { Parse<::Asset::PropList>(pids); });
        // The row and the list's field are two values of their own.
        const std::string ids = OneRow(Delimited('\x52', std::string(count - 1, '\0')));
        // With a count of 1999999 the list has 1999998 elements, and the field and the row bring
        // it to 2000000 again.
        expectation([&] { Parse<::Asset::StatusList>(ids); });
    }
}

// Files of near-empty messages and fields, each just under the bound on memory and at one more. A
// million of them fit in 4 MB, and would take hundreds.
TEST(ParseMessage, RefusesATablePastItsMemoryBeforeParsingIt) {
    // The keys all differ, so no entry replaces another, and have eight digits each, so every
    // entry costs the same.
    const auto entries = [](std::size_t count) {
        std::string map;
        for (std::size_t key = 0; key < count; ++key) {
            map += Delimited('\x22', Delimited('\x0A', fmt::format("{:08x}", key)));
        }
        return OneRow(Delimited('\x12', map));
    };
    const std::map<std::string, std::function<std::string(std::size_t)>> files = {
        {"empty seats", [](std::size_t count) { return OneRow(Repeated("\x1A\x00"s, count)); }},
        {"seats with empty names",
         [](std::size_t count) { return OneRow(Repeated("\x1A\x02\x0A\x00"s, count)); }},
        {"unknown numbers", [](std::size_t count) { return OneRow(Repeated("\x40\x05"s, count)); }},
        {"unknown texts", [](std::size_t count) { return OneRow(Repeated("\x42\x00"s, count)); }},
        {"a group of unknown numbers",
         [](std::size_t count) { return OneRow("\x43"s + Repeated("\x08\x01"s, count) + "\x44"); }},
        {"animations by state", entries},
        {"rows of empty seats",
         [](std::size_t count) {
             return Repeated(OneRow("\x08\x01"s + Repeated("\x1A\x00"s, 13)), count);
         }},
    };
    const auto memoryOf = [](const std::string& file) {
        return CheckTable(file, *::Asset::PropList::descriptor()).memory;
    };
    for (const auto& [name, file] : files) {
        SCOPED_TRACE(name);
        // The cost of one more element, as the difference between files of two and of one. It
        // serves for larger counts only because each file grows by equal steps.
        const std::size_t each = memoryOf(file(2)) - memoryOf(file(1));
        // The part in brackets after the limit is the fixed cost, and the division rounds down to
        // the largest count that fits. With a limit of 1000, a fixed cost of 100 and 48 for each,
        // that is 18: 18 take 964 and 19 would take 1012.
        const std::size_t count = (kMaxTableMemory - (memoryOf(file(1)) - each)) / each;
        const std::string under = file(count);
        const auto props = Parse<::Asset::PropList>(under);
        // The reckoning must not fall below what protobuf really uses, or the bound would let too
        // much through.
        EXPECT_LE(props.SpaceUsedLong(), memoryOf(under)) << "what is reckoned is taken at most";

        EXPECT_THAT([&] { Parse<::Asset::PropList>(file(count + 1)); },
                    testing::ThrowsMessage<Error>(testing::HasSubstr(
                        "would take more than the 64 MiB that a table may take")));
    }
}

TEST(ParseMessage, MendsATextWhoseLengthGrowsAByte) {
    // 60 malformed bytes are 180 once mended: the name's length and its seat's take two bytes.
    const auto props = Parse<::Asset::PropList>(
        OneRow("\x08\x01"s + Delimited('\x1A', Delimited('\x0A', std::string(60, '\xFF'))) +
               "\x40\x05"s + Delimited('\x1A', "\x0A\x01z"s)));
    const ::Asset::Prop& prop = props.data_list(0);
    // The fields on either side of the mended text can be read only if each enclosing length was
    // rewritten: the row grows from 73 bytes to 195, so its own length takes two bytes as well.
    EXPECT_EQ(prop.pid(), 1);
    ASSERT_EQ(prop.seat_list_size(), 2);
    EXPECT_EQ(prop.seat_list(0).seat_name(), Repeated("\uFFFD", 60));
    EXPECT_EQ(prop.seat_list(1).seat_name(), "z");
    EXPECT_EQ(prop.GetReflection()->GetUnknownFields(prop).field(0).varint(), 5u);
}

TEST(ParseMessage, RefusesATableWhoseMendedTextsPassItsBound) {
    // 12 MiB of malformed bytes are 36 MiB once mended, and the three lengths take 4 bytes each.
    const std::string file =
        OneRow(Delimited('\x1A', Delimited('\x0A', std::string(12 << 20, '\xFF'))));
    // The file is under the bound as it comes. Mended, it has 3 * 12582912 = 37748736 bytes of
    // text, and three tags with their lengths add 3 * 5 = 15.
    EXPECT_THAT([&] { Parse<::Asset::PropList>(file); },
                testing::ThrowsMessage<Error>(testing::HasSubstr(
                    "the PropList would have 37748751 bytes once its texts are mended, more than "
                    "the 33554432 that a table may have")));
}

TEST(AnimationKey, ComparesByContent) {
    // NaN is not equal to itself, so a plain comparison of speed would make three different keys.
    const auto key = [](int loops) {
        return AnimationKey(FromTextFormat<::Asset::Animation>(fmt::format(
            "animation_id: 'a' speed: nan animation_graph {{ loopcount: {} }}", loops)));
    };
    EXPECT_EQ((std::unordered_set{key(1), key(1), key(2)}).size(), 2u);
}

::Asset::Prop PropOf(const std::string& text) {
    return FromTextFormat<::Asset::Prop>(text);
}

TEST(PropProperties, SizesAreTruncatedTowardZero) {
    const auto prop = PropOf("prop_common_info { size { x: 1.9 y: 2 z: -1.5 } }");
    EXPECT_EQ(AllSizeOf(prop), (FurnitureSize{.Size = {1, 2, -1}}));
    EXPECT_EQ(ToVector3Int(ToMessage(Vector3(-0.5f, -1.5f, 3.99f))), Vector3Int(0, -1, 3));
    // C++ leaves the conversion of NaN or of a float out of range undefined, so 0 and INT_MAX have
    // to be chosen explicitly.
    EXPECT_EQ(ToVector3Int(ToMessage(Vector3(NAN, 1e30f, 0))), Vector3Int(0, INT_MAX, 0));
    EXPECT_EQ(ToVector(ToMessage(Vector4(1, 2, 3, 4))), Vector4(1, 2, 3, 4));

    const FurnitureSize extended{{4, 2, 4}, {1, 1, 1}, {-2, 0, 0}};
    // The bound goes round both boxes. On x the first runs from 0 to 4 and the second starts at
    // -2, which gives 6; on y and z the second lies within the first.
    EXPECT_EQ(extended.BoundPosition(), Vector3Int(-2, 0, 0));
    EXPECT_EQ(extended.BoundSize(), Vector3Int(6, 2, 4));
}

TEST(PropProperties, ThinMeansBelowAHundredth) {
    for (const auto& [thickness, thin] : std::map<std::string, bool>{
             {"0.0099", true}, {"-1", true}, {"0.01", false}, {"nan", false}}) {
        // Strictly below: 0.01 itself is not thin, nor is NaN, for which less-than is false. A
        // negative thickness is.
        EXPECT_EQ(IsZeroThick(PropOf("prop_room_info { thickness: " + thickness + " }")), thin)
            << thickness;
    }
}

TEST(PropProperties, StackFlagsFollowKindAndFaces) {
    const std::string all = " can_stick_note: 1 can_stack_below: true can_stack_upper: true";
    const std::string wall = "prop_type: PropTypeNew_Wall wall_type_info ";
    const std::string note = " furniture_type_info { furniture_type: FurnitureType_Note }";
    // The numbers are sums of flags. The first two rows differ only in can_stick_note, where 1
    // adds 16 to the 4 that goes with XDirection; YDirection gives 8 instead, hence 24. 16384
    // comes out where no other flag applies, so an empty wall block gives it alone, but with a
    // note the result is just 64.
    const std::tuple<std::string, std::string, int> cases[] = {
        {"", "face_direction: XDirection can_stick_note: 1", 20},
        {"", "face_direction: XDirection can_stick_note: 2", 4},
        {"", "face_direction: XYZDirection" + all, 31},
        {"", "face_direction: YDirection can_stick_note: 1", 24},
        {"", "face_direction: ZDirection" + all, 16384},
        {wall + "{ wall_position_type: 1 }", "", 256},
        {wall + "{ wall_position_type: 2 container_wall_type: 1 }", "face_direction: 1", 276},
        {wall + "{}", "", 16384},
        {note, "face_direction: XDirection", 68},
        {wall + "{}" + note, "", 64},
    };
    for (const auto& [kind, room, flags] : cases) {
        const auto prop = PropOf("prop_type_info {" + kind + "} prop_room_info {" + room + "}");
        EXPECT_EQ(static_cast<int>(StackTypeOf(prop)), flags) << kind << room;
    }
}

TEST(PropProperties, AbsentBlocksThrowOnEveryRead) {
    const auto noRoom = PropOf(
        "prop_common_info {} prop_type_info { prop_type: 2 wall_type_info { wall_position_type: 1 "
        "}}");
    EXPECT_THROW(StackTypeOf(noRoom), NullReferenceError);
    EXPECT_THROW(StackTypeOf(noRoom), NullReferenceError);
    EXPECT_THROW(IsZeroThick(noRoom), NullReferenceError);
    EXPECT_THROW(DirectionOf(noRoom), NullReferenceError);
    EXPECT_THROW(SizeOf(noRoom), NullReferenceError);
    EXPECT_THROW(StackTypeOf(PropOf("prop_room_info {}")), NullReferenceError);
    // A type whose block is absent throws, while the empty wall block in the test above counts as
    // present and gives 16384.
    EXPECT_THROW(StackTypeOf(PropOf("prop_room_info {} prop_type_info { prop_type: 2 }")),
                 NullReferenceError);
    // Protobuf's getter returns a default message for an absent block, so GridSizeOf has to notice
    // the absence itself.
    EXPECT_THROW(GridSizeOf(::Asset::Posture().common_info()), NullReferenceError);
}

TEST(ConfigRecords, StartEmptyAndListTheirBaseFirst) {
    EXPECT_EQ(ToJsonText(Cfg::PrivateRoomJson(), JsonMode::OmitDefaults), "{}");
    // Without OmitDefaults the unset fields are written too, as null or 0, and the text comparison
    // also fixes their order, with boatType last.
    EXPECT_EQ(
        ToJsonText(Cfg::FloatingBoat()),
        R"({"typeID":null,"basicAssets":null,"asset_id":null,"property_id":null,"boatType":0})");
}

}  // namespace
}  // namespace diorama
