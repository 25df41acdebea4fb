#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/packages/file_stream.h"

namespace engine {

/// An open bundle file: an index, then the bytes of its assets. Opening reads only the index, and
/// each asset is checked against its own checksum as it is read.
class AssetBundle {
public:
    struct Built {
        std::string bytes;
        std::uint32_t contentCrc = 0;
    };

    /// The unscrambled file that holds these assets, by address.
    static Built Build(const std::map<std::string, std::string>& assets);

    /// Reads at most `readSize` bytes at a time. Throws Error if the stream does not give the
    /// bundle that `contentCrc` stands for.
    AssetBundle(std::unique_ptr<FileStream> stream, std::uint32_t contentCrc,
                std::size_t readSize = 1 << 16);

    /// Throws Error if the asset is absent or damaged.
    std::string Read(std::string_view address);

private:
    struct Entry {
        std::string address;
        std::uint64_t offset = 0;  // From the end of the index.
        std::uint64_t size = 0;
        std::uint32_t crc = 0;

        void Transfer(auto& stream) { stream(address, offset, size, crc); }
    };

    std::string ReadRange(std::uint64_t start, std::uint64_t offset, std::uint64_t size);

    std::unique_ptr<FileStream> stream_;
    std::size_t readSize_;
    std::vector<Entry> entries_;
    std::uint64_t dataStart_ = 0;
};

}  // namespace engine
