// Badges, sharing and the vibrator.

#include "host/peer/page_view.h"
#include "host/peer/topic.h"

namespace host {
namespace {

constexpr char kShareSheet[] = "share_sheet";

/// The code of a share that the user let go of; the scenes hear it only as a share that failed.
constexpr int kShareCancelled = -1;

/// Whether the sheet on top was left by its button, which shares, and not by back.
struct ShareSheet {
    bool shared = false;
};

const Topic kSocial([](Phone& phone) {
    phone.services.Serve("RedDotService/getRedDot", [&](const Call& call) {
        const std::string type = Text(call.params, "type");
        return Json{{"count", phone.Sample("badges").value(type, 0)}, {"type", type}};
    });

    // The phone's share sheet over the lower part of the scene, for a room ("shareHomepage", which
    // it answers as it closes) or an apartment (the scene's message "share"). Its button shares;
    // back, or a tap beside it, lets the share go.
    phone.pages.AddRoute(
        kShareSheet,
        {.onClose =
             [&](const Json&) {
                 if (!std::exchange(phone.State<ShareSheet>().shared, false)) {
                     throw Refusal(kShareCancelled, "取消分享");
                 }
                 phone.Show("toast", "已分享");
                 return Json();
             },
         .covers = false,
         .title = "分享到",
         .choices =
             [&](const Json&) {
                 return std::vector<PageChoice>{{"分享给好友", [&](const std::string&) {
                                                     phone.State<ShareSheet>().shared = true;
                                                     phone.pages.Close();
                                                 }}};
             },
         .pictureKey = "cover"});
    phone.services.ServeLate("ShareService/shareHomepage",
                             [&](const Call& call, const ReplyHandler& respond) {
                                 phone.pages.OpenNative(kShareSheet, call.params, respond);
                             });
    phone.services.Listen("share", [&](const Json& params) {
        phone.pages.OpenNative(kShareSheet, params, [](const Reply&) {});
    });
    // The moment photo's save: the phone keeps the picture in its album.
    phone.services.Listen("saveMomentsShoot", [&](const Json& params) {
        phone.Show("toast", PictureBytes(phone, Text(params, "path")) ? "已保存" : "保存失败");
    });
    phone.services.Accept("VibrationService/Vibration");
});

}  // namespace
}  // namespace host
