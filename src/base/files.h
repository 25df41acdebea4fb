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

/// A whole file mapped read-only into memory. Its bytes live in the system's file cache, not on the
/// heap, and the system may drop and read them again as memory runs short; for large files that are
/// read in place, such as fonts. Files are replaced by renaming, so a mapping keeps what it opened.
class MappedFile {
public:
    /// Throws Error, naming the file, if it cannot be opened or mapped.
    explicit MappedFile(const Path& path);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    /// Empty for an empty file.
    std::string_view Bytes() const { return {static_cast<const char*>(start_), size_}; }

private:
    void* start_ = nullptr;
    std::size_t size_ = 0;
};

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
