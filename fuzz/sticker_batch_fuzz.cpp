// Any request of the host for doll stickers: the input's first line is the action of
// "DollStickerService" and the rest its parameters, JSON or else text. Each is answered; a batch
// renders what it can for a second, and then the renderer is torn down.

#include "support/app_on_phone.h"

namespace diorama {

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
    static fuzz::AppOnPhone app(true);
    const auto [action, params] = fuzz::FirstLine({data, size});
    app.Call("DollStickerService/" + action, fuzz::JsonOrText(params));
    app.RunFrames(30);
    app.Call("DollStickerService/FinishScreenshot", {});
    app.Settle();
    app.Forget();
    return 0;
}

}  // namespace diorama
