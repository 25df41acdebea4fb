// Any text as a template: it is refused with an AssetError, or it can be instantiated and run.

#include "base/log.h"
#include "engine/scene/assets.h"
#include "engine/scene/frame.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

struct OneFile : AssetLibrary {
    explicit OneFile(std::string text) : text(std::move(text)) {}
    bool HasFile(const std::string& file) override { return file == "input.json"; }
    std::string ReadBytes(const std::string&) override { return text; }
    std::string text;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
    const Connection quiet = Log::Written().Connect([](const LogEntry&) {});
    Start({.clock = {.frameSeconds = 1.0 / 30}});
    try {
        New<OneFile>(std::string(data, size))->Load<Node>("input")->Instantiate();
        RunFrame(/*render=*/false);
    } catch (const AssetError&) {
    }
    Stop();
    return 0;
}

}  // namespace engine
