/*
 * Runs the service bridge in both directions against a test host. Calls from the app leave as
 * frames that collect in host->frames, where LastMessage and Replied look for them, and hand-built
 * frames come in through NativeManager::NativeCallEngine. Shop is the receiver for services,
 * events and the message relay, and what its instances hear goes into one string that the fixture
 * holds. A routine that has suspended goes on only when the test runs frames.
 */
#include "bridge/engine_na_bridge.h"
#include "bridge/http_request.h"
#include "bridge/native_im_manager.h"
#include "bridge/native_manager.h"
#include "support/host/host_test.h"

namespace diorama {
namespace {

using testing::ElementsAre;
using testing::MatchesRegex;
using testing::StartsWith;

constexpr HostAction kToast = HostApi::ToastService::kShowToast;

struct Space {
    std::string id;
    FIELDS((id, "space_id"))
};

struct Shop : Object {
    // A coroutine, so it takes its parameters by value: after a co_yield the caller's own may be
    // gone. The action picks how it ends, and only "wait" suspends it.
    Routine Serve(ServiceRequest request, Ref<ServiceResult> result) {
        // Set before anything can throw, so a request that breaks is still answered with its
        // param: "break" with 5 replies code 1 and result 5.
        result->Value = request.param;
        if (request.action == "refuse") throw ServiceException(42, "no", "sorry", {{"left", 0}});
        if (request.action == "break") throw Error("broken");
        if (request.action == "read") FromJson<int>(request.param);
        if (request.action == "wait") co_yield WaitForGameSeconds{60};
    }

    Routine Receive(std::string, Json envelope, Ref<ServiceResult> result) {
        // Heard before the gate, so a test can see that a held receiver has been reached.
        Hear(envelope);
        if (gate) co_yield gate;
        result->Value = name;
    }

    void Hear(const Json& body) { *heard += name + TextOf(body); }

    std::string name;
    // Points to a string that the Shop does not own. NewShop sets it, and a Shop made without
    // NewShop must not hear anything.
    std::string* heard = nullptr;
    Ref<ICallbackWait> gate;
};

class ServiceTest : public test::HostTest {
protected:
    Ref<Shop> NewShop(std::string name) {
        const auto made = New<Shop>();
        made->name = std::move(name);
        made->heard = &heard;
        return made;
    }

    // Reads the last frame only, so it needs at least one frame and a message that fits in one.
    // The body is itself JSON text.
    std::string LastMessage() const { return ParseJson(host->frames.back())["body"]; }

    /// A call to the host that gets this reply record.
    Ref<AsyncService> Replied(std::string_view record) {
        const auto call = NativeManager::SendNativeService(kToast);
        const std::string seq = ParseJson(host->frames.back())["seq"];
        NativeManager::NativeCallEngine(
            WriteFrames(FrameType::Response, seq, ParseJson(record))[0]);
        return call;
    }

    std::string heard;
    Ref<Shop> shop = NewShop("shop");
};

TEST_F(ServiceTest, TheSettingBoundsWhatAnUnfinishedRequestMayHold) {
    for (const char* bad : {"0", "-1", "lots"}) {
        options.platform.settings.insert_or_assign("bridgeWaitingBytes", bad);
        Restart();
        NativeManager::SendNativeService(kToast);
        EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("bridgeWaitingBytes"))) << bad;
    }
    options.platform.settings.insert_or_assign("bridgeWaitingBytes", "8");
    Restart();
    // Part 0 of 2, so the request stays unfinished. Its body, once unescaped, is 15 bytes and
    // passes the bound of 8.
    NativeManager::NativeCallEngine(R"({"ver":"2.0","type":"invokeService","seq":"5","count":2,)"
                                    R"("index":0,"body":"{\"name\":\"Shop\","})");
    RunFrames();
    EXPECT_THAT(Logged().back().text, testing::HasSubstr("more than 8 bytes"));
}

