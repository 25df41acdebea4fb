/*
 * Exercises the library's requests and service calls against the test phone and checks both ends:
 * the code a call finishes with and the errors the phone's journal holds. Calls are asynchronous,
 * so the cases send one, let the fixture run frames until it is done and only then read its
 * outcome. The upload and picture cases go on to fetch from the phone's web server with a plain
 * HTTP client. The pattern case at the end needs no phone and checks the JSON matcher alone.
 */
#include "support/phone/phone_test.h"

#include <httplib.h>

#include "bridge/http_request.h"
#include "bridge/native_manager.h"

namespace host {
namespace {

using diorama::HttpRequest;
using diorama::NativeManager;
using testing::ElementsAre;
using testing::HasSubstr;

class PhoneTest : public test::PhoneTest {
protected:
    /// The code that a call of the library ends with.
    int CodeOf(const base::Ref<diorama::AsyncService>& call) {
        // A reply comes only while frames run, so this steps them until the call is done. If it
        // never is, the expectation fails but the code is still read, since EXPECT does not end
        // the test.
        EXPECT_TRUE(RunUntil([&] { return call->IsDone(); }));
        return call->Error().code;
    }
};

TEST_F(PhoneTest, WhatItCannotAnswerIsAnErrorOnBothSides) {
    phone.services.Get("/api/rooms", [](const Call& call) -> Json {
        // A Refusal is a proper answer: id 0 ends the call with 404 and leaves the journal empty.
        // A missing id makes `at` throw instead, which ends the call with 1 and is journalled.
        if (call.params.at("id") == 0) throw Refusal(404, "no such room");
        return call.params;
    });
    EXPECT_EQ(CodeOf(HttpRequest::HttpGetRequest("api/rooms", {{"id", 1}})), 0);
    EXPECT_EQ(CodeOf(HttpRequest::HttpGetRequest("/api/rooms", {{"id", 0}})), 404);
    EXPECT_THAT(phone.journal.TakeErrors(), ElementsAre());

    // Code 1 goes with a call that is known but given something it cannot take: no `id`, the wrong
    // method, an unknown page. Code 2 goes with a path or method that nothing answers to.
    EXPECT_EQ(CodeOf(HttpRequest::HttpGetRequest("api/rooms", {{"di", 1}})), 1);
    EXPECT_EQ(CodeOf(HttpRequest::HttpPostRequest("api/rooms", {{"id", 1}})), 1);
    EXPECT_EQ(CodeOf(HttpRequest::HttpGetRequest("api/brooms")), 2);
    EXPECT_EQ(CodeOf(NativeManager::SendNativeService("ToastService", "burn")), 2);
    EXPECT_EQ(CodeOf(NativeManager::SendNativeService("PageRouterService", "push",
                                                      {{"routePath", "attic"}})),
              1);
    // A direct host call has no call object to carry a code, so its failure arrives as an
    // exception, and is journalled all the same.
    EXPECT_THROW(engine::Platform::Get().CallHost("Host", "GetDouble", {"key", 1}), std::exception);
    EXPECT_THAT(
        phone.journal.TakeErrors(),
        ElementsAre(HasSubstr("'id'"), HasSubstr("takes GET"), HasSubstr("api/brooms"),
                    HasSubstr("ToastService/burn"), HasSubstr("attic"), HasSubstr("GetDouble")));
}

TEST_F(PhoneTest, AnOverrideAndADelayLastAsLongAsTheyAreTold) {
    const auto ask = [] { return NativeManager::SendNativeService("AppConfig", "getServerTime"); };
    // The trailing 1 is the number of calls each setting lasts for. The first call uses up both,
    // so the second gets its normal answer with code 0.
    phone.Override("AppConfig/getServerTime", {.code = 500}, 1);
    phone.Delay("AppConfig/getServerTime", 8, 1);
    const auto late = ask();
    EXPECT_EQ(CodeOf(ask()), 0);
    // The frames that CodeOf ran for the second call add to these 7.5 seconds. Together they must
    // stay under the delay of 8, or the late call would already be done.
    RunSeconds(7.5);
    EXPECT_FALSE(late->IsDone());
    EXPECT_EQ(CodeOf(late), 500);
}

TEST_F(PhoneTest, ARestartKeepsTheStoreButNoReplyOfTheRunBefore) {
    ReplyHandler stale;
    phone.services.ServeLate("Slow/call", [&](const Call&, ReplyHandler respond) {
        // Only the first run's handler is kept. Without the check the second call would replace
        // it, and `stale` would then answer the live call.
        if (!stale) stale = respond;
    });
    NativeManager::SendNativeService("Slow", "call");
    engine::Platform::Get().CallHost("Host", "SaveInt", {"age", 7});
    // The request must reach the service before the restart, or there would be no old handler to
    // call later.
    RunFrames(2);

    Restart();
    const auto call = NativeManager::SendNativeService("Slow", "call");
    RunFrames(2);
    stale({});
    RunFrames(2);
    EXPECT_FALSE(call->IsDone());
    const engine::Platform& platform = engine::Platform::Get();
    EXPECT_EQ(platform.CallHost<int>("Host", "GetInt", {"age", 0}), 7);
    // The key holds the number 7, so asking for it as text gives the default passed in the call.
    EXPECT_EQ(platform.CallHost<std::string>("Host", "GetString", {"age", "none"}), "none");
}

TEST_F(PhoneTest, AnUploadedImageCanBeFetched) {
    const Path file = TempFolder() / "photo.png";
    base::WriteFileAtomically(file, "pixels");
    const auto call =
        NativeManager::SendNativeService("ImageService", "uploadImage", {{"path", file.string()}});
    ASSERT_EQ(CodeOf(call), 0);

    const std::string url = Text(call->Result(), "url");
    // Splits the address before its path: the client is built from scheme, host and port, and Get
    // takes the rest.
    const std::size_t path = url.find("/uploads");
    httplib::Client client(url.substr(0, path));
    EXPECT_EQ(client.Get(url.substr(path))->body, "pixels");
    // Both ends of a byte range are included, so 0-1 is two bytes.
    EXPECT_EQ(client.Get("/host/app.json", {{"Range", "bytes=0-1"}})->body.size(), 2);
}

TEST_F(PhoneTest, APictureAskedForInASizeIsTheSamePicture) {
    const std::string base = phone.Web().Url("");
    // The base address ends in a slash, which is cut off because the client takes only scheme,
    // host and port.
    httplib::Client client(base.substr(0, base.size() - 1));
    const auto plain = client.Get("/host/app.json");
    ASSERT_TRUE(plain);
    // The size follows an & with no ? before it, so it is part of the path and not a query. The
    // server has to cut it off to find the file.
    for (const char* path : {"/host/app.json&mid=1", "/host/app.json&mid=1&x=2"}) {
        const auto sized = client.Get(path);
        ASSERT_TRUE(sized) << path;
        EXPECT_EQ(sized->status, 200) << path;
        EXPECT_EQ(sized->body, plain->body) << path;
    }
    // Nothing outside the served folder, nor what is not there.
    for (const char* path : {"/host/missing.png&mid=1", "/host/../../../etc/passwd&mid=1"}) {
        const auto refused = client.Get(path);
        EXPECT_TRUE(!refused || refused->status >= 400) << path;
    }
}

TEST(Patterns, MatchWhatTheyName) {
    const Json record = Json::parse(
        R"({"call": "a/b", "n": 1, "list": [1, {"x": 2, "y": 3}], "text": "{\"k\": 1}"})");
    for (const auto& [pattern, matches] : {std::pair{R"({"call": "a*b", "n": 1.0})", true},
                                           {R"({"call": "a/*/b"})", false},
                                           {R"({"call": "*/*", "n": "*", "gone": null})", true},
                                           {R"({"gone": "*"})", false},
                                           {R"({"n": "1"})", false},
                                           {R"({"list": [1, {"x": 2}]})", true},
                                           {R"({"list": [1]})", false},
                                           {R"({"text": {"k": 1}})", true},
                                           {R"({"call": {}})", false}}) {
        EXPECT_EQ(Matches(record, Json::parse(pattern)), matches) << pattern;
    }
}

}  // namespace
}  // namespace host
