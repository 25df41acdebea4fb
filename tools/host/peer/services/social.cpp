// Badges, sharing, private messages and the vibrator.

#include "host/peer/topic.h"

namespace host {
namespace {

const Topic kSocial([](Phone& phone) {
    phone.services.Serve("RedDotService/getRedDot", [&](const Call& call) {
        const std::string type = Text(call.params, "type");
        return Json{{"count", phone.Sample("badges").value(type, 0)}, {"type", type}};
    });

    for (const auto& [name, notice] : {
             std::pair("ShareService/shareHomepage", "the share sheet opens"),
             std::pair("UnityImService/unitySendMessage", "a private message is sent"),
         }) {
        phone.services.Serve(name, [&phone, notice](const Call& call) {
            phone.Show("notice", notice, call.params);
            return Json();
        });
    }
    phone.services.Accept("VibrationService/Vibration");
});

}  // namespace
}  // namespace host