TEST_F(ServiceTest, InitPostsItsEventWithASessionIdOnTheLocalClock) {
    ServiceBusCaller::Uqid() = "device";
    NativeManager::Init();
    EXPECT_EQ(LastMessage(), R"({"name":"xevent","params":{"action":"postEvent","params":)"
                             R"({"name":"UnityInitFinish","body":{"source":"u3d"}},)"
                             R"("options":{"source":"u3d","session_id":"1714564800000_device"}}})");

    NativeManager::SendNativeEvent("Note", {{"source", "me"}, {"userId", "7"}});
    EXPECT_THAT(host->Events("Note"), ElementsAre(Json{{"source", "u3d"}, {"userId", "7"}}));
}

TEST_F(ServiceTest, SendsLiteralsRecordsAndTextsAndOnlyObjectsAsOptions) {
    EXPECT_EQ(NativeManager::SendNativeService("", "action"), nullptr);
    // A null param goes out as an empty text, and options that are no object are dropped, so the
    // first call carries only the bridge's own source and session_id.
    NativeManager::SendNativeService(kToast, nullptr, "dropped");
    NativeManager::SendNativeService(kToast, {{"a", 1}}, {{"source", "me"}, {"page", "home"}});
    NativeManager::SendNativeService(kToast, Space{"7"});
    NativeManager::SendNativeService(kToast, "text");
    EXPECT_EQ(DumpJson(host->Sent(kToast)), R"(["",{"a":1},{"space_id":"7"},"text"])");
    EXPECT_THAT(DumpJson(host->calls[0].options),
                MatchesRegex(R"(\{"source":"u3d","session_id":"[0-9]+_[-0-9a-f]{36}"\})"));
    EXPECT_THAT(DumpJson(host->calls[1].options), StartsWith(R"({"source":"u3d","page":"home",)"));
}

TEST_F(ServiceTest, ReadsEveryKindOfReply) {
    // Each row is a reply record with the code and the result expected. A code may come as text,
    // and a result that is text is read as JSON, or becomes null if it is none. A failure keeps
    // its code even when msg is of the wrong kind, as with 7, but a success with unreadable tips
    // becomes code 3.
    for (const auto& [record, code, result] :
         {std::tuple{R"({"code":0})", 0, "null"},
          {R"({"code":"0","result":[1]})", 0, "[1]"},
          {R"({"code":-125,"result":"{\"a\":1}"})", -125, R"({"a":1})"},
          {R"({"code":7,"result":"plain"})", 7, "null"},
          {R"({"code":7,"msg":{},"result":1})", 7, "null"},
          {R"({"code":0,"tips":[],"result":1})", 3, "null"},
          {R"({"result":1})", 3, "null"},
          {R"("")", 3, "null"}}) {
        const auto call = Replied(record);
        EXPECT_TRUE(call->IsDone()) << record;
        EXPECT_EQ(call->IsValid(), code == 0) << record;
        EXPECT_EQ(call->Error().code, code) << record;
        EXPECT_EQ(DumpJson(call->Result()), result) << record;
    }
}

