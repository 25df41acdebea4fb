// The development host's pipe against the library's: two implementations of one protocol.

#include "bridge/engine_na_bridge.h"
#include "bridge/native_manager.h"
#include "support/phone/phone_test.h"

namespace host {
namespace {

using diorama::NativeManager;
using testing::Each;

class LinkTest : public test::PhoneTest {
protected:
    /// Which call of each direction has been served, and answered, how often.
    struct Tally {
        std::map<int, int> served;
        std::map<int, int> answered;
    };

    LinkTest() {
        phone.services.Serve("Echo/host",
                             [this](const Call& call) { return Echo(toHost, call.params); });
        diorama::EngineNABridge::Instance()->ServiceBus().RegisterFunction(
            "Mirror", [this](const diorama::ServiceRequest& request) {
                return Echo(toLibrary, request.param);
            });
    }

    static Json Echo(Tally& tally, const Json& params) {
        if (params.is_number()) ++tally.served[params];
        return params;
    }

    void SetFault(Fault fault, double share) {
        phone.toLibrary.SetFault(fault, {share});
        phone.fromLibrary.SetFault(fault, {share});
    }

    /// Makes that many calls each way, spread over frames, and runs until nothing is left to come.
    void Exchange(int calls) {
        for (int call = 0; call < calls; ++call) {
            NativeManager::SendNativeService("Echo", "host", Json(call))
                ->AddCallback(
                    [this, call](const Json& result) { toHost.answered[call] += result == call; });
            phone.CallLibrary("Mirror/library", call, [this, call](const Reply& reply) {
                toLibrary.answered[call] += reply.result == call;
            });
            if (call % 25 == 0) RunFrames();
        }
        const auto all = [&](const Tally& tally) { return std::ssize(tally.answered) == calls; };
        EXPECT_TRUE(RunUntil([&] { return all(toHost) && all(toLibrary); }, 3000));
        RunSeconds(3);
    }

    static auto EachOnce() { return Each(testing::Pair(testing::_, 1)); }

    Tally toHost;
    Tally toLibrary;
};

TEST_F(LinkTest, TenThousandCallsEachWayGetTheirOwnReplyOnceOverABadLink) {
    for (const Fault fault : {Fault::Drop, Fault::Duplicate, Fault::Reorder}) SetFault(fault, 0.2);
    Exchange(10'000);
    EXPECT_THAT(toHost.answered, EachOnce());
    EXPECT_THAT(toLibrary.answered, EachOnce());
    EXPECT_THAT(toHost.served, EachOnce());
}

// Not so if frames are also reordered: a heartbeat that a request has overtaken makes the library
// forget that request, and it will serve a repeat of it.
TEST_F(LinkTest, EachHandlerRunsOnceThoughFramesAreLostAndRepeated) {
    for (const Fault fault : {Fault::Drop, Fault::Duplicate}) SetFault(fault, 0.3);
    Exchange(1000);
    EXPECT_THAT(toHost.served, EachOnce());
    EXPECT_THAT(toLibrary.served, EachOnce());
}

TEST_F(LinkTest, AnEmojiCutAcrossChunksArrivesWholeThoughAChunkIsLost) {
    // Of two neighbouring lengths, one has the cut inside a pair, whatever precedes the text.
    for (const std::string lead : {"\"", "\"中"}) {
        std::string text = lead + std::string(kChunkUnits - 200, 'x');
        for (int i = 0; i < 200; ++i) text += "😀";
        phone.toLibrary.SetFault(Fault::Drop, {.type = std::string(kRequestFrame), .times = 1});
        EXPECT_TRUE(CallLibrary("Mirror/library", text).result == text);
    }
}

}  // namespace
}  // namespace host
