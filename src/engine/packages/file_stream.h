#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>

#include "base/files.h"

namespace engine {

/// A file open for reading. A subclass may decode the bytes as they pass.
class FileStream {
public:
    /// Throws Error, naming the file, if it cannot be opened.
    explicit FileStream(const Path& path);
    virtual ~FileStream() = default;

    std::uint64_t Length() const { return length_; }
    void Seek(std::uint64_t position);

    /// Reads up to `count` bytes into `buffer` from `offset` on, and tells how many there were.
    virtual std::size_t Read(std::span<char> buffer, std::size_t offset, std::size_t count);

private:
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_;
    std::uint64_t length_ = 0;
};

}  // namespace engine
