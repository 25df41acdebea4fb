#pragma once

#include <optional>
#include <string>

#include "base/files.h"
#include "base/task.h"

namespace diorama {

struct FileHandler {
    /// A file that ships with the app, in a later frame; nothing if it cannot be read.
    static Task<std::optional<std::string>> GetTextFromStreamingAssets(const Path& path);
};

}  // namespace diorama
