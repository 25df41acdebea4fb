/*
 * Checks what the logger, the analytics helper and the page calls hand to a scripted host, and
 * what they make of its answers. The fixture's host records log lines, calls and raw frames in
 * order, so the tests compare exact text and index into those records. An answer is scripted with
 * Answer or Fail before the call, and reaches the callback while RunFrames runs.
 */
#include "bridge/business_track_helper.h"
#include "bridge/engine_to_native.h"
#include "bridge/native_manager.h"
#include "bridge/x_log.h"
#include "support/host/host_test.h"

namespace diorama {
namespace {

using testing::ElementsAre;
using testing::StartsWith;
using Line = test::ScriptedHost::LogLine;

using HostClientsTest = test::HostTest;

TEST_F(HostClientsTest, TheLoggerDropsLinesBelowTheHostsThreshold) {
    // The threshold counts from InitLog on: the level 0 line before it still gets out, then info
    // is dropped while level 2, equal to the threshold, passes.
    host->statics["enabledLogLevel"] = 2;
    XLog::LogDebug("", "early");
    XLog::InitLog();
    XLog::LogInfo("dropped");
    XLog::LogWarning("boot", "slow");
    XLog::LogFormat(XLogLevel::Error, "{1}{0}", 1, "a");
    EXPECT_THAT(host->log,
                ElementsAre(Line{0, "early"}, Line{2, "tag: boot log: slow"}, Line{3, "a1"}));

    XLog::LogException("boot", std::make_exception_ptr(Error("broken")), "load");
    EXPECT_THAT(host->log.back().text,
                StartsWith("tag: boot log: load + Exception msg: + broken + trace: + "));
}

TEST_F(HostClientsTest, AnalyticsCarryOptionsOnlyWhenAFlagIsSet) {
    using Track = BusinessTrackHelper;
    Track::ClickWidget({});
    EXPECT_EQ(DumpJson(host->Sent(HostApi::StaticService::kTrack)),
              R"([{"event":"clickWidget","params":{}}])");

    Track::Builder builder;
    // The second SetPage replaces the value but keeps its place before duration_time, and 1 << 40
    // shows that a duration wider than 32 bits survives.
    builder.SetPage("a").SetDurationTime(1LL << 40).SetPage("b").SetParam("remark", {{"on", "1"}});
    Track::CustomPerformanceEvent(builder, "opcp_spaceLoadCP1");
    Track::CustomPerformanceEvent({}, "opcp_spaceLoadCP2", false, true);
    EXPECT_EQ(DumpJson(host->Tracked("opcp_spaceLoadCP1")),
              R"([{"page":"b","duration_time":1099511627776,"remark":{"on":"1"}}])");
    EXPECT_EQ(host->calls[1].action, "performanceTrack");
    EXPECT_EQ(host->calls[1].options.size(), 2);
    EXPECT_THAT(DumpJson(host->calls[2].options),
                StartsWith(R"({"fullSampleRate":false,"online":true,)"));
}

TEST_F(HostClientsTest, ARecalledPageCallKeepsItsParametersThoughItsRecordWasReused) {
    const Ref<IEngineToNative> pages = New<EngineToNative>();
    const auto data = NativePage::SendData::GetIns(HostRoute::kProfilePage);
    data->Data["userId"] = "7";
    pages->OpenNativePage(data, ServiceConstant::OpenPageAction);
    EXPECT_EQ(DumpJson(host->Sent(HostApi::PageRouterService::kPush)),
              R"([{"routePath":"profile_page","params":{"userId":"7"}}])");
    EXPECT_TRUE(data->Data.empty() && data->RoutePath.empty());

    EXPECT_EQ(NativePage::SendData::GetIns("other"), data);
    // The resend must repeat frame 0 word for word, although the record behind it is already
    // emptied and handed out again for "other".
    NativeManager::NativeCallEngine(WriteFrames(FrameType::Resend, "1", nullptr)[0]);
    EXPECT_EQ(host->frames.at(1), host->frames[0]);
    EXPECT_THROW(pages->SendUIAction("", nullptr), Error);
}

TEST_F(HostClientsTest, APageCallsOutcomeIsAFlagAndAText) {
    const Ref<IEngineToNative> pages = New<EngineToNative>();
    constexpr HostAction pop = HostApi::PageRouterService::kPop;
    const auto outcome = [&] {
        std::string text;
        pages->SendToNative(pop.service, pop.action, {}, nullptr, [&](bool success, auto answer) {
            text = fmt::format("{} {}", success, answer);
        });
        RunFrames();
        return text;
    };
    // An object with input_text yields that text, even when it comes as JSON inside a string;
    // other values stay JSON, except that null gives no text and a plain string loses its quotes.
    for (const auto& [result, text] : {std::pair{R"({"input_text":"hi"})", "true hi"},
                                       {R"("{\"input_text\":\"hi\"}")", "true hi"},
                                       {R"({"a":1})", R"(true {"a":1})"},
                                       {"null", "true "},
                                       {"[1]", "true [1]"},
                                       {R"("done")", "true done"}}) {
        host->Answer(pop, ParseJson(result));
        EXPECT_EQ(outcome(), text);
    }
    // Of a failure only the 3 reaches the callback, not "lost".
    host->Fail(pop, {3, "lost"});
    EXPECT_EQ(outcome(), "false 3");
}

}  // namespace
}  // namespace diorama
