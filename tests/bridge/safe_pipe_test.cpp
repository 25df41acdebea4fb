#include "bridge/safe_pipe.h"

#include "base/outside_text.h"
#include "base/random.h"
#include "base/text.h"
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

TEST_F(SafePipeTest, ALateCopyOfAnAnsweredRequestDoesNotRunAgainHoweverManyCameSince) {
    const auto request = [](int seq) {
        return FrameText("invokeService", std::to_string(seq), Json{{"n", seq}});
    };
    // Far more answered and forgotten than are remembered one by one.
    constexpr int kAnswered = 5'000;
    for (int seq = 1; seq <= kAnswered; ++seq) {
        ours.pipe->Incomming(request(seq));
        if (seq % 100 == 0) ours.pipe->Incomming(FrameText("invokeHeartbeat", "", "[]"));
    }
    ours.Take();
    for (const int seq : {1, 2'500, kAnswered - 1, kAnswered}) ours.pipe->Incomming(request(seq));
    ours.pipe->Incomming(FrameText("invokeService", "3", R"({"n":)", 2, 0));
    ours.pipe->Incomming(FrameText("invokeService", "3", "3}", 2, 1));
    ours.pipe->Incomming(request(4).substr(0, 30));
    EXPECT_EQ(ours.requests.size(), kAnswered);
    EXPECT_THAT(ours.Take(), IsEmpty());

    // A heartbeat that lists one again (a late one, or a peer that never got its reply) has it
    // sent once more, and that copy runs; a new number runs at once.
    ours.pipe->Incomming(FrameText("invokeHeartbeat", "", R"(["7"])"));
    EXPECT_THAT(ours.Take(), ElementsAre(FrameText("invokeRecall", "7", "null")));
    ours.pipe->Incomming(request(7));
    ours.pipe->Incomming(request(kAnswered + 1));
    EXPECT_THAT(std::vector(ours.requests.end() - 2, ours.requests.end()),
                ElementsAre(Json{{"n", 7}}, Json{{"n", kAnswered + 1}}));
    EXPECT_THAT(TakeErrors(), IsEmpty());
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
                                            {"invokeCallback", "2}", 1},
                                            {"invokeService", "1}", 1}}) {
        ours.pipe->Incomming(FrameText(type, "1", body, 2, index));
    }
    EXPECT_THAT(ours.requests, ElementsAre(Json{{"q", 1}}));
    EXPECT_THAT(ours.replies, ElementsAre(Json{{"r", 2}}));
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

    // A late first chunk of a request that was answered and forgotten is dropped...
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
    ours.pipe =
        New<SafePipe>([](const std::string&) {},
                      [this](const Json& request, const SafePipe::SendResponse&) {
                          ours.requests.push_back(request);
                      },
                      std::chrono::seconds(1), SafePipe::kMessageCost + SafePipe::kChunkCost + 64);
    ours.pipe->Incomming(FrameText("invokeService", "1", R"({"a":1,)", 2, 0));
    ours.pipe->Incomming(FrameText("invokeService", "2", R"({"b":1,)", 2, 0));
    ours.pipe->Incomming(FrameText("invokeService", "2", R"("c":2})", 2, 1));
    ours.pipe->Incomming(FrameText("invokeService", "1", R"("c":1})", 2, 1));
    ours.pipe->Incomming(FrameText("invokeService", "3", std::string(20, ' '), 2, 0));
    ours.pipe->Update();
    EXPECT_THAT(ours.requests, ElementsAre(Json{{"b", 1}, {"c", 2}}));
    EXPECT_EQ(std::ranges::count(Logged(), base::LogKind::Warning, &base::LogEntry::kind), 1);
}

