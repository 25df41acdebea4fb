// The development host's pipe on its own: what it remembers of the library's requests.

#include "host/peer/pipe.h"

#include <gtest/gtest.h>

namespace host {
namespace {

TEST(PipeTest, ALateCopyIsNoNewsAndALongSessionKeepsABoundedMemoryOfNumbers) {
    std::vector<std::string> handedOn;
    Pipe pipe([](std::string) {},
              [&](const std::string& seq, const Json&) { handedOn.push_back(seq); });
    const auto receive = [&](int seq) {
        for (const std::string& frame :
             WriteFrames(kRequestFrame, std::to_string(seq), Json(seq))) {
            pipe.Receive(frame);
        }
    };

    // One that is never answered stays known however many come after it.
    receive(0);
    for (int seq = 1; seq <= 20'000; ++seq) {
        receive(seq);
        receive(seq);  // A copy right behind it.
        pipe.Answer(std::to_string(seq), Json(seq));
        pipe.Update(0.01);
    }
    receive(0);
    receive(19'990);

    EXPECT_EQ(handedOn.size(), 20'001u);
    EXPECT_LE(pipe.RememberedRequests(), 5'000u);
}

}  // namespace
}  // namespace host
