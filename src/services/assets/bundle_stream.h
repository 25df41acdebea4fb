#pragma once

#include "engine/packages/package_services.h"

namespace diorama {

/// A bundle file that is unscrambled as it is read.
class BundleStream final : public engine::FileStream {
public:
    BundleStream(const Path& path, std::uint8_t key) : FileStream(path), key_(key) {}

    std::size_t Read(std::span<char> buffer, std::size_t offset, std::size_t count) override;

private:
    std::uint8_t key_;
};

/// Opens bundles through a BundleStream, with the key of the settings.
class FileStreamDecryption final : public engine::IDecryptionServices {
public:
    FileStreamDecryption();

    static constexpr std::size_t GetManagedReadBufferSize() { return 1024; }

    std::unique_ptr<engine::AssetBundle> LoadAssetBundle(
        const engine::DecryptFileInfo& file) const override;

private:
    std::uint8_t key_;
};

}  // namespace diorama
