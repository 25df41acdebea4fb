#include "bridge/safe_pipe.h"

#include "base/outside_text.h"
#include "base/random.h"
#include "support/allocations.h"
#include "support/engine_test.h"

namespace diorama {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::string FrameText(std::string_view type, std::string_view seq, Json body, int count = 1,
                      int index = 0) {
    return DumpJson({{"ver", nullptr},
                     {"type", type},
                     {"seq", seq},
                     {"count", count},
                     {"index", index},
                     {"body", body}});
}

/// A pipe, with what it wrote and what it was told.
struct End {
    void Send(const Json& message) {
        pipe->Send(message, [this](const Json& reply) { replies.push_back(reply); });
    }

    std::vector<std::string> Take() { return std::exchange(written, {}); }

    std::vector<std::string> written;
    std::vector<Json> requests;
    std::vector<Json> replies;
    bool echoes = true;
    SafePipe::SendResponse respond;
    Ref<SafePipe> pipe = New<SafePipe>([this](const std::string& text) { written.push_back(text); },
                                       [this](const Json& request, SafePipe::SendResponse reply) {
                                           if (request.contains("fail")) throw Error("failed");
                                           requests.push_back(request);
                                           respond = reply;
                                           if (echoes) reply(request);
                                       },
                                       std::chrono::seconds(1));
};

class SafePipeTest : public test::EngineTest {
protected:
    static void Carry(End& from, End& to) {
        for (const std::string& frame : from.Take()) to.pipe->Incomming(frame);
    }

    static void Beat(End& end) {
        engine::Time::Skip(1.001);
        end.pipe->Update();
    }

    /// A message whose text is `units` long before `tail` and the closing `"}`.
    static Json Padded(std::size_t units, std::string_view tail = "") {
        return {{"a", std::string(units - 6, 'x') + std::string(tail)}};
    }

    End ours;
    End peer;
    const Json hello = {{"say", "hello"}};
};

TEST_F(SafePipeTest, BeatsAfterMoreThanASecondWithItsOpenNumbers) {
    engine::Time::Skip(1);
    ours.pipe->Update();
    EXPECT_THAT(ours.Take(), IsEmpty());
    Beat(ours);
    ours.pipe->Update();
    EXPECT_THAT(ours.Take(), ElementsAre(FrameText("invokeHeartbeat", "", "[]")));

    ours.Send(hello);
    ours.Send(hello);
    Beat(ours);
    EXPECT_EQ(ours.written.front(),
              R"({"ver":"2.0","type":"invokeService","seq":"1","count":1,"index":0,)"
              R"("body":"{\"say\":\"hello\"}"})");
    EXPECT_EQ(ours.written.back(), FrameText("invokeHeartbeat", "", R"(["1","2"])"));
}

TEST_F(SafePipeTest, RecallsALostRequestAndResendsALostReply) {
    ours.Send(hello);
    const auto request = ours.Take();
    Beat(ours);
    Carry(ours, peer);
    EXPECT_THAT(peer.written, ElementsAre(FrameText("invokeRecall", "1", "null")));
    Carry(peer, ours);
    EXPECT_EQ(ours.written, request);
    Carry(ours, peer);

    const auto reply = peer.Take();
    peer.pipe->Incomming(request[0]);
    EXPECT_THAT(peer.written, IsEmpty());
    Beat(ours);
    Carry(ours, peer);
    EXPECT_EQ(peer.written, reply);
    Carry(peer, ours);
    ours.pipe->Incomming(reply[0]);
    EXPECT_THAT(peer.requests, ElementsAre(hello));
    EXPECT_THAT(ours.replies, ElementsAre(hello));
}

TEST_F(SafePipeTest, ForgetsARequestThatThePeerNoLongerLists) {
    ours.echoes = false;
    ours.pipe->Incomming(FrameText("invokeService", "7", hello));
    ours.pipe->Incomming(FrameText("invokeHeartbeat", "", "[7]"));
    ours.pipe->Incomming(FrameText("invokeHeartbeat", "", "[]"));
    ours.respond(hello);
    EXPECT_THAT(ours.requests, ElementsAre(hello));
    EXPECT_THAT(ours.written, IsEmpty());
}

TEST_F(SafePipeTest, AFailedListenerAnswersWithTheEmptyTextWhichEndsTheCall) {
    ours.Send({{"fail", true}});
    Carry(ours, peer);
    EXPECT_EQ(ParseJson(peer.written.at(0))["body"], "\"\"");
    Carry(peer, ours);
    EXPECT_THAT(ours.replies, ElementsAre(Json("")));
    EXPECT_THAT(TakeErrors(),
                ElementsAre(testing::HasSubstr(
                    R"(answered the peer's request "1" with the empty text: failed)")));
}

TEST_F(SafePipeTest, CutsByUtf16UnitsAndJoinsAPairThatWasCut) {
    EXPECT_EQ(WriteFrames(FrameType::Send, "1", Padded(kMessageMaxSize - 5, "中😀")).size(), 1);
    EXPECT_THAT(WriteFrames(FrameType::Send, "1", Padded(kMessageMaxSize - 4, "中😀")).at(1),
                testing::EndsWith(R"("count":2,"index":1,"body":"}"})"));