TEST_F(ServiceTest, TypedCallbacksGetTheRecordOrAnError) {
    const auto outcome = [&](std::string_view record) {
        std::string text;
        // The reply is already in, and the callback has to run within this call: text is a local
        // that the lambdas hold by reference and that is returned right after.
        Replied(record)->AddCallback<Space>(
            [&](const Space& space) {
                // A refusal thrown by the success callback is passed to the error callback, which
                // gives "9 own".
                if (space.id == "own") throw ServiceException(9, "own", "");
                text = "space " + space.id;
            },
            [&](const RemoteError& error) { text = fmt::format("{} {}", error.code, error.msg); });
        return text;
    };
    // Typed replies are read more freely than host params: here the number 7 fills a text field.
    EXPECT_EQ(outcome(R"({"code":0,"result":{"space_id":7}})"), "space 7");
    EXPECT_EQ(outcome(R"({"code":0,"result":"{\"space_id\":8}"})"), "space 8");
    EXPECT_EQ(outcome(R"({"code":0})"), "space ");
    EXPECT_EQ(outcome(R"({"code":5,"msg":"gone"})"), "5 gone");
    EXPECT_EQ(outcome(R"({"code":0,"result":{"space_id":"own"}})"), "9 own");
    EXPECT_THAT(outcome(R"({"code":0,"result":[]})"), StartsWith("1 Message:"));
}

Task<std::string> FetchSpaceId() {
    const auto reply = co_await HttpRequest::HttpGetRequest(ServerPath::kGetSpace, {{"user", 1}});
    // Empty when the reply is an error, so the code is read from the reply and no exception has to
    // be caught.
    const auto space = reply->TryResultAs<Space>();
    co_return space ? space->id : fmt::format("error {}", reply->Error().code);
}

TEST_F(ServiceTest, HttpGoesThroughTheHostAndAnErrorDoesNotThrow) {
    host->Answer("api/proxy/userspace/zone/get_space", Space{"7"});
    EXPECT_EQ(Await(FetchSpaceId()), "7");
    EXPECT_EQ(DumpJson(host->calls[0].param),
              R"({"path":"api/proxy/userspace/zone/get_space","parameters":{"user":1}})");
    EXPECT_EQ(host->calls[0].options["method"], "GET");

    host->Fail(ServerPath::kGetSpace, {120005});
    EXPECT_EQ(Await(FetchSpaceId()), "error 120005");

    host->Answer("/p", Space{"8"});
    host->Hold("/p");
    HttpRequest::HttpPostRequest<Space>("/p", {}, [&](const Space& space) { heard = space.id; });
    EXPECT_EQ(DumpJson(host->calls.back().param), R"({"path":"/p","parameters":null})");
    RunSeconds(3);
    EXPECT_EQ(heard, "");
    host->Release("/p");
    RunFrames();
    EXPECT_EQ(heard, "8");
}

TEST_F(ServiceTest, AnAppServiceRepliesWhenItsRoutineEnds) {
    NativeManager::AddNativeService("Shop", {shop, &Shop::Serve});
    // A second entry under the same name, put straight on the bus. It does not answer the host
    // here: "buy" gets 5 and not 0, and once the service is removed the host gets code 2.
    EngineNABridge::Instance()->ServiceBus().RegisterFunction("Shop", [](auto) { return 0; });

    host->Call("Shop", "buy", 5);
    EXPECT_EQ(LastMessage(), R"({"code":0,"msg":"success","tips":"success","result":5})");
    host->Call("Shop", "refuse");
    EXPECT_EQ(LastMessage(), R"({"code":42,"msg":"no","tips":"sorry","result":{"left":0}})");
    host->Call("Shop", "break", 5);
    EXPECT_THAT(LastMessage(),
                MatchesRegex(R"(\{"code":1,"msg":"broken","tips":".+","result":5\})"));
    // What a reader cannot take is refused with code 3, whichever reader it was.
    host->Call("Shop", "read", "garbage");
    EXPECT_THAT(LastMessage(), testing::StartsWith(R"({"code":3,"msg":"expected)"));

    // The service is removed while this request is suspended. New requests get code 2, but this
    // one runs to its end and still returns 6.
    const auto waiting = host->Call("Shop", "wait", 6);
    NativeManager::RemoveNativeService("Shop");
    host->Call("Shop", "buy");
    EXPECT_EQ(LastMessage(), R"({"code":2,"msg":"Shop","tips":"","result":null})");
    EXPECT_FALSE(waiting->IsDone());
    RunFrames();
    EXPECT_EQ(waiting->Result(), 6);

    NativeManager::NativeCallEngine(WriteFrames(FrameType::Send, "99", {{"name", "Shop"}})[0]);
    EXPECT_EQ(LastMessage(), "\"\"");
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("the request has no params")));
}

