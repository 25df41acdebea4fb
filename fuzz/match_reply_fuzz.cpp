// Any reply of the server to a match's start (the input's first line) and to its polls (the
// rest), each JSON or else text: the home screen shows the match or refuses it, and the match can
// be left and entered again.

#include "features/home/net/home_net.h"
#include "support/home_match.h"

namespace diorama {

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
    static fuzz::HomeMatch home;
    const auto [start, poll] = fuzz::FirstLine({data, size});
    const std::string startPath(HomeNet::StartMatchSpaceUrl);
    const std::string pollPath(HomeNet::PollMatchSpaceUrl);
    home.app.phone.Override(startPath, {.result = fuzz::JsonOrText(start)}, 1);
    home.app.phone.Override(pollPath, {.result = fuzz::JsonOrText(poll)});
    home.Enter();
    // Past the first poll, at the match's tenth second.
    home.app.RunFrames(11 * 30);
    home.app.phone.Restore(pollPath);
    home.Leave();
    return 0;
}

}  // namespace diorama
