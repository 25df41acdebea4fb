/*
 * Writes and reads a file that consists of a tag, the size of the index, the index, and the
 * assets' bytes end to end. Build returns the checksum of the index, which the constructor
 * demands; the index in turn holds a checksum for each asset, so that one number covers them all.
 * Every read goes through ReadRange, which checks it against the stream's length.
 */
#include "engine/packages/asset_bundle.h"

#include <algorithm>

#include "base/digest.h"
#include "engine/packages/binary_format.h"

namespace engine {
namespace {

// The header is this, then the size of the index.
constexpr std::string_view kMagic = "DBUNDL01";
// 8 bytes of tag and 8 of size make 16.
constexpr std::size_t kHeaderSize = kMagic.size() + sizeof(std::uint64_t);

}  // namespace

AssetBundle::Built AssetBundle::Build(const std::map<std::string, std::string>& assets) {
    std::vector<Entry> entries;
    std::string data;
    for (const auto& [address, bytes] : assets) {
        // The offset is taken before the bytes are added: assets of 3 and 5 bytes get offsets 0
        // and 3.
        entries.push_back({address, data.size(), bytes.size(), Crc32(bytes)});
        data += bytes;
    }
    BinaryWriter index;
    index(entries);
    BinaryWriter file{.bytes = std::string(kMagic)};
    file(index.bytes);
    return {file.bytes + data, Crc32(index.bytes)};
}

AssetBundle::AssetBundle(std::unique_ptr<FileStream> stream, std::uint32_t contentCrc,
                         std::size_t readSize)
    : stream_(std::move(stream)), readSize_(readSize) {
    const std::string header = ReadRange(0, 0, kHeaderSize);
    if (!header.starts_with(kMagic)) throw Error("it is no bundle, or scrambled with another key");
    std::uint64_t indexSize = 0;
    BinaryReader(std::string_view(header).substr(kMagic.size()))(indexSize);

    const std::string index = ReadRange(kHeaderSize, 0, indexSize);
    // Checked before the entries are parsed, so a damaged index is never interpreted.
    if (Crc32(index) != contentCrc) throw Error("its index has the wrong checksum");
    BinaryReader{index}(entries_);
    dataStart_ = kHeaderSize + indexSize;
}

std::string AssetBundle::Read(std::string_view address) {
    const auto entry = std::ranges::find(entries_, address, &Entry::address);
    if (entry == entries_.end()) throw Error("it lacks the asset");
    std::string bytes = ReadRange(dataStart_, entry->offset, entry->size);
    if (Crc32(bytes) != entry->crc) throw Error("the asset has the wrong checksum");
    return bytes;
}

std::string AssetBundle::ReadRange(std::uint64_t start, std::uint64_t offset, std::uint64_t size) {
    const std::uint64_t available = stream_->Length() - start;
    // Subtracting avoids the sum of offset and size, which could wrap around. It also comes before
    // the buffer is allocated, so a false size cannot ask for more than the file holds.
    if (offset > available || size > available - offset) throw Error("it is cut short");
    stream_->Seek(start + offset);
    std::string bytes(size, '\0');
    for (std::size_t filled = 0; filled < size;) {
        // A stream may give less than was asked, so the loop goes on until the range is full.
        const std::size_t count = stream_->Read(bytes, filled, std::min(size - filled, readSize_));
        if (count == 0) throw Error("it is cut short");
        filled += count;
    }
    return bytes;
}

}  // namespace engine
