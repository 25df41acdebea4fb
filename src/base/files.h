#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/error.h"

namespace base {

using Path = std::filesystem::path;

/// The whole file. Throws Error, naming it, if it cannot be read.
std::string ReadFile(const Path& path);
std::optional<std::string> TryReadFile(const Path& path);

/// Writes under a temporary name and renames, so that a reader, or the next start after a crash,
/// finds the old content or the new and never a part. Makes the folder if need be. Throws Error.
void WriteFileAtomically(const Path& path, std::string_view bytes);

/// Removes, below `folder`, what WriteFileAtomically leaves when the process is killed while it
/// writes: files named "<name>.<pid>-<n>.tmp". For the start, before anything is written. Tells
/// how many it removed; a folder that cannot be read is passed over.
int RemoveLeftoverTemporaries(const Path& folder);

/// `folder`/`relative`, for a name that comes from outside. Throws Error if it is empty or
/// absolute, or could lead out of the folder.
Path PathInside(const Path& folder, std::string_view relative);

}  // namespace base