TEST_F(ServiceTest, TextThatIsNoUtf8IsMendedAndARequestThatCannotBeReadIsRefused) {
    NativeManager::AddNativeService("Shop", {shop, &Shop::Serve});
    // Written by hand so that malformed bytes reach the reader as they are. The body is JSON
    // inside JSON, so its quotes are escaped, and fmt needs doubled braces.
    const auto request = [](std::string_view seq, std::string_view param) {
        return fmt::format(R"({{"ver":"2.0","type":"invokeService","seq":"{}","count":1,"index":0,)"
                           R"("body":"{{\"name\":\"Shop\",\"params\":{{\"action\":\"buy\",)"
                           R"(\"params\":\"{}\",\"options\":{{}}}}}}"}})",
                           seq, param);
    };
    // E9 is one malformed byte, and C0 80 is an overlong form whose two bytes are each replaced,
    // which makes three marks in all.
    NativeManager::NativeCallEngine(request("7", "caf\xE9 \xC0\x80"));
    EXPECT_EQ(LastMessage(),
              "{\"code\":0,\"msg\":\"success\",\"tips\":\"success\",\"result\":\"caf\uFFFD "
              "\uFFFD\uFFFD\"}");
    // Counted from 0: 137 bytes run up to and including the opening quote of the param, and "caf"
    // takes three more, so E9 stands at byte 140.
    EXPECT_THAT(Logged().back().text, testing::HasSubstr("\"7\" as U+FFFD, the first at byte 140"));

    // The frame's own JSON turns the two backslashes into one, which leaves the body with an
    // escape that JSON does not have. The frame itself can be read, so its seq is known and the
    // refusal can name the request.
    NativeManager::NativeCallEngine(request("8", R"(\\x)"));
    const std::string refusal = host->frames.back();
    EXPECT_THAT(LastMessage(), testing::StartsWith(R"({"code":3,"msg":"the message is no JSON)"));
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr(R"(refused the peer's request "8")")));

    // The host, which still waits, is answered again and never asked to send the request again.
    for (int beat = 0; beat < 5; ++beat) {
        NativeManager::NativeCallEngine(WriteFrames(FrameType::Heartbeat, "", {"8"})[0]);
        EXPECT_EQ(host->frames.back(), refusal);
    }
    EXPECT_EQ(
        std::ranges::count_if(
            host->frames, [](const std::string& frame) { return Contains(frame, "invokeRecall"); }),
        0);
}

TEST_F(ServiceTest, AServiceWhoseReceiverIsGoneIsNoService) {
    // Nothing else holds this Shop, and the registration does not keep it alive, so it is gone
    // before the call.
    NativeManager::AddNativeService("Shop", {New<Shop>(), &Shop::Serve});
    EXPECT_EQ(host->Call("Shop", "buy")->Error().code, ErrorCode::NoSuchService);
    NativeManager::AddNativeService("Shop", {shop, &Shop::Serve});
    EXPECT_EQ(host->Call("Shop", "buy", 1)->Result(), 1);
}

TEST_F(ServiceTest, ACallToOurOwnServiceStaysLocal) {
    NativeManager::AddNativeService("Shop", {shop, &Shop::Serve});
    EXPECT_EQ(NativeManager::SendNativeService("Shop", "buy", 5)->Result(), 5);
    // A local caller sees msg and tips joined as "no sorry", where the host gets the two apart.
    EXPECT_EQ(ToJsonText(NativeManager::SendNativeService("Shop", "refuse")->Error()),
              R"({"code":42,"msg":"no sorry","tips":"","result":{"left":0}})");
    EXPECT_THAT(host->frames, testing::IsEmpty());
}

