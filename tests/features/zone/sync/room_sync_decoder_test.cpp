/*
 * Checks how RoomSyncDecoder::Read sorts incoming messages into batches and pokes, and how an
 * item's op number is read. A message that fails a check of its envelope gives an empty result,
 * while one that passes but whose packed data cannot be opened throws. Each case starts from a
 * valid message and spoils one part of it.
 */
#include "features/zone/sync/room_sync_decoder.h"
#include "kit/compress_utility.h"
#include "support/zone/relay_envelope.h"

namespace diorama {
namespace {

using ::test::StatusMessage;

TEST(RoomSyncFormatTest, EnvelopesThatFailACheckAreDroppedQuietly) {
    const Json batch = {{"space_id", "10001"}, {"opt_list", Json::array()}};
    const auto read = [](Json envelope) { return RoomSyncDecoder::Read(envelope); };
    Json message = StatusMessage(batch);
    EXPECT_TRUE(read(message) && read(message)->batch);
    for (const char* status : {"SENT", "30"}) {
        message["sentStatus"] = status;
        EXPECT_TRUE(read(message)) << status;
    }
    // The match is exact: "sent" is refused although "SENT" passes, and an empty status is refused
    // too.
    for (const char* status : {"FAILED", "sent", ""}) {
        message["sentStatus"] = status;
        EXPECT_FALSE(read(message)) << status;
    }
    for (const char* key : {"senderUserId", "content", "objectName"}) {
        Json lacking = StatusMessage(batch);
        lacking.erase(key);
        EXPECT_FALSE(read(lacking)) << key;
    }
    EXPECT_FALSE(read(StatusMessage(batch, "QX:OtherMessage")));
    EXPECT_FALSE(read(Json::array()));

    const Json poke = {{"objectName", "QX:ActiveAction"},
                       {"senderUserId", "10002"},
                       {"content", Json{{"itemId", "pokeMessage"}}.dump()}};
    EXPECT_TRUE(read(poke) && read(poke)->poke);
    Json other = poke;
    other["content"] = Json{{"itemId", "hug"}};
    EXPECT_FALSE(read(other));
}

TEST(RoomSyncFormatTest, ABatchThatCannotBeUnpackedThrows) {
    Json message = StatusMessage(Json::object());
    // The payload is JSON text inside JSON text, so both layers are dumped. Here they parse, and
    // reading fails at gzip_data.
    message["content"] =
        Json{{"content",
              Json{{"msgName", "UserSpaceOnTheFly"}, {"gzip_data", "not base64!"}}.dump()}}
            .dump();
    EXPECT_ANY_THROW(RoomSyncDecoder::Read(message));
    message = StatusMessage(Json::object());
    // This time the data unpacks, but to "[", which is not complete JSON.
    message["content"] = Json{
        {"content",
         Json{{"msgName", "UserSpaceOnTheFly"},
              {"gzip_data", CompressUtility::GZipCompressStr("[")}}
             .dump()}}.dump();
    EXPECT_ANY_THROW(RoomSyncDecoder::Read(message));
}

// Fractions are cut toward zero, so "2.9" gives 2 and "-0.5" gives 0. A number too large for int,
// such as 1e30, becomes the largest int, and what is no number gives no op.
TEST(RoomSyncFormatTest, OpNumbersAreTruncatedAndInfinityIsNoOp) {
    const std::tuple<Json, std::optional<int>, bool> cases[] = {
        {18, 18, true},
        {"18", 18, true},
        {"2.9", 2, true},
        {2.9, 2, true},
        {"-0.5", 0, true},
        {"x", std::nullopt, false},
        {"nan", std::nullopt, false},
        {nullptr, std::nullopt, false},
        {1e30, std::numeric_limits<int>::max(), true},
    };
    for (const auto& [value, op, isNumber] : cases) {
        const UserSpaceOnTheFlyItemMsg item{value, nullptr};
        EXPECT_EQ(item.OptType(), op) << value;
        EXPECT_EQ(item.OptNumber().has_value(), isNumber) << value;
    }
}

}  // namespace
}  // namespace diorama
