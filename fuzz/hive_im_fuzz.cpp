// Any instant message reaching the apartment of 880002 once it has opened, or what a departure's
// message carries: the relay answers it, and the apartment closes with every call answered.

#include "support/app_on_phone.h"

namespace diorama {
namespace {

using Json = fuzz::AppOnPhone::Json;

/// The input as an envelope, when it is one; else as the content of a departure from 880002.
Json Envelope(std::string_view input) {
    return fuzz::ImEnvelope(input, {"QX:RemoveMember", "10002", "880002", 3}, std::string(input));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
    static fuzz::AppOnPhone app;
    if (!app.Open("HiveScene", {{"groupId", "880002"}, {"applySource", 2}})) std::abort();
    app.RunFrames(60);
    app.SendIm(Envelope({data, size}));
    app.RunFrames(30);
    app.CloseAll();
    app.Settle();
    app.Forget();
    return 0;
}

}  // namespace diorama