TEST_F(SafePipeTest, CountsEachWaitingChunkAtItsWholeCost) {
    constexpr std::size_t kBound = 512 << 10;
    ours.pipe = New<SafePipe>([](const std::string&) {},
                              [this](const Json& request, const SafePipe::SendResponse&) {
                                  ours.requests.push_back(request);
                              },
                              std::chrono::seconds(1), kBound);
    // Empty chunks cost their nodes all the same.
    const std::int64_t before = test::HeapInUse();
    for (int index = 0; index < 20'000; ++index) {
        ours.pipe->Incomming(FrameText("invokeService", "1", "", 1'000'000, index));
    }
    EXPECT_LT(test::HeapInUse() - before, kBound);
    ours.pipe->Update();
    EXPECT_THAT(Logged().back().text, testing::HasSubstr("bytes waited"));
    EXPECT_THAT(ours.requests, IsEmpty());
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

/// A pipe whose refusals carry their reason, and whose listener only counts.
struct RefusingEnd : End {
    RefusingEnd() {
        pipe = New<SafePipe>([this](const std::string& text) { written.push_back(text); },
                             [this](const Json& request, const SafePipe::SendResponse&) {
                                 requests.push_back(request);
                             },
                             std::chrono::seconds(1), SafePipe::kDefaultMaxWaitingBytes,
                             [](const std::string& problem) { return Json{{"refused", problem}}; });
    }

    /// The reason of the one refusal written since the last call, under `seq`.
    std::string Refusal(std::string_view seq) {
        const auto frames = Take();
        if (frames.size() != 1) return fmt::format("{} frames", frames.size());
        const Json reply = ParseJson(frames[0]);
        if (reply["type"] != "invokeCallback" || reply["seq"] != seq) return frames[0];
        return TextOf(ParseJson(TextOf(reply["body"]))["refused"]);
    }

    void Heartbeat(std::string_view numbers) {
        pipe->Incomming(FrameText("invokeHeartbeat", "", numbers));
    }
};

std::string Request(std::string_view seq,
                    std::string_view rest = R"("count":1,"index":0,"body":"{}")") {
    return fmt::format(R"({{"ver":"2.0","type":"invokeService","seq":{},{}}})", seq, rest);
}

TEST_F(SafePipeTest, RefusesARequestThatItsPeerWroteUnreadableUnderItsNumberForGood) {
    RefusingEnd end;
    struct Case {
        std::string seq;
        std::string frame;
        std::string problem;
    };
    const std::vector<Case> cases{
        {"1", FrameText("invokeService", "1", "{\"a\":"),
         "the message is no JSON from byte 5 of 5"},
        {"2", FrameText("invokeService", "2", "[]"), "the request is array, not an object"},
        {"3", FrameText("invokeService", "3", "{}", 0), "no sound chunk number: 0 of 0"},
        {"4", R"({"type":"invokeService","seq":"4","count":1,"index":0,"body":"{}"})",
         "has no \"ver\""},
        // A count or an index is a whole number, as it is written.
        {"5", Request(R"("5")", R"("count":1.5,"index":0,"body":"{}")"), "number: 0 of 1.5"},
        {"6", Request(R"("6")", R"("count":"1","index":0,"body":"{}")"), "number: 0 of \"1\""},
        {"7", Request(R"("7")", R"("count":true,"index":0,"body":"{}")"), "number: 0 of true"},
        {"8", Request(R"("8")", R"("count":1,"index":0.5,"body":"{}")"), "number: 0.5 of 1"},
        // The number in its place is the one answered.
        {"9", Request(R"("9")", R"("count":1,"index":0,"body":"{}","seq":"10")"),
         "gives \"seq\" twice"},
        {"11", Request(R"("11")", R"("count":1,"index":0,"body":"{}","body":"[]")"),
         "gives \"body\" twice"},
        // A chunk of a message in several is refused as any frame that its peer wrote so.
        {"13", Request(R"("13")", R"("count":2,"index":1.5,"body":"{}")"), "number: 1.5 of 2"},
        {"14", Request(R"("14")", R"("count":2,"index":-1,"body":"{}")"), "number: -1 of 2"},
        {"15", Request(R"("15")", R"("count":2,"index":"1","body":"{}")"), "number: \"1\" of 2"},
        {"16", Request(R"("16")", R"("count":3,"index":true,"body":"{}")"), "number: true of 3"},
        {"17", Request(R"("17")", R"("count":2,"index":2,"body":"{}")"), "number: 2 of 2"},
        // A "type" given twice, either naming a request.
        {"18",
         R"({"ver":"2.0","type":"invokeHeartbeat","seq":"18","count":1,"index":0,"body":"{}",)"
         R"("type":"invokeService"})",
         "gives \"type\" twice"},
        // However the frame is spaced.
        {"12",
         R"({ "ver": "2.0", "type": "invokeService", "seq": "12", "count": 1.5, "index": 0, )"
         R"("body": "{}" })",
         "number: 0 of 1.5"}};
    // A refused request's chunks that wait are dropped.
    end.pipe->Incomming(FrameText("invokeService", "2", R"({"q":)", 2, 0));
    std::vector<std::string> numbers;
    std::vector<std::string> refusals;
    for (const auto& [seq, frame, problem] : cases) {
        end.pipe->Incomming(frame);
        numbers.push_back(seq);
        ASSERT_EQ(end.written.size(), 1) << frame;
        refusals.push_back(end.written[0]);
        EXPECT_THAT(end.Refusal(numbers.back()), testing::HasSubstr(problem));
        EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr(problem)));
    }

    end.pipe->Update();
    EXPECT_THAT(Logged().back().text, testing::HasSubstr("dropped the chunks of 1 unfinished"));

    // The peer that still waits hears the refusal again, and is never asked for the request.
    for (int beat = 0; beat < 3; ++beat) {
        end.Heartbeat(DumpJson(numbers));
        EXPECT_EQ(end.Take(), refusals);
    }
    end.pipe->Incomming(cases[2].frame);
    EXPECT_THAT(end.written, IsEmpty());
    EXPECT_THAT(end.requests, IsEmpty());
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("dropped a frame")));
}

