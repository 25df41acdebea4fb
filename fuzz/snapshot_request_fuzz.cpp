// Any request of the host for pictures, while the user's room is open: the input's first line is
// the action of "SnapshotService" and the rest its parameters, JSON or else text. Each is
// answered, with pictures or with none.

#include "support/app_on_phone.h"

namespace diorama {

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
    static fuzz::AppOnPhone app(true);
    if (!app.Show("SpaceScene", {{"userId", "10001"}, {"cameraFovType", 1}})) std::abort();
    const auto [action, params] = fuzz::FirstLine({data, size});
    app.Call("SnapshotService/" + action, fuzz::JsonOrText(params));
    app.Settle();
    app.Forget();
    return 0;
}

}  // namespace diorama
