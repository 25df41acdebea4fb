#pragma once

#include <vector>

#include "engine/packages/package_files.h"

namespace engine {

/// Fetches bundles into the caches of their packages. Nothing happens until `BeginDownload`. It
/// goes on after a failure, and then fails with the first error.
class ResourceDownloader final : public AsyncOperation {
public:
    ResourceDownloader(int downloadingMaxNumber, DownloadOptions options);

    /// Adds the bundle, unless it is on the device or listed already.
    void Add(const Ref<PackageFiles>& files, const PackageBundle& bundle);
    void Combine(const ResourceDownloader& other);

    int TotalDownloadCount() const { return static_cast<int>(items_.size()); }

    void BeginDownload() { Start(); }

private:
    struct Item {
        Ref<PackageFiles> files;
        PackageBundle bundle;
    };

    Routine Run() override;

    std::size_t maxParallel_;
    DownloadOptions options_;
    std::vector<Item> items_;
};

}  // namespace engine
