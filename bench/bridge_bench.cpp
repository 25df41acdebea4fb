#include <benchmark/benchmark.h>

#include "bridge/native_manager.h"
#include "engine/scene/frame.h"

namespace diorama {
namespace {

/// A list of small records whose text has about that many bytes.
Json Items(std::int64_t bytes) {
    const Json item = {{"asset_id", "1234567890"}, {"name", "小沙发"}, {"x", 12}, {"y", -7}};
    return Json(bytes / std::ssize(DumpJson(item)), item);
}

Json Reply(const Json& result) {
    return {{"code", 0}, {"msg", "success"}, {"tips", "success"}, {"result", result}};
}

// Each call needs a reply under its own number, which is written over this one.
constexpr std::string_view kSeqKey = R"("seq":")";

void Renumber(std::string& frame, std::int64_t seq) {
    const std::size_t start = frame.find(kSeqKey) + kSeqKey.size();
    frame.replace(start, frame.find('"', start) - start, std::to_string(seq));
}

/// A call with a payload of that size, and a reply of the same.
void Bridge_CallAndReply(benchmark::State& state) {
    engine::Start({.platform = {.hostCall = [](auto...) { return engine::HostValue(); }}});
    const Json payload = Items(state.range(0));
    std::vector<std::string> reply = WriteFrames(FrameType::Response, "0", Reply(payload));
    std::int64_t seq = 0;
    for (auto _ : state) {
        const auto call = NativeManager::SendNativeService("Service", "action", payload);
        ++seq;
        for (std::string& frame : reply) {
            Renumber(frame, seq);
            NativeManager::NativeCallEngine(frame);
        }
        if (!call->IsDone()) state.SkipWithError("the reply did not arrive");
    }
    state.SetBytesProcessed(state.iterations() * 2 * state.range(0));
    engine::Stop();
}
BENCHMARK(Bridge_CallAndReply)
    ->Arg(1'000)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMicrosecond);

/// The floor for 1 KB: only writing the request and its frame, and parsing a frame and its reply.
void Bridge_BareJson(benchmark::State& state) {
    const Json payload = Items(1'000);
    const Json request = {{"name", "Service"},
                          {"params", {{"action", "action"}, {"params", payload}}}};
    const Json frame = ParseJson(WriteFrames(FrameType::Send, "1", request)[0]);
    const std::string replyFrame = WriteFrames(FrameType::Response, "1", Reply(payload))[0];
    const std::string reply = DumpJson(Reply(payload));
    for (auto _ : state) {
        benchmark::DoNotOptimize(request.dump());
        benchmark::DoNotOptimize(frame.dump());
        benchmark::DoNotOptimize(Json::parse(replyFrame));
        benchmark::DoNotOptimize(Json::parse(reply));
    }
}
BENCHMARK(Bridge_BareJson)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace diorama
