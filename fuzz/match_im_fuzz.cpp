// Any instant message reaching the home screen while it waits for a match: the relay answers it,
// and whatever it did, the match can be left and entered again.

#include "support/home_match.h"

namespace diorama {
namespace {

using Json = fuzz::AppOnPhone::Json;

/// The input as an envelope, when it is one; else as what the server's push carries.
Json Envelope(std::string_view input) {
    return fuzz::ImEnvelope(input, {"QX:ServerToUnityStatusIMMessage", "10000", "10001", 1},
                            Json{{"content", std::string(input)}});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
    static fuzz::HomeMatch home;
    home.Enter();
    home.app.SendIm(Envelope({data, size}));
    home.app.RunFrames(10);
    home.Leave();
    return 0;
}

}  // namespace diorama
