/*
 * Reads, maps and replaces whole files, and vets relative names before they are joined to a
 * folder. Failures become an Error with the system's reason, which has to be taken from errno
 * before any clean-up call can overwrite it. The names that WriteFileAtomically makes and the
 * pattern in IsTemporaryName must change together, or leftovers will no longer be found.
 */
#include "base/files.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <vector>

#include "base/text.h"

namespace base {
namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

std::string LastSystemError() {
    return std::generic_category().message(errno);
}

bool IsDigits(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

/// Whether the name is one that WriteFileAtomically gives its temporary files.
bool IsTemporaryName(std::string_view name) {
    // "a.json.812-3.tmp" loses its suffix, splits at the last dot into "a.json" and "812-3", and
    // both sides of the dash must be digits. A dot at position 0 would leave no name before the
    // numbers.
    if (!name.ends_with(".tmp")) return false;
    name.remove_suffix(4);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return false;
    const std::string_view numbers = name.substr(dot + 1);
    const std::size_t dash = numbers.find('-');
    return dash != std::string_view::npos && IsDigits(numbers.substr(0, dash)) &&
           IsDigits(numbers.substr(dash + 1));
}

}  // namespace

std::optional<std::string> TryReadFile(const Path& path) {
    const File file(std::fopen(path.c_str(), "rbe"), std::fclose);
    if (!file) return std::nullopt;
    std::string bytes;
    std::array<char, 1 << 16> buffer;
    while (const std::size_t count = std::fread(buffer.data(), 1, buffer.size(), file.get())) {
        bytes.append(buffer.data(), count);
    }
    // fread returns 0 both at the end and on failure; only ferror tells them apart.
    if (std::ferror(file.get())) return std::nullopt;
    return bytes;
}

std::string ReadFile(const Path& path) {
    if (auto bytes = TryReadFile(path)) return std::move(*bytes);
    throw Error("cannot read {}: {}", path.string(), LastSystemError());
}

MappedFile::MappedFile(const Path& path) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status{};
    if (descriptor < 0 || fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        const std::string reason = descriptor < 0 || S_ISREG(status.st_mode)
                                       ? LastSystemError()
                                       : std::string("not a file");
        // The destructor does not run when a constructor throws, so the descriptor is closed by
        // hand on each way out.
        if (descriptor >= 0) close(descriptor);
        throw Error("cannot read {}: {}", path.string(), reason);
    }
    size_ = static_cast<std::size_t>(status.st_size);
    // The mapping keeps the file open by itself; an empty file has nothing to map.
    void* start = size_ ? mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, descriptor, 0) : nullptr;
    const std::string reason = start == MAP_FAILED ? LastSystemError() : std::string();
    close(descriptor);
    if (start == MAP_FAILED) throw Error("cannot map {}: {}", path.string(), reason);
    // Set only after the check, since MAP_FAILED is not null. It stays null for an empty file, and
    // the destructor then unmaps nothing.
    start_ = start;
}

MappedFile::~MappedFile() {
    if (start_) munmap(start_, size_);
}

void WriteFileAtomically(const Path& path, std::string_view bytes) {
    std::error_code ignored;  // If the folder cannot be made, opening the file says why.
    std::filesystem::create_directories(path.parent_path(), ignored);

    static std::atomic<unsigned> serial;
    // The temporary lies beside its target because rename cannot cross file systems. The process
    // id and the serial number keep concurrent writers apart.
    const Path temporary = fmt::format("{}.{}-{}.tmp", path.string(), getpid(), serial++);
    const File file(std::fopen(temporary.c_str(), "wbe"), std::fclose);
    // The order matters: the bytes must reach the disk before the rename makes them visible under
    // the real name. Empty content skips fwrite, which returns 0 for items of size zero and would
    // look like a failure.
    const bool written =
        file && (bytes.empty() || std::fwrite(bytes.data(), bytes.size(), 1, file.get()) == 1) &&
        std::fflush(file.get()) == 0 && fdatasync(fileno(file.get())) == 0 &&
        std::rename(temporary.c_str(), path.c_str()) == 0;
    if (written) return;

    const std::string reason = LastSystemError();
    std::filesystem::remove(temporary, ignored);
    throw Error("cannot write {}: {}", path.string(), reason);
}

int RemoveLeftoverTemporaries(const Path& folder) {
    std::error_code error;
    std::vector<Path> leftovers;
    for (auto it = std::filesystem::recursive_directory_iterator(
             folder, std::filesystem::directory_options::skip_permission_denied, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file(error) && IsTemporaryName(it->path().filename().string())) {
            leftovers.push_back(it->path());
        }
    }
    int removed = 0;
    // Removal waits until the walk is over, so the iterator never meets a folder that is changing
    // under it. Each success adds 1.
    for (const Path& leftover : leftovers) removed += std::filesystem::remove(leftover, error);
    return removed;
}

Path PathInside(const Path& folder, std::string_view relative) {
    const Path path(relative);
    // Steps are compared whole, so "a..b" passes while "a/../b" is refused, even though it would
    // end up inside.
    const bool escapes = std::ranges::any_of(path, [](const Path& step) { return step == ".."; });
    // An absolute path must be refused here because operator/ would drop the folder and return it
    // alone. A zero byte would end the name early in C calls.
    if (escapes || relative.empty() || path.is_absolute() || path.lexically_normal() == "." ||
        Contains(relative, std::string_view("\0", 1))) {
        throw Error("\"{}\" is not a name inside the folder", relative);
    }
    return folder / path;
}

}  // namespace base