    const Json message = Padded(kMessageMaxSize - 1, "😀");
    ours.Send(message);
    ASSERT_EQ(ours.written.size(), 2);
    EXPECT_TRUE(ours.written[0].ends_with(R"(x\uD83D"})"));
    EXPECT_THAT(ours.written[1], testing::EndsWith(R"("body":"\uDE00\"}"})"));
    peer.echoes = false;
    std::swap(ours.written[0], ours.written[1]);
    Carry(ours, peer);
    EXPECT_TRUE(peer.requests == std::vector{message});
}

TEST_F(SafePipeTest, ReadsALeftOverHalfOfAPairAsAReplacement) {
    ours.pipe->Incomming(R"({"ver":"","type":"invokeService","seq":"1","count":1,"index":0,)"
                         R"("body":"{\"a\":\"\ud83d\ude00\ud83d-\\udc00\\\\ud83d\"}"})");
    EXPECT_THAT(ours.requests, ElementsAre(Json{{"a", "😀\uFFFD-\uFFFD\\ud83d"}}));
}

TEST_F(SafePipeTest, KeepsChunksApartByTypeAndCountsEachIndexOnce) {
    ours.Send(hello);
    for (const auto& [type, body, index] : {std::tuple{"invokeService", R"({"q":)", 0},
                                            {"invokeCallback", R"({"r":)", 0},
                                            {"invokeService", R"({"q":)", 0},
                                            {"invokeService", "8}", 2},
                                            {"invokeService", "9}", -1},
                                            {"invokeCallback", "2}", 1},
                                            {"invokeService", "1}", 1}}) {
        ours.pipe->Incomming(FrameText(type, "1", body, 2, index));
    }
    EXPECT_THAT(ours.requests, ElementsAre(Json{{"q", 1}}));
    EXPECT_THAT(ours.replies, ElementsAre(Json{{"r", 2}}));
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("chunk number: 2 of 2"),
                                          testing::HasSubstr("chunk number: -1 of 2")));
}

TEST_F(SafePipeTest, ChunksWaitNoLongerThanTheirSession) {
    const auto warnings = [this] {
        return std::ranges::count(Logged(), base::LogKind::Warning, &base::LogEntry::kind);
    };
    const std::string half(64 << 10, 'x');
    const std::int64_t before = test::HeapInUse();
    for (int seq = 1; seq <= 200; ++seq) {
        ours.pipe->Incomming(FrameText("invokeService", std::to_string(seq), half, 2, 0));
    }
    EXPECT_GT(test::HeapInUse() - before, 200 * half.size());
    ours.pipe->Incomming(FrameText("invokeHeartbeat", "", R"(["200"])"));
    for (int beat = 0; beat < 4; ++beat)
        ours.pipe->Incomming(FrameText("invokeHeartbeat", "", "[]"));
    ours.pipe->Update();
    EXPECT_LT(test::HeapInUse() - before, 64 << 10);
    EXPECT_EQ(warnings(), 1) << "once for all that was dropped";

    // A late first chunk of a request that was answered and forgotten is refused...
    ours.pipe->Incomming(FrameText("invokeService", "7", R"({"q":)", 2, 0));
    ours.pipe->Incomming(FrameText("invokeService", "7", "1}", 2, 1));
    ours.pipe->Incomming(FrameText("invokeHeartbeat", "", "[7]"));
    ours.pipe->Incomming(FrameText("invokeHeartbeat", "", "[]"));
    ours.Take();
    const std::int64_t answered = test::HeapInUse();
    ours.pipe->Incomming(FrameText("invokeService", "7", R"({"q":)" + half, 2, 0));
    EXPECT_LT(test::HeapInUse() - answered, 64 << 10);
    ours.pipe->Incomming(FrameText("invokeService", "7", "1}", 2, 1));
    EXPECT_THAT(ours.requests, ElementsAre(Json{{"q", 1}}));

    // ...until a heartbeat lists it again and the peer, asked to, sends it once more.
    ours.pipe->Incomming(FrameText("invokeHeartbeat", "", "[7]"));
    EXPECT_THAT(ours.Take(), ElementsAre(FrameText("invokeRecall", "7", "null")));
    ours.pipe->Incomming(FrameText("invokeService", "7", R"({"q":)", 2, 0));
    ours.pipe->Incomming(FrameText("invokeService", "7", "2}", 2, 1));
    EXPECT_THAT(ours.requests, ElementsAre(Json{{"q", 1}}, Json{{"q", 2}}));
}

