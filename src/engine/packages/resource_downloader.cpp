/*
 * Queues bundles that must come from the server and downloads them with a bounded number in
 * flight. Add and Combine fill the list before the start, and Run then works through it as a
 * coroutine, topping up its active set and polling it once a frame.
 */
#include "engine/packages/resource_downloader.h"

#include <algorithm>

namespace engine {

ResourceDownloader::ResourceDownloader(int downloadingMaxNumber, DownloadOptions options)
    : maxParallel_(std::max(downloadingMaxNumber, 1)), options_(options) {}

void ResourceDownloader::Add(const Ref<PackageFiles>& files, const PackageBundle& bundle) {
    const bool listed = std::ranges::any_of(items_, [&](const Item& item) {
        return item.files == files && item.bundle.fileName == bundle.fileName;
    });
    if (listed || files->Locate(bundle).loadMode != BundleLoadMode::FromRemote) return;
    items_.push_back({files, bundle});
}

void ResourceDownloader::Combine(const ResourceDownloader& other) {
    for (const Item& item : other.items_) Add(item.files, item.bundle);
}

Routine ResourceDownloader::Run() {
    std::vector<Ref<AsyncOperation>> active;
    std::string firstError;
    for (std::size_t next = 0; next < items_.size() || !active.empty();) {
        for (; next < items_.size() && active.size() < maxParallel_; ++next) {
            const auto& [files, bundle] = items_[next];
            // The bundle may have reached the device since it was added, for example through
            // another downloader, so its place is looked up again.
            if (files->Locate(bundle).loadMode != BundleLoadMode::FromRemote) continue;
            active.push_back(files->Download(bundle, options_));
        }
        const auto ended = std::erase_if(active, [&](const Ref<AsyncOperation>& download) {
            if (!Ready(*download)) return false;
            if (firstError.empty()) firstError = download->LastError();
            return true;
        });
        // Waits a frame only if no download ended in this pass. Otherwise the loop goes round at
        // once to refill the free slots.
        if (ended == 0 && !active.empty()) co_yield WaitForNextFrame();
    }
    if (!firstError.empty()) throw Error(firstError);
}

}  // namespace engine
