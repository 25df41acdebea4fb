// Any request of the host's avatar editor to the dress-up scene: the input's first line is the
// action of "UnityDressEditService" and the rest its parameters, JSON or else text. Each is
// answered, and the scene is still there to answer the next.

#include "support/app_on_phone.h"

namespace diorama {

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
    static fuzz::AppOnPhone app;
    if (!app.Show("UserAvatarSettings", {{"sex", "2"}, {"isRegister", false}})) std::abort();
    const auto [action, params] = fuzz::FirstLine({data, size});
    app.Call("UnityDressEditService/" + action, fuzz::JsonOrText(params));
    app.RunFrames(5);
    app.Settle();
    app.Forget();
    return 0;
}

}  // namespace diorama