TEST_F(SafePipeTest, AboveItsBoundDropsTheMessageThatBeganFirst) {
    ours.pipe = New<SafePipe>([](const std::string&) {},
                              [this](const Json& request, const SafePipe::SendResponse&) {
                                  ours.requests.push_back(request);
                              },
                              std::chrono::seconds(1), 12);
    ours.pipe->Incomming(FrameText("invokeService", "1", R"({"a":1,)", 2, 0));
    ours.pipe->Incomming(FrameText("invokeService", "2", R"({"b":1,)", 2, 0));
    ours.pipe->Incomming(FrameText("invokeService", "2", R"("c":2})", 2, 1));
    ours.pipe->Incomming(FrameText("invokeService", "1", R"("c":1})", 2, 1));
    ours.pipe->Incomming(FrameText("invokeService", "3", std::string(20, ' '), 2, 0));
    ours.pipe->Update();
    EXPECT_THAT(ours.requests, ElementsAre(Json{{"b", 1}, {"c", 2}}));
    EXPECT_EQ(std::ranges::count(Logged(), base::LogKind::Warning, &base::LogEntry::kind), 1);
}

TEST_F(SafePipeTest, ReadsBytesThatAreNoUtf8AsReplacementsAndSaysWhere) {
    const std::string mib(1 << 20, 'a');
    std::string pairs;
    for (int i = 0; i < (1 << 19); ++i) pairs += "\xFF\xFE";
    int calls = 0;
    for (const std::string& bad :
         {std::string("\xFF"), std::string("\xC0\x80"), std::string("\xED\xA0\xBD\xED\xB8\x80"),
          std::string("\xE5\xA5"), std::string("caf\xE9"), pairs, mib + "\xFF"}) {
        ours.requests.clear();
        const std::size_t logged = Logged().size();
        const std::string seq = std::to_string(++calls);
        const std::string head = FrameText("invokeService", seq, R"({"note":")");
        ours.pipe->Incomming(head.substr(0, head.size() - 2) + bad + R"(\"}"})");
        ASSERT_EQ(ours.requests.size(), 1) << bad.substr(0, 16);
        EXPECT_EQ(ours.requests[0]["note"], MendUtf8(bad));
        // The echo is answered under its number, in two frames when it is long.
        const auto replies = ours.Take();
        EXPECT_EQ(replies.size(), bad.size() < (1 << 20) ? 1u : 2u);
        EXPECT_TRUE(std::ranges::all_of(replies, [&](const std::string& frame) {
            return frame.find(R"("seq":")" + seq + '"') != std::string::npos;
        }));
        ASSERT_EQ(Logged().size(), logged + 1);
        EXPECT_EQ(Logged().back().kind, base::LogKind::Warning);
        EXPECT_THAT(Logged().back().text,
                    testing::HasSubstr(
                        fmt::format("\"{}\" as U+FFFD, the first at byte {}", seq,
                                    head.size() - 2 + bad.find_first_of("\xFF\xC0\xED\xE5\xE9"))));
    }
}

TEST_F(SafePipeTest, RefusesARequestThatCannotBeReadUnderItsNumberForGood) {
    ours.pipe =
        New<SafePipe>([this](const std::string& text) { ours.written.push_back(text); },
                      [this](const Json& request, const SafePipe::SendResponse&) {
                          ours.requests.push_back(request);
                      },
                      std::chrono::seconds(1), SafePipe::kDefaultMaxWaitingBytes,
                      [](const std::string& problem) { return Json{{"refused", problem}}; });
    struct Case {
        std::string frame;
        std::string problem;
    };
    const std::vector<Case> cases{
        {R"({"ver":"2.0","type":"invokeService","seq":"1","count":1,"index":0,"body":"{"x)",
         "the frame is no JSON from byte 76 of 77"},
        {FrameText("invokeService", "2", "{\"a\":"), "the message is no JSON from byte 5 of 5"},
        {FrameText("invokeService", "3", "[]"), "the request is array, not an object"},
        {FrameText("invokeService", "4", "{}", 0), "no sound chunk number: 0 of 0"},
        {R"({"type":"invokeService","seq":"5","count":1,"index":0,"body":"{}"})",
         "has no \"ver\""}};
    std::vector<std::string> refusals;
    for (const auto& [frame, problem] : cases) {
        ours.pipe->Incomming(frame);
        const auto written = ours.Take();
        ASSERT_EQ(written.size(), 1) << frame;
        refusals.push_back(written[0]);
        const Json reply = ParseJson(written[0]);
        EXPECT_EQ(reply["type"], "invokeCallback");
        EXPECT_EQ(reply["seq"], std::to_string(refusals.size()));
        EXPECT_THAT(TextOf(ParseJson(TextOf(reply["body"]))["refused"]),
                    testing::HasSubstr(problem));
        EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr(problem)));
    }

    // The peer that still waits hears the refusal again, and is never asked for the request.
    for (int beat = 0; beat < 5; ++beat) {
        ours.pipe->Incomming(FrameText("invokeHeartbeat", "", R"(["1","2","3","4","5"])"));
        EXPECT_EQ(ours.Take(), refusals);
    }
    ours.pipe->Incomming(cases[0].frame);
    EXPECT_THAT(ours.written, IsEmpty());
    EXPECT_THAT(ours.requests, IsEmpty());
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("dropped a frame")));
}

