// What the library tells the host without waiting: events, analytics and exceptions.

#include "host/peer/topic.h"

namespace host {
namespace {

const Topic kReports([](Phone& phone) {
    phone.services.Serve("xevent/postEvent", [&](const Call& call) {
        phone.services.Notify(Text(call.params, "name"), Member(call.params, "body"));
        return Json();
    });

    phone.services.Accept("StaticService/track");
    phone.services.Accept("StaticService/performanceTrack");

    // The exception is in the library's log too, and counts as an error there.
    phone.services.Accept("ExceptionReportService/unityReport");
});

}  // namespace
}  // namespace host
