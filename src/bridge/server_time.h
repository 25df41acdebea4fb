#pragma once

#include <cstdint>

#include "base/task.h"
#include "kit/time_utility.h"
#include "kit/timed_task.h"

namespace diorama {

/// The server's clock: the last time it gave, moved on by our real time. Until it has given one,
/// this reads as the time since the start.
class ServerTimeTool {
public:
    /// `time` is in Unix milliseconds.
    static void UpdateTimeStamp(std::int64_t time);

    static std::int64_t GetServerTimeByMilliSecond();
    static std::int64_t GetServerTime() { return GetServerTimeByMilliSecond() / 1000; }

    /// In the device's zone.
    static KindedDateTime GetServerTimeDateTime();

    /// Multiplied in single precision, and truncated.
    static std::int64_t ConvertToMilliseconds(float seconds);
};

class AppStartTaskRefactor {
public:
    /// Asks the host for the server's time. A bad answer leaves the clock as it was.
    static Task<> StartGetServiceTimeTask();

    /// Sets the server's clock, unless `timeStamp` is 0.
    static void OnCallBack(std::int64_t timeStamp);
};

/// The same fetch as a timed task, from the host's other service.
class GetServiceTimeTask final : public timed::BaseTask {
public:
    void OnStart() override;
    void Update() override;
    void OnStop() override { IsStopRequested = true; }

    bool Success = false;  ///< The host has answered, if only with an error.
    bool IsStopRequested = false;
};

}  // namespace diorama
