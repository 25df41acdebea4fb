/*
 * Checks how the server clock and the local user query take in a scripted host's answers. The
 * answer is set first, then the request starts, and frames must run before it arrives; the clock
 * goes on from it with engine time.
 */
#include "bridge/native_service_util.h"
#include "bridge/server_time.h"
#include "support/host/host_test.h"

namespace diorama {
namespace {

constexpr std::int64_t kServerTime = 1'800'000'000'123;

using HostQueriesTest = test::HostTest;

TEST_F(HostQueriesTest, TheServersClockRunsOnFromTheLastGoodAnswer) {
    // Without an answer the clock counts engine time from zero, cut to whole seconds: 1.999 gives
    // 1.
    engine::Time::Skip(1.999);
    EXPECT_EQ(ServerTimeTool::GetServerTime(), 1);

    host->Answer(HostApi::AppConfig::kGetServerTime, {{"serviceTime", kServerTime}});
    Await(AppStartTaskRefactor::StartGetServiceTimeTask());
    EXPECT_EQ(ServerTimeTool::GetServerTimeByMilliSecond(), kServerTime);

    for (const char* bad : {R"({"serviceTime":0})", R"({"serviceTime":"x"})", "{}", "7"}) {
        host->Answer(HostApi::AppConfig::kGetServerTime, ParseJson(bad));
        Await(AppStartTaskRefactor::StartGetServiceTimeTask());
    }
    // The four bad rounds took a frame each, so this skip makes it 2.5 s since the good answer.
    engine::Time::Skip(2.5 - 4 * kFrameSeconds);
    EXPECT_NEAR(ServerTimeTool::GetServerTimeByMilliSecond() - kServerTime, 2500, 1);
}

TEST_F(HostQueriesTest, TheTimeTaskSetsTheClockUnlessItWasStopped) {
    host->Answer(HostApi::GlobalSettingService::kGetServerTime, {{"serviceTime", kServerTime}});
    const auto stopped = New<GetServiceTimeTask>();
    stopped->Start();
    // Stopped before a frame has run, the task must leave the clock alone, still in its first
    // second.
    stopped->Stop();
    RunFrames();
    EXPECT_EQ(ServerTimeTool::GetServerTime(), 0);

    const auto task = New<GetServiceTimeTask>();
    task->Start();
    RunFrames();
    timed::TaskManager::Instance()->Update();
    EXPECT_TRUE(task->IsFinish());
    EXPECT_EQ(ServerTimeTool::GetServerTimeByMilliSecond(), kServerTime);
}

TEST_F(HostQueriesTest, TheLocalUserIsReadOrAbsentAndTheQueryCanBeCancelled) {
    std::string heard;
    const auto query = [&](const char* result) {
        host->Answer(HostApi::NativeAccountService::kGetLocalUserInfo, ParseJson(result));
        return NativeServiceUtil::QueryLocalUserInfo([&](std::optional<LocalUserInfoMsg> user) {
            heard += user ? user->userid + user->UserTags.at(0).TagId : "-";
        });
    };
    for (const char* result : {R"({"userid":"7","tag":[{"id":"t"}]})", "null", R"({"tag":1})"}) {
        query(result);
        RunFrames();
    }
    // A cancelled query adds nothing: the two dashes come from null and from the tag that is no
    // list.
    query("null")->Cancel();
    RunFrames();
    EXPECT_EQ(heard, "7t--");
}

}  // namespace
}  // namespace diorama
