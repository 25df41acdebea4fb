#pragma once

#include <cstdint>

#include "base/files.h"
#include "base/task.h"

namespace diorama {

/// The file operations of the asset bootstrap. A read gives none for a file that does not exist; a
/// write makes the folder and replaces the file in one step. Other failures throw.
class FileUtilityBridge {
public:
    static std::optional<std::string> ReadAllBytes(const Path& filePath);

    /// Without the byte-order mark that an editor may have put first.
    static std::optional<std::string> ReadAllText(const Path& filePath);

    static void WriteAllBytes(const Path& filePath, std::string_view data) {
        WriteFileAtomically(filePath, data);
    }
    static void WriteAllText(const Path& filePath, std::string_view content) {
        WriteAllBytes(filePath, content);
    }

    /// The same, off the main thread. A read of a missing file is done at once.
    static Task<std::optional<std::string>> ReadAllBytesAsync(Path filePath);
    static Task<std::optional<std::string>> ReadAllTextAsync(Path filePath);
    static Task<> WriteAllBytesAsync(Path filePath, std::string data);
    static Task<> WriteAllTextAsync(Path filePath, std::string content) {
        return WriteAllBytesAsync(std::move(filePath), std::move(content));
    }

    static void CreateDirectory(const Path& directory);
    static void CreateFileDirectory(const Path& filePath) {
        CreateDirectory(filePath.parent_path());
    }
    static std::uintmax_t GetFileSize(const Path& filePath) { return file_size(filePath); }
};

}  // namespace diorama
