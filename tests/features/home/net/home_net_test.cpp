/*
 * Feeds hand-built push envelopes to HomeNet::ReadMatchPush and checks which of them yield a match
 * and who the partner is. Envelope supplies the outer layer and Success the message that it
 * carries as text, so a case spoils one layer and leaves the others intact. Input that is refused
 * must come back as an empty optional, not as an exception.
 */
#include "features/home/net/home_net.h"

#include "support/base_test.h"

namespace diorama {
namespace {

constexpr char kMe[] = "10001";

// A string goes in as it stands, which lets a case carry text that is not JSON; anything else is
// dumped to text first.
Json Envelope(const Json& message, std::string objectName = "QX:ServerToUnityStatusIMMessage") {
    return {{"objectName", objectName},
            {"senderUserId", "10000"},
            {"targetId", kMe},
            {"conversationType", 1},
            {"content",
             {{"content", message.is_string() ? message.get<std::string>() : message.dump()}}}};
}

Json Success(const Json& data) {
    return {{"msgName", "HomeMatchSuccess"}, {"data", data}};
}

TEST(HomeNetTest, APushedSuccessNamesThePartnerOnEitherSide) {
    const Json mine = {
        {"userid_a", kMe}, {"userid_b", "10003"}, {"imp_id", "i"}, {"imp_details", "d"}};
    const Json theirs = {{"userid_a", "10004"}, {"userid_b", kMe}};
    struct Case {
        const char* name;
        Json envelope;
        std::optional<std::string> partner;
    };
    // The partner is the id of the pair that is not kMe: 10001 with 10003 gives 10003, and 10004
    // with 10001 gives 10004.
    const std::vector<Case> cases{
        {"own id as a", Envelope(Success(mine)), "10003"},
        {"own id as b", Envelope(Success(theirs)), "10004"},
        {"data as its text", Envelope(Success(mine.dump())), "10003"},
        {"another message", Envelope({{"msgName", "UserSpaceOnTheFly"}, {"data", mine}}),
         std::nullopt},
        {"another object", Envelope(Success(mine), "RC:TxtMsg"), std::nullopt},
        {"no sender",
         [&] {
             Json envelope = Envelope(Success(mine));
             envelope.erase("senderUserId");
             return envelope;
         }(),
         std::nullopt},
        {"no inner content",
         {{"objectName", "QX:ServerToUnityStatusIMMessage"},
          {"senderUserId", "1"},
          {"content", Json::object()}},
         std::nullopt},
        {"inner text no JSON", Envelope(Json("{not json")), std::nullopt},
        {"data unreadable", Envelope(Success(Json("[1,2"))), std::nullopt},
        {"no envelope", Json("text"), std::nullopt},
    };
    for (const auto& [name, envelope, partner] : cases) {
        const auto read = HomeNet::ReadMatchPush(envelope, kMe);
        // Fatal on a mismatch, because the next line dereferences the result whenever a partner is
        // expected.
        ASSERT_EQ(read.has_value(), partner.has_value()) << name;
        if (partner) EXPECT_EQ(read->TargetUserId, *partner) << name;
    }
    const auto read = HomeNet::ReadMatchPush(Envelope(Success(mine)), kMe);
    EXPECT_EQ(read->ImpId, "i");
    EXPECT_EQ(read->ImpDetails, "d");
}

}  // namespace
}  // namespace diorama
