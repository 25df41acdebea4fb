#pragma once

#include "bridge/x_log.h"

namespace diorama {

/// The launch log: one line in the host's log for each milestone of the start.
class StopWatchHelper {
public:
    using Text = std::string_view;

    static constexpr Text Tag = "[AppLaunch]";

    static void AppLaunchLog(Text tag, Text message) {
        XLog::LogAppLaunch(Tag, fmt::format("{}|{}", tag, message));
    }

    static void AppLaunchLogBegin(Text phase) { AppLaunchLog(phase, "Start"); }
    static void AppLaunchLogEnd(Text phase) { AppLaunchLog(phase, "End"); }

    static void AppLaunchLogBegin(Text phase1, Text phase2) {
        AppLaunchLogBegin(fmt::format("{}|{}", phase1, phase2));
    }
    static void AppLaunchLogEnd(Text phase1, Text phase2) {
        AppLaunchLogEnd(fmt::format("{}|{}", phase1, phase2));
    }
};

}  // namespace diorama
