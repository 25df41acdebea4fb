// Toasts, alerts and the busy indicator.

#include "host/peer/topic.h"

namespace host {
namespace {

const Topic kToasts([](Phone& phone) {
    phone.services.Serve("ToastService/showToast", [&](const Call& call) {
        phone.Show("toast", Text(call.params, "showText"), call.params);
        return Json();
    });
    phone.services.Serve("ToastService/showNormalDialog", [&](const Call& call) {
        phone.Show("dialog", Text(call.params, "title"), call.params);
        return Json();
    });
    // The user agrees. A scenario overrides the result with "negative" for one who does not.
    phone.services.Serve("WidgetService/dialog_widget", [&](const Call& call) {
        phone.Show("dialog", Text(call.params, "title"), call.params);
        return Json("positive");
    });
    phone.services.Accept("ToastService/showWindowLoading");
    phone.services.Accept("ToastService/hidWindowLoading");
});

}  // namespace
}  // namespace host