TEST_F(SafePipeTest, RecallsARequestThatCameDamagedAndRefusesOneThatComesSoAgain) {
    RefusingEnd end;
    // However it is spaced and numbered, a cut frame is known for a request by its header.
    const std::vector<std::string> requests{
        Request(R"("1")", R"("count":1,"index":0,"body":"{\"say\":\"hello\"}")"),
        R"({ "ver": "2.0", "type": "invokeService", "seq": "2", "count": 1, "index": 0, )"
        R"("body": "{\"say\":\"hi\"}" })",
        Request("3", R"("count":1,"index":0,"body":"{\"say\":\"hey\"}")")};
    for (std::size_t call = 0; call < requests.size(); ++call) {
        const std::string seq = std::to_string(call + 1);
        const std::string& whole = requests[call];
        const std::string cut = whole.substr(0, whole.size() - 9);

        // A damaged copy, and its repeats, wait for the heartbeat: that recalls it.
        end.pipe->Incomming(cut);
        end.pipe->Incomming(cut);
        EXPECT_THAT(end.written, IsEmpty());
        EXPECT_TRUE(TakeErrors().empty());
        end.Heartbeat(fmt::format(R"(["{}"])", seq));
        EXPECT_THAT(end.Take(), ElementsAre(FrameText("invokeRecall", seq, "null")));

        // A copy cut elsewhere may come again...
        end.pipe->Incomming(whole.substr(0, whole.size() - 4));
        end.Heartbeat(fmt::format(R"(["{}"])", seq));
        EXPECT_THAT(end.Take(), ElementsAre(FrameText("invokeRecall", seq, "null")));
        // ...and the whole one runs.
        end.pipe->Incomming(whole);
        ASSERT_EQ(end.requests.size(), call + 1);
    }
    EXPECT_THAT(end.requests,
                ElementsAre(Json{{"say", "hello"}}, Json{{"say", "hi"}}, Json{{"say", "hey"}}));

    // What comes as broken when it was asked for again is the peer's own doing; a cut at the same
    // place twice may be chance, but not three times.
    struct Broken {
        std::string seq;
        std::string frame;
        int recalls;
    };
    for (const auto& [seq, frame, recalls] :
         {Broken{"4", Request(R"("4")", R"("count":1,"index":0,"body":"{"x"})"), 1},
          Broken{"5", Request(R"("5")").substr(0, 60), 2},
          Broken{"7", Request("7", R"("count":1,"index":0,"body":"{"x"})"), 1},
          Broken{"8", R"({ "type": "invokeService", "seq": "8", "body": "{"x"} })", 1}}) {
        for (int recall = 0; recall < recalls; ++recall) {
            end.pipe->Incomming(frame);
            end.Heartbeat(fmt::format(R"(["{}"])", seq));
            EXPECT_THAT(end.Take(), ElementsAre(FrameText("invokeRecall", seq, "null")));
        }
        end.pipe->Incomming(frame);
        EXPECT_THAT(end.Refusal(seq), testing::HasSubstr("the frame is no JSON from byte"));
        EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("refused the peer's request")));
        end.Heartbeat(fmt::format(R"(["{}"])", seq));
        EXPECT_THAT(end.Refusal(seq), testing::HasSubstr("the frame is no JSON"));
    }

    // Copies damaged each in its own way are recalled a few times, not for ever.
    const std::string whole = Request(R"("6")");
    for (int recall = 0; recall < SafePipe::kMaxRecallsOfDamage; ++recall) {
        end.pipe->Incomming(whole.substr(0, 50 + recall));
        end.Heartbeat(R"(["6"])");
        EXPECT_THAT(end.Take(), ElementsAre(FrameText("invokeRecall", "6", "null")));
    }
    end.pipe->Incomming(whole.substr(0, 47));
    EXPECT_THAT(end.Refusal("6"), testing::HasSubstr("the frame is no JSON"));
    EXPECT_EQ(TakeErrors().size(), 1);
    EXPECT_EQ(end.requests.size(), 3);
}

TEST_F(SafePipeTest, AnswersUnderTheNumberAsThePeerWroteIt) {
    struct Case {
        std::string seq;        // In the request, as it was written.
        std::string heartbeat;  // The peer's list of it, as the body of its frame.
        std::string reply;      // The number in the reply.
    };
    const std::vector<Case> cases{{"\"1\xFF\"", "[\\\"1\xFF\\\"]", "\"1\xFF\""},
                                  {R"("2\udcff")", R"([\"2\\udcff\"])", R"("2\udcff")"},
                                  {R"("\u0033")", R"([\"3\"])", R"("\u0033")"},
                                  {"4", R"([\"4\"])", R"("4")"},
                                  {R"( "5" )", R"([\"5\"])", R"("5")"}};
    for (const auto& [seq, heartbeat, reply] : cases) {
        ours.requests.clear();
        ours.pipe->Incomming(Request(seq));
        const auto replies = ours.Take();
        ASSERT_EQ(replies.size(), 1) << seq;
        EXPECT_THAT(replies[0], testing::HasSubstr(R"("seq":)" + reply + ',')) << seq;
        // The stored reply answers each heartbeat, and the request runs once.
        for (int beat = 0; beat < 10; ++beat) {
            ours.pipe->Incomming(
                R"({"ver":null,"type":"invokeHeartbeat","seq":"","count":1,"index":0,"body":")" +
                heartbeat + R"("})");
        }
        EXPECT_EQ(ours.Take(), std::vector(10, replies[0])) << seq;
        ours.pipe->Incomming(Request(seq));
        EXPECT_THAT(ours.requests, ElementsAre(Json::object())) << seq;
    }
    std::ranges::for_each(Logged(), [](const base::LogEntry& entry) {
        EXPECT_NE(entry.kind, base::LogKind::Error) << entry.text;
    });
}

