/*
 * Reads a file through C stdio, with its length taken once at opening.
 */
#include "engine/packages/file_stream.h"

namespace engine {

FileStream::FileStream(const Path& path) : file_(std::fopen(path.c_str(), "rbe"), std::fclose) {
    // Taken at once, before another call changes errno. If the file did open, file_size replaces
    // the value, clearing it on success.
    std::error_code error(errno, std::generic_category());
    if (file_) length_ = file_size(path, error);
    if (!file_ || error) throw Error("cannot read {}: {}", path.string(), error.message());
}

void FileStream::Seek(std::uint64_t position) {
    fseeko(file_.get(), static_cast<off_t>(position), SEEK_SET);
}

std::size_t FileStream::Read(std::span<char> buffer, std::size_t offset, std::size_t count) {
    // Subtracting avoids a sum that could overflow.
    if (offset > buffer.size() || count > buffer.size() - offset) {
        throw OutOfRangeError("{} bytes at {} do not fit in {}", count, offset, buffer.size());
    }
    return std::fread(buffer.data() + offset, 1, count, file_.get());
}

}  // namespace engine
