/*
 * Reads a file of the platform's streaming folder in the background.
 */
#include "services/quality/file_handler.h"

#include "engine/platform/platform.h"
#include "engine/scene/waits.h"

namespace diorama {

Task<std::optional<std::string>> FileHandler::GetTextFromStreamingAssets(const Path& path) {
    const Path file = engine::Platform::Get().folders.streaming / path;
    // Captured by value, since the read may outlast this function.
    return engine::RunInBackground([file] { return TryReadFile(file); });
}

}  // namespace diorama
