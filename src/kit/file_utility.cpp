/*
 * Reads, writes, hashes and removes files, mostly through the base helpers. Whole files are
 * replaced atomically, while single lines can be appended in place. Folders are deleted either
 * during the call or on a detached thread.
 */
#include "kit/file_utility.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "base/aes.h"
#include "base/digest.h"
#include "base/log.h"

namespace diorama {

namespace fs = std::filesystem;

std::string FileUtility::GetDir(std::string_view path) {
    const std::string slashed = ReplaceAll(path, "\\", "/");
    // The slash is kept: "a\b.txt" gives "a/".
    const std::size_t last = slashed.rfind('/');
    return last == std::string::npos ? "" : slashed.substr(0, last + 1);
}

Path FileUtility::CreateDir(const Path& dirPath) {
    if (!dirPath.empty()) fs::create_directories(dirPath);
    return dirPath;
}

void FileUtility::CreateFile(const Path& filePath, std::string_view bytes) {
    WriteFileAtomically(filePath, bytes);
}

void FileUtility::CreateFile(const Path& filePath, std::string_view info, bool isCover) {
    const std::string line = fmt::format("{}\n", info);
    // A missing file also goes this way, because opening a stream for append would not make its
    // folder.
    if (isCover || !fs::exists(filePath)) return CreateFile(filePath, line);

    std::ofstream file(filePath, std::ios::binary | std::ios::app);
    // Flushing before the check brings out errors, such as a full disk, that buffered output would
    // hide.
    if (!(file << line).flush()) throw Error("cannot append to {}", filePath.string());
}

std::string FileUtility::Open(const Path& path) {
    return fs::exists(path) ? ReadFile(path) : "";
}

std::string FileUtility::GetMD5Hash(std::string_view bytes) {
    return ToHex(Md5(bytes));
}

std::string FileUtility::Encrypt(std::string_view content, std::string_view key) {
    return EncodeBase64(EncryptAesEcb(content, key));
}

void DirectoryUtil::DeleteDirectory(const Path& dir, bool self) {
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) fs::remove_all(entry);
    if (self) fs::remove(dir);
}

void DirectoryUtil::DeleteDirectoryInBackground(const Path& dir) {
    // Atomic, so threads deleting at the same time get different numbers; the process id keeps
    // other processes apart.
    static std::atomic<unsigned> serial;
    std::error_code error;
    if (dir.empty() || !fs::exists(dir, error)) return;
    Path aside;
    do {
        // "x" becomes something like "x.deleting-412-0", a sibling, so the rename need not cross
        // file systems.
        aside = fmt::format("{}.deleting-{}-{}", dir.string(), getpid(), serial++);
    } while (fs::exists(aside, error));
    fs::rename(dir, aside, error);
    const Path doomed = error ? dir : aside;
    try {
        // The path is copied because the thread outlives this call.
        std::thread([doomed] {
            // An exception that left the thread would end the program, so errors are collected
            // here instead.
            std::error_code ignored;
            fs::remove_all(doomed, ignored);
        }).detach();
    } catch (const std::system_error& failed) {
        Log::Warning("{} was not removed: no thread could be started for it: {}", doomed.string(),
                     failed.what());
    }
}

}  // namespace diorama