TEST_F(SafePipeTest, TellsNumbersApartByTheirBytesAsThePeerWroteThem) {
    const auto heartbeat = [](std::string_view numbers) {
        return R"({"ver":null,"type":"invokeHeartbeat","seq":"","count":1,"index":0,"body":")" +
               std::string(numbers) + R"("})";
    };
    // Two numbers that differ only in a byte that is no UTF-8 are two calls.
    ours.pipe->Incomming(Request("\"77\xFE\""));
    ours.pipe->Incomming(Request("\"77\xFF\""));
    EXPECT_EQ(ours.requests.size(), 2);
    const auto replies = ours.Take();
    ASSERT_EQ(replies.size(), 2);
    EXPECT_THAT(replies[1], testing::HasSubstr("\"seq\":\"77\xFF\","));

    // A heartbeat lists them so too: the one listed is answered again, the unknown one recalled
    // under its own bytes, and the one no longer listed forgotten.
    ours.pipe->Incomming(heartbeat("[\\\"77\xFF\\\",\\\"78\xFE\\\"]"));
    const auto repairs = ours.Take();
    ASSERT_EQ(repairs.size(), 2);
    EXPECT_EQ(repairs[0], replies[1]);
    EXPECT_THAT(repairs[1], testing::HasSubstr("\"type\":\"invokeRecall\",\"seq\":\"78\xFE\","));
    ours.pipe->Incomming(Request("\"77\xFE\""));
    EXPECT_EQ(ours.requests.size(), 2);
    EXPECT_THAT(Logged().back().text, testing::HasSubstr("late copy of the peer's request"));

    // A number that is no string and has a broken byte is known by its bytes: recalled once, as
    // a damaged frame is, and refused when it comes so again.
    RefusingEnd end;
    const std::string broken = Request("79\xFF");
    end.pipe->Incomming(broken);
    end.pipe->Incomming(heartbeat("[79\xFF]"));
    EXPECT_THAT(end.Take(),
                ElementsAre(testing::HasSubstr("\"invokeRecall\",\"seq\":\"79\xFF\",")));
    end.pipe->Incomming(broken);
    EXPECT_THAT(end.Take(),
                ElementsAre(testing::HasSubstr("\"invokeCallback\",\"seq\":\"79\xFF\",")));
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("refused the peer's request \"79")));
}

