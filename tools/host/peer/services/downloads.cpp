// Downloads that the library asks for ahead of time, such as the next track of a playlist. The
// phone keeps no cache here: it records the address and answers at once.

#include "host/peer/topic.h"

namespace host {
namespace {

const Topic kDownloads([](Phone& phone) {
    phone.services.Serve("DownloadService/DownloadTask", [&](const Call& call) {
        phone.Show("download", Text(call.params, "remoteUrl"));
        return Json();
    });
});

}  // namespace
}  // namespace host
