/*
 * Keeps the server's clock as one shared offset from the local time since the start, so a reading
 * only adds the two and costs no call to the host. The host's stamp reaches the offset through
 * OnCallBack, whether the coroutine or the timed task asked for it.
 */
#include "bridge/server_time.h"

#include <algorithm>

#include "base/global.h"
#include "bridge/native_manager.h"
#include "bridge/native_service_util.h"
#include "engine/platform/clock.h"

namespace diorama {
namespace {

// Far beyond any date, yet small enough that no sum with it overflows.
constexpr std::int64_t kLargestStamp = std::int64_t{1} << 62;

struct Sync {
    std::int64_t localTimeOffset = 0;
};

std::int64_t LocalMilliseconds() {
    return ServerTimeTool::ConvertToMilliseconds(engine::Time::RealSinceStart());
}

}  // namespace

void ServerTimeTool::UpdateTimeStamp(std::int64_t time) {
    // A stamp of 1,700,000,000,000 that arrives at 5,000 local milliseconds stores
    // 1,699,999,995,000, and at 8,000 the clock then reads 1,700,000,003,000. The clamp comes
    // before the subtraction, which could otherwise overflow for an extreme stamp.
    Global<Sync>::Get().localTimeOffset =
        std::clamp(time, -kLargestStamp, kLargestStamp) - LocalMilliseconds();
}

std::int64_t ServerTimeTool::GetServerTimeByMilliSecond() {
    return Global<Sync>::Get().localTimeOffset + LocalMilliseconds();
}

KindedDateTime ServerTimeTool::GetServerTimeDateTime() {
    return TimeUtility::UnixMillTimeStampToDateTime(GetServerTimeByMilliSecond());
}

std::int64_t ServerTimeTool::ConvertToMilliseconds(float seconds) {
    return static_cast<std::int64_t>(seconds * 1000.0f);
}

Task<> AppStartTaskRefactor::StartGetServiceTimeTask() {
    const auto reply =
        co_await NativeManager::SendNativeService(HostApi::AppConfig::kGetServerTime);
    OnCallBack(NativeServiceUtil::ServiceTimeOf(*reply));
}

void AppStartTaskRefactor::OnCallBack(std::int64_t timeStamp) {
    if (timeStamp != 0) ServerTimeTool::UpdateTimeStamp(timeStamp);
}

void GetServiceTimeTask::OnStart() {
    NativeServiceUtil::GetServiceTime(this, &AppStartTaskRefactor::OnCallBack);
}

void GetServiceTimeTask::Update() {
    if (Success) Finish();
}

}  // namespace diorama