TEST_F(SafePipeTest, ForgottenNumbersHoldBackNoNewRequestWhateverTheNumbering) {
    const auto request = [](std::string_view seqJson, int n) {
        return Request(seqJson, fmt::format(R"("count":1,"index":0,"body":"{{\"n\":{}}}")", n));
    };
    const auto forgetAll = [&] { ours.pipe->Incomming(FrameText("invokeHeartbeat", "", "[]")); };
    const auto calls = [&](int from, int to, int n) {
        for (int seq = from; seq <= to; ++seq) {
            ours.pipe->Incomming(request(fmt::format("\"{}\"", seq), n + seq));
            if (seq % 100 == 0) forgetAll();
        }
        forgetAll();
    };
    const auto ran = [&] { return std::exchange(ours.requests, {}).size(); };

    // One number far ahead of the rest, or the highest there is, holds back none that follow.
    ours.pipe->Incomming(request(R"("1000000")", 0));
    ours.pipe->Incomming(request(R"("9223372036854775807")", 0));
    calls(1, 1'100, 0);
    EXPECT_EQ(ran(), 1'102);
    calls(1'101, 1'200, 0);
    EXPECT_EQ(ran(), 100);

    // Nor does a peer that numbers anew from the start, with other requests.
    calls(1, 5'000, 10'000);
    EXPECT_EQ(ran(), 5'000);

    // One that numbers anew and repeats what it sent under the same numbers waits only for its
    // first heartbeat, which lists those that were taken for late copies.
    for (int seq = 1; seq <= 100; ++seq) {
        ours.pipe->Incomming(request(fmt::format("\"{}\"", seq), 10'000 + seq));
    }
    EXPECT_EQ(ran(), 0);
    Json waiting = Json::array();
    for (int seq = 1; seq <= 100; ++seq) waiting.push_back(std::to_string(seq));
    ours.Take();
    ours.pipe->Incomming(FrameText("invokeHeartbeat", "", DumpJson(waiting)));
    EXPECT_EQ(ours.Take().size(), 100) << "a recall each";
    EXPECT_THAT(Logged().back().text, testing::HasSubstr("the peer uses its numbers anew"));
    calls(1, 5'000, 10'000);
    EXPECT_EQ(ran(), 5'000);

    // A late copy is dropped, and said so, however the peer numbers.
    const std::vector<std::string> odd{R"("u1")",
                                       R"("01")",
                                       R"("-1")",
                                       R"("+1")",
                                       R"(" 1")",
                                       R"("1.0")",
                                       R"("99999999999999999999")",
                                       "7"};
    for (const std::string& seq : odd) ours.pipe->Incomming(request(seq, 1));
    forgetAll();
    calls(20'001, 21'100, 0);
    ran();
    ours.Take();
    const std::size_t logged = Logged().size();
    for (const std::string& seq : odd) ours.pipe->Incomming(request(seq, 1));
    EXPECT_EQ(ran(), 0);
    EXPECT_THAT(ours.Take(), IsEmpty());
    ASSERT_EQ(Logged().size(), logged + odd.size());
    EXPECT_THAT(Logged().back().text, testing::HasSubstr(R"(late copy of the peer's request "7")"));

    // Past its time a number is let go, and a copy that comes so late runs again.
    for (int beat = 0; beat <= SafePipe::kForgottenBeats; ++beat) {
        engine::Time::Skip(1.001);
        forgetAll();
    }
    ours.pipe->Incomming(request(R"("u1")", 1));
    EXPECT_EQ(ran(), 1);
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(SafePipeTest, KeepsForgottenNumbersWithinTheirBound) {
    // Long numbers, each costing its length: the oldest are let go early, the latest are kept.
    static constexpr std::size_t kLength = 64 << 10;
    constexpr int kNumbers = SafePipe::kMaxForgottenBytes / kLength + 10;
    const auto request = [](int seq) {
        return Request(DumpJson(fmt::format("{:0>{}}", seq, kLength)));
    };
    for (int seq = 0; seq < kNumbers; ++seq) {
        ours.pipe->Incomming(request(seq));
        ours.pipe->Incomming(FrameText("invokeHeartbeat", "", "[]"));
    }
    ours.requests.clear();
    ours.pipe->Incomming(request(kNumbers - 1));
    EXPECT_THAT(ours.requests, IsEmpty());
    ours.pipe->Incomming(request(0));
    EXPECT_EQ(ours.requests.size(), 1);
}

TEST_F(SafePipeTest, RefusesAFrameAboveItsBoundBeforeReadingIt) {
    RefusingEnd end;
    // A host's writer may escape each character of the body, so a sound frame comes near 6 MiB.
    std::string escaped;
    for (std::size_t unit = 0; unit < kMessageMaxSize - 12; ++unit) escaped += "\\u4e2d";
    const std::string sound =
        Request(R"("1")", R"("count":1,"index":0,"body":"{\"a\":\")" + escaped + R"(\"}")");
    end.pipe->Incomming(sound);
    ASSERT_EQ(end.requests.size(), 1);
    EXPECT_EQ(Utf16Length(TextOf(end.requests[0]["a"])), kMessageMaxSize - 12);

    // The number is found wherever it stands.
    const std::string body(kMaxFrameBytes, ' ');
    const std::string tooLong = R"({"body":")" + body + R"(","type":"invokeService","seq":"2"})";
    end.pipe->Incomming(tooLong);
    EXPECT_THAT(end.Refusal("2"),
                testing::HasSubstr(fmt::format("holds {} bytes, more than the {} that one may hold",
                                               tooLong.size(), kMaxFrameBytes)));
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("refused the peer's request \"2\"")));

    // A reply so long ends its call, as the peer would only send it so again.
    end.Send(hello);
    end.Take();
    end.pipe->Incomming(R"({"ver":"2.0","type":"invokeCallback","seq":"1","count":1,"index":0,)"
                        R"("body":")" +
                        body + R"("})");
    EXPECT_THAT(end.replies, ElementsAre(Json()));
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("reply to request \"1\"")));
    EXPECT_EQ(end.requests.size(), 1);
}

TEST_F(SafePipeTest, AHeartbeatIsReadWholeAndWritesABoundedNumberOfRecalls) {
    const auto listing = [](std::size_t from, std::size_t count) {
        Json numbers = Json::array();
        for (std::size_t seq = from; seq < from + count; ++seq) {
            numbers.push_back(std::to_string(seq));
        }
        return FrameText("invokeHeartbeat", "", DumpJson(numbers));
    };
    // Far more open calls than recalls a frame: each that came is kept, and its reply sent again.
    constexpr std::size_t kOpen = 3 * SafePipe::kMaxRecallsPerUpdate;
    ours.echoes = false;
    for (std::size_t seq = 1; seq <= kOpen; ++seq) {
        ours.pipe->Incomming(FrameText("invokeService", std::to_string(seq), hello));
        ours.respond(hello);
    }
    ours.Take();
    ours.pipe->Incomming(listing(1, kOpen));
    EXPECT_EQ(ours.Take().size(), kOpen) << "each reply once more";
    ours.pipe->Incomming(listing(1, kOpen));
    EXPECT_EQ(ours.Take().size(), kOpen) << "none was forgotten";

    // However many unknown numbers heartbeats list in one frame, they write a bounded number of
    // recalls; the rest wait for the next frame.
    for (int beat = 0; beat < 60; ++beat) ours.pipe->Incomming(listing(kOpen + 1, 1024));
    EXPECT_EQ(ours.Take().size(), SafePipe::kMaxRecallsPerUpdate);
    ours.pipe->Update();
    EXPECT_THAT(Logged().back().text, testing::HasSubstr("put off 60416 recalls"));
    ours.pipe->Incomming(listing(kOpen + 1, 3));
    EXPECT_EQ(ours.Take().size(), 3) << "until the next frame";

    ours.pipe->Update();
    ours.pipe->Incomming(listing(kOpen + 1, 300'000));
    EXPECT_EQ(ours.Take().size(), SafePipe::kMaxRecallsPerUpdate);
    EXPECT_THAT(TakeErrors(), IsEmpty());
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
    EXPECT_EQ(TakeErrors().size(), 6) << "and the two that are no JSON are warnings";

    // A reply that cannot be read ends its call, since the peer would only send it again.
    ours.pipe->Incomming(FrameText("invokeCallback", "1", "[]"));
    EXPECT_THAT(ours.replies, ElementsAre(Json()));
    EXPECT_THAT(TakeErrors(),
                ElementsAre(testing::HasSubstr(R"(reply to request "1": it is array)")));
    Beat(ours);
    EXPECT_THAT(ours.Take(), ElementsAre(FrameText("invokeHeartbeat", "", "[]")));
}

/// A link that loses or repeats a fifth of the frames, cuts a twentieth of them short and
/// reorders them, though never across a heartbeat of their sender, which a host keeps in order.
class LossyLinkTest : public SafePipeTest {
protected:
    void CarryBadly(End& from, End& to) {
        std::vector<std::string> link;
        const auto deliver = [&] {
            for (std::size_t last = link.size(); last > 1; --last) {
                std::swap(link[last - 1], link[random_.Range(0, static_cast<int>(last))]);
            }
            for (const std::string& frame : link) to.pipe->Incomming(frame);
            link.clear();
        };
        for (const std::string& frame : from.Take()) {
            const bool heartbeat = Contains(frame, R"("type":"invokeHeartbeat")");
            if (heartbeat) deliver();
            const int fate = random_.Range(0, 10);
            for (int copies = fate == 0 ? 0 : fate == 1 ? 2 : 1; copies > 0; --copies) {
                const bool cut = random_.Range(0, 20) == 0;
                const int size = static_cast<int>(frame.size());
                link.push_back(cut ? frame.substr(0, random_.Range(1, size)) : frame);
            }
            if (heartbeat) deliver();
        }
        deliver();
    }

    /// How often each call was answered with its own reply, and how often with another.
    struct Calls {
        /// With `padding`, the message is that much longer, and goes in several frames.
        void Send(End& end, int call, std::size_t padding = 0) {
            Json message = {{"call", call}};
            if (padding > 0) message["pad"] = std::string(padding, 'p');
            end.pipe->Send(message, [this, call, message](const Json& reply) {
                ++(reply == message ? answered : wrong)[call];
            });
        }
        std::vector<int> answered = std::vector<int>(kCalls);
        std::vector<int> wrong = std::vector<int>(kCalls);
    };

    /// How often each call of the other end ran here.
    static std::vector<int> Runs(const End& end) {
        std::vector<int> runs(kCalls);
        for (const Json& request : end.requests) ++runs.at(request.at("call").get<int>());
        return runs;
    }

    static constexpr int kCalls = 10'000;

private:
    Random random_{1};
};

TEST_F(LossyLinkTest, EveryCallGetsItsOwnReplyAndRunsOnce) {
    // Each end makes 40 calls a frame, and the link holds what is written until the next
    // heartbeat: so each heartbeat lists well over 2,000 open calls.
    constexpr int kCallsAFrame = 40;
    constexpr int kFramesABeat = 60;
    Calls ourCalls;
    Calls peerCalls;
    const auto open = [](const Calls& calls, int made) {
        return made - static_cast<int>(std::ranges::count(calls.answered, 1));
    };
    int made = 0;
    int mostOpen = 0;
    for (int frame = 0; frame < 50 * kFramesABeat; ++frame) {
        for (int call = 0; call < kCallsAFrame && made < kCalls; ++call, ++made) {
            ourCalls.Send(ours, made);
            peerCalls.Send(peer, made);
        }
        engine::Time::Skip(1.001 / kFramesABeat);
        ours.pipe->Update();
        peer.pipe->Update();
        if (frame % kFramesABeat != kFramesABeat - 1) continue;
        mostOpen = std::max({mostOpen, open(ourCalls, made), open(peerCalls, made)});
        CarryBadly(ours, peer);
        CarryBadly(peer, ours);
        if (made == kCalls && open(ourCalls, made) == 0 && open(peerCalls, made) == 0) break;
    }
    EXPECT_GT(mostOpen, 2'000);
    EXPECT_THAT(ourCalls.answered, testing::Each(1));
    EXPECT_THAT(peerCalls.answered, testing::Each(1));
    EXPECT_THAT(ourCalls.wrong, testing::Each(0));
    EXPECT_THAT(peerCalls.wrong, testing::Each(0));
    EXPECT_THAT(Runs(peer), testing::Each(1));
    EXPECT_THAT(Runs(ours), testing::Each(1));
    EXPECT_THAT(TakeErrors(), IsEmpty()) << "nothing was refused";
    EXPECT_GT(std::ranges::count(Logged(), base::LogKind::Warning, &base::LogEntry::kind), 1000)
        << "the link did damage frames";
}

TEST_F(LossyLinkTest, AMessageInSeveralFramesIsRepairedChunkByChunk) {
    // Two frames a message, each call: a chunk that is lost or cut is recalled with its request,
    // and the chunks that came wait for it.
    constexpr int kLongCalls = 3;
    Calls ourCalls;
    Calls peerCalls;
    for (int call = 0; call < kLongCalls; ++call) {
        ourCalls.Send(ours, call, kMessageMaxSize);
        peerCalls.Send(peer, call, kMessageMaxSize);
    }
    const auto done = [&] {
        return std::ranges::count(ourCalls.answered, 1) +
                   std::ranges::count(peerCalls.answered, 1) ==
               2 * kLongCalls;
    };
    for (int round = 0; round < 40 && !done(); ++round) {
        Beat(ours);
        Beat(peer);
        CarryBadly(ours, peer);
        CarryBadly(peer, ours);
    }
    const auto first = [](const std::vector<int>& counts) {
        return std::vector(counts.begin(), counts.begin() + kLongCalls);
    };
    EXPECT_THAT(first(ourCalls.answered), testing::Each(1));
    EXPECT_THAT(first(peerCalls.answered), testing::Each(1));
    EXPECT_THAT(first(Runs(peer)), testing::Each(1));
    EXPECT_THAT(first(Runs(ours)), testing::Each(1));
    EXPECT_EQ(std::ranges::count(ourCalls.wrong, 0) + std::ranges::count(peerCalls.wrong, 0),
              2 * kCalls);
    EXPECT_THAT(TakeErrors(), IsEmpty()) << "nothing was refused";
}

}  // namespace
}  // namespace diorama
