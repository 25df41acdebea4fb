/*
 * Unscrambles bundles as they are read: FileStreamDecryption fetches the key once, when
 * constructed, and gives it to the stream of each bundle it opens.
 */
#include "services/assets/bundle_stream.h"

#include "engine/packages/scrambling.h"
#include "services/assets/boot_strap_settings.h"

namespace diorama {

std::size_t BundleStream::Read(std::span<char> buffer, std::size_t offset, std::size_t count) {
    const std::size_t got = FileStream::Read(buffer, offset, count);
    // Only the bytes that were read are changed: at offset 10, a read of 100 that gets 40
    // unscrambles 10 to 49.
    engine::Scramble(buffer.subspan(offset, got), key_);
    return got;
}

FileStreamDecryption::FileStreamDecryption() : key_(AssetPackageConfig::BundleKey()) {}

std::unique_ptr<engine::AssetBundle> FileStreamDecryption::LoadAssetBundle(
    const engine::DecryptFileInfo& file) const {
    return std::make_unique<engine::AssetBundle>(
        std::make_unique<BundleStream>(file.fileLoadPath, key_), file.contentCrc,
        GetManagedReadBufferSize());
}

}  // namespace diorama