TEST_F(SafePipeTest, AHeartbeatListsABoundedNumberOfCalls) {
    const auto listing = [](std::size_t count) {
        Json numbers = Json::array();
        for (std::size_t seq = 1; seq <= count; ++seq) numbers.push_back(std::to_string(seq));
        return FrameText("invokeHeartbeat", "", DumpJson(numbers));
    };
    ours.pipe->Incomming(listing(SafePipe::kMaxListedNumbers));
    EXPECT_EQ(ours.Take().size(), SafePipe::kMaxListedNumbers) << "a recall for each";
    ours.pipe->Incomming(listing(300'000));
    EXPECT_THAT(ours.written, IsEmpty());
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr(
                                  "lists 300000 numbers, more than the 1024 that one may list")));
}

TEST_F(SafePipeTest, DropsWhatMakesNoSense) {
    ours.Send(hello);
    ours.Take();
    for (const std::string& text : std::vector<std::string>{
             "", "[1]", "\\", FrameText("invokeOther", "1", "{}"),
             FrameText("invokeService", "1", "{}", INT_MAX, INT_MAX - 1),
             FrameText("invokeService", "", "{", 2, 0), FrameText("invokeService", "", "}", 2, 1),
             FrameText("invokeService", "", "[]"), FrameText("invokeCallback", "2", "{}"),
             FrameText("invokeRecall", "2", "null"), FrameText("invokeHeartbeat", "", hello)}) {
        ours.pipe->Incomming(text);
        EXPECT_TRUE(ours.written.empty() && ours.requests.empty() && ours.replies.empty()) << text;
    }
    EXPECT_EQ(TakeErrors().size(), 8);

    // A reply that cannot be read ends its call, since the peer would only send it again.
    ours.pipe->Incomming(FrameText("invokeCallback", "1", "[]"));
    EXPECT_THAT(ours.replies, ElementsAre(Json()));
    EXPECT_THAT(TakeErrors(),
                ElementsAre(testing::HasSubstr(R"(reply to request "1": it is array)")));
    Beat(ours);
    EXPECT_THAT(ours.Take(), ElementsAre(FrameText("invokeHeartbeat", "", "[]")));
}

/// The parameter is whether the link reorders frames, besides dropping and repeating them.
class LossyLinkTest : public SafePipeTest, public testing::WithParamInterface<bool> {
protected:
    void CarryBadly(End& from, End& to) {
        std::vector<std::string> link;
        for (const std::string& frame : from.Take()) {
            for (int copies = random_.Range(0, 3); copies > 0; --copies) {
                const int last = static_cast<int>(link.size());
                link.insert(link.begin() + (GetParam() ? random_.Range(0, last) : last), frame);
            }
        }
        for (const std::string& frame : link) to.pipe->Incomming(frame);
    }

private:
    Random random_{1};
};

TEST_P(LossyLinkTest, EveryCallGetsItsOwnReplyOnce) {
    std::vector<int> answers(400);
    for (int call = 0; call < std::ssize(answers); ++call) {
        (call % 2 ? ours : peer).pipe->Send({{"call", call}}, [&, call](const Json& reply) {
            answers[call] += reply["call"] == call ? 1 : 100;
        });
    }
    for (int round = 0; round < 60; ++round) {
        Beat(ours);
        Beat(peer);
        CarryBadly(ours, peer);
        CarryBadly(peer, ours);
    }
    EXPECT_THAT(answers, testing::Each(1));

    // A repeat that arrives behind the heartbeat that ended its session looks like a new request.
    if (!GetParam()) EXPECT_EQ(ours.requests.size() + peer.requests.size(), answers.size());
}

INSTANTIATE_TEST_SUITE_P(Reordering, LossyLinkTest, testing::Bool());

}  // namespace
}  // namespace diorama
