// Any instant message reaching the private chat with 10002 while it is chatting: the relay
// answers it, and the chat is still there to answer the next.

#include "support/app_on_phone.h"

namespace diorama {
namespace {

using fuzz::AppOnPhone;
using Json = AppOnPhone::Json;

/// The host's chat page, as it opens the conversation with 10002.
const Json kChatPage = {{"userId", "10002"},
                        {"previousPage", "PagePrivateLetterChat"},
                        {"opSessionId", "fuzz"},
                        {"isShowAvatar", 0},
                        {"IsShowDefaultBg", false}};

/// The input as an envelope, when it is one; else as the content of the friend's action.
Json Envelope(std::string_view input) {
    return fuzz::ImEnvelope(input, {"QX:ActiveAction", "10002", "10002", 1}, std::string(input));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
    static AppOnPhone app;
    if (!app.Show("PrivateChatScene", kChatPage)) std::abort();
    app.SendIm(Envelope({data, size}));
    app.RunFrames(10);
    app.Settle();
    app.Forget();
    return 0;
}

}  // namespace diorama