TEST_F(ServiceTest, EventHandlersRunInOrderAndOnlyRefusalsAreReplied) {
    const auto other = NewShop("other");
    for (const auto& each : {shop, other, shop}) {
        NativeManager::AddNativeEvent("Paid", {each, &Shop::Hear});
    }
    // Takes out the last of the two equal handlers, which leaves shop, other, then the one that
    // throws and other again. The throw ends the round, so "shop1other1" is heard and the last
    // handler is not reached.
    NativeManager::RemoveNativeEvent("Paid", {shop, &Shop::Hear});
    NativeManager::AddNativeEvent("Paid", [](const Json&) { throw Error("broken"); });
    NativeManager::AddNativeEvent("Paid", {other, &Shop::Hear});

    for (const Json& payload : {Json{{"name", "Paid"}, {"body", 1}}, Json{{"name", "x"}}}) {
        const auto call = host->Call("unityxevent", "any", payload);
        EXPECT_TRUE(call->IsDone() && call->IsValid());
    }
    EXPECT_EQ(heard, "shop1other1");
    EXPECT_THAT(TakeErrors(), ElementsAre(StartsWith("Event exception:broken trace:")));

    // An event that cannot be heard is refused in the reply, and so is one that its handler
    // refuses.
    NativeManager::AddNativeEvent("Odd", [](const Json&) {
        throw ServiceException(ErrorCode::PaseError, "odd: too long", "");
    });
    for (const auto& [payload, problem] : std::vector<std::pair<Json, std::string>>{
             {Json(5), "the event has no name"},
             {Json::object(), "the event has no name"},
             {Json{{"name", nullptr}}, "the event has no name"},
             {Json{{"name", ""}}, "the event has no name"},
             {Json("x"), "the event has no name"},
             {Json{1}, "the event has no name"},
             {Json{{"name", 5}}, "name: expected a text, found 5"},
             {Json{{"name", "Odd"}}, "odd: too long"}}) {
        const auto call = host->Call("unityxevent", "any", payload);
        ASSERT_TRUE(call->IsDone()) << payload;
        EXPECT_EQ(call->Error().code, ErrorCode::PaseError) << payload;
        EXPECT_EQ(call->Error().msg, problem) << payload;
        EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr(problem))) << payload;
    }
}

TEST_F(ServiceTest, ConnectionsServeAndHearUntilTheirScopeEnds) {
    {
        const Connection serving =
            NativeManager::ConnectNativeService("Shop", {shop, &Shop::Serve});
        Connection hearing = NativeManager::ConnectNativeEvent("Paid", {shop, &Shop::Hear});
        EXPECT_EQ(host->Call("Shop", "buy", 3)->Result(), 3);
        host->Call("unityxevent", "any", Json{{"name", "Paid"}, {"body", 1}});
        // Assigning an empty Connection ends the old one at once, so the event with body 2 is not
        // heard.
        hearing = {};
        host->Call("unityxevent", "any", Json{{"name", "Paid"}, {"body", 2}});
    }
    EXPECT_EQ(heard, "shop1");
    EXPECT_EQ(host->Call("Shop", "buy")->Error().code, ErrorCode::NoSuchService);
}

TEST_F(ServiceTest, TheRelayVisitsItsSlotsInOrderAndWaitsForEach) {
    const auto relay = NativeIMManager::Instance();
    relay->Init();
    std::map<int, Ref<Shop>> receivers;
    for (const int slot : {15, 1, 14, 6, 10}) {
        receivers[slot] = NewShop(std::to_string(slot));
        relay->AddIMReceive(static_cast<ImType>(slot), {receivers[slot], &Shop::Receive});
    }
    relay->AddIMReceive(ImType::Friends, {New<Shop>(), &Shop::Receive});
    EXPECT_THROW(relay->RemoveIMReceive(ImType::MaxCount), OutOfRangeError);
    const auto gate = New<CallbackWaitDisposableBarrier>();
    receivers[6]->gate = gate;

    EXPECT_TRUE(host->Call("UnityIM", "Other", ",")->IsDone());
    const auto message = host->SendIM(",");
    RunSeconds(3);
    // Slot 6 has heard the message and waits at its gate, so 10, 14 and 15 have not been visited.
    // The order is that of the slot numbers, not that of AddIMReceive.
    EXPECT_EQ(heard, "1,6,");
    EXPECT_FALSE(message->IsDone());
    gate->Dispose();
    RunFrames();
    EXPECT_EQ(heard, "1,6,10,14,15,");
    // Each receiver writes its name to the result, so the last one visited decides the reply.
    EXPECT_EQ(message->Result(), "15");
    EXPECT_EQ(LastMessage(), R"({"code":0,"msg":"success","tips":"success","result":"15"})");
}

}  // namespace
}  // namespace diorama
