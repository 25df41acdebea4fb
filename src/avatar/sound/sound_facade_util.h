#pragma once

#include <string>
#include <string_view>

#include "base/task.h"

namespace diorama::SoundFacadeUtil {

inline bool IsRemotePath(std::string_view path) {
    return path.starts_with("http");
}

/// Uploads a file into a folder of the debug host, and gives its path there; empty if the host
/// cannot be reached. Throws Error if there is no debug host, or the file or the reply is
/// unreadable.
Task<std::string> SendBinary2Na(std::string localPath, std::string targetPath);

}  // namespace diorama::SoundFacadeUtil
