#pragma once

#include "base/files.h"
#include "kit/json_utility.h"

namespace diorama {

/// Whole-file helpers. Unless they say otherwise, they throw what the file system reports.
class FileUtility {
public:
    /// Up to and including the last slash, with backslashes as slashes. Empty for a bare name.
    static std::string GetDir(std::string_view path);

    /// Makes the folder and its parents, if need be, and returns it.
    static Path CreateDir(const Path& dirPath);

    /// Replaces the file, and makes its folder if need be.
    static void CreateFile(const Path& filePath, std::string_view bytes);

    /// Writes one line: as the whole file if `isCover`, otherwise at its end.
    static void CreateFile(const Path& filePath, std::string_view info, bool isCover);

    /// The file's text, or an empty one if there is no such file.
    static std::string Open(const Path& path);

    /// Stores a record for OpenDat. Never throws: tells whether it could.
    template <class T>
    static bool Save(const Path& filePath, const T& value) {
        try {
            CreateFile(filePath, ToJsonText(value));
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

    /// `T()` if the file is missing or damaged.
    template <class T>
    static T OpenDat(const Path& filePath) {
        return SerializeHelper::DeserializeOr<T>(TryReadFile(filePath).value_or(""));
    }

    /// 32 lower-case digits.
    static std::string GetMD5Hash(std::string_view bytes);

    /// The Base64 of EncryptAesEcb, as the provenance trailer of a snapshot has it.
    static std::string Encrypt(std::string_view content, std::string_view key);
};

class DirectoryUtil {
public:
    /// Empties the folder, and removes it too if `self`. Links are removed, never followed.
    static void DeleteDirectory(const Path& dir, bool self);

    /// Moves the folder aside at once, under a name that nothing else uses, and removes it on a
    /// thread of its own: nobody waits for a large folder, and a folder of the same name may be
    /// made and filled at once. One that cannot be moved is removed where it is, on that thread.
    /// Never throws; a thread that cannot be started is logged, and the folder stays.
    static void DeleteDirectoryInBackground(const Path& dir);
};

}  // namespace diorama
