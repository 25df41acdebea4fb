// Any bytes as a bundle whose index has the checksum that the manifest promised: opening it and
// reading from it succeed or throw.

#include <sys/mman.h>
#include <unistd.h>

#include "base/digest.h"
#include "engine/packages/asset_bundle.h"
#include "engine/packages/binary_format.h"

namespace engine {

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
    static const int file = memfd_create("bundle", 0);
    if (ftruncate(file, 0) != 0 || pwrite(file, data, size, 0) < 0) std::abort();
    try {
        std::uint64_t magic = 0;
        std::string index;
        BinaryReader({data, size})(magic, index);
        auto stream = std::make_unique<FileStream>(fmt::format("/proc/self/fd/{}", file));
        AssetBundle(std::move(stream), Crc32(index)).Read("a");
    } catch (const Error&) {
    }
    return 0;
}

}  // namespace engine
