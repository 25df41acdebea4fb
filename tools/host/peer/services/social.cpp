// Badges, sharing and the vibrator.

#include "host/peer/topic.h"

namespace host {
namespace {

const Topic kSocial([](Phone& phone) {
    phone.services.Serve("RedDotService/getRedDot", [&](const Call& call) {
        const std::string type = Text(call.params, "type");
        return Json{{"count", phone.Sample("badges").value(type, 0)}, {"type", type}};
    });

    phone.services.Serve("ShareService/shareHomepage", [&phone](const Call& call) {
        phone.Show("notice", "the share sheet opens", call.params);
        return Json();
    });
    phone.services.Accept("VibrationService/Vibration");
});

}  // namespace
}  // namespace host
