// Any text as a template: it is refused with an AssetError, or it can be instantiated and run.

#include "base/log.h"
#include "engine/scene/frame.h"
#include "engine/scene/node.h"
#include "one_file.h"

namespace engine {

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
    const Connection quiet = Log::Written().Connect([](const LogEntry&) {});
    Start({.clock = {.frameSeconds = 1.0 / 30}});
    try {
        New<OneFile>("input.json", std::string(data, size))->Load<Node>("input")->Instantiate();
        RunFrame(/*render=*/false);
    } catch (const AssetError&) {
    }
    Stop();
    return 0;
}

}  // namespace engine
