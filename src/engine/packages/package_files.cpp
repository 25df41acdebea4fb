/*
 * Finds, downloads, checks and opens the files of one package. Read asks Locate where a bundle is,
 * has Download get it if it is neither built in nor cached, and then reads through Open or, for a
 * raw bundle, straight from the file. Downloads grow under "partial" and move to "bundles" once
 * their size and checksum match. Open bundles and running downloads are both shared by file name.
 */
#include "engine/packages/package_files.h"

#include "base/digest.h"
#include "base/log.h"

namespace engine {
namespace {

// Each holds a file descriptor, and is cheap to open again.
constexpr std::size_t kMaxOpenBundles = 64;

std::optional<std::uint64_t> SizeOf(const Path& path) {
    std::error_code absent;
    const auto size = file_size(path, absent);
    return absent ? std::nullopt : std::optional(size);
}

void Delete(const Path& path) {
    std::error_code ignored;
    remove(path, ignored);
}

bool Matches(const PackageBundle& bundle, std::string_view bytes) {
    return bytes.size() == bundle.fileSize && Crc32(bytes) == bundle.fileCrc;
}

}  // namespace

// Makes up to retries + 1 attempts: with 2 retries, they go to the main, the fallback and again
// the main address. Without a server, Request throws on the first attempt, which fails the
// operation.
class PackageFiles::BundleDownload final : public AsyncOperation {
public:
    BundleDownload(Ref<PackageFiles> files, PackageBundle bundle, DownloadOptions options)
        : files_(std::move(files)),
          bundle_(std::move(bundle)),
          options_(options),
          partial_(files_->sandbox_ / "partial" / bundle_.fileName),
          resumable_(bundle_.fileSize > files_->parameters_.breakpointResumeFileSize) {}

private:
    Routine Run() override {
        if (Commit()) co_return;  // An earlier run may have got all of it.
        for (int attempt = 0;; ++attempt) {
            WebRequest request = files_->Request(bundle_.fileName, attempt, options_.timeout);
            request.saveTo = partial_;
            request.resume = resumable_;
            request.maxBytes = bundle_.fileSize;
            const auto transfer = WebTransfer::Start(request);
            while (!Ready(*transfer)) co_yield WaitForNextFrame();
            // The bytes on disk decide, not the reply: a file that is whole and matches counts
            // whatever the transfer reports.
            if (Commit()) co_return;

            // What a broken connection left is worth keeping; a whole but wrong reply is not.
            const WebResponse& response = transfer->Wait();
            if (!resumable_ || response.Ok()) Delete(partial_);
            if (attempt < options_.retries) continue;
            throw Error("cannot download {}: {}", request.url,
                        response.Ok() ? "its size or checksum is wrong" : response.error);
        }
    }

    /// Moves the file into the cache if it is whole and right, and deletes it if whole and wrong.
    bool Commit() const {
        // An absent file gives nullopt, which compares less than any size and so counts as
        // unfinished.
        if (SizeOf(partial_) < bundle_.fileSize) return false;
        if (!Matches(bundle_, ReadFile(partial_))) {
            Delete(partial_);
            return false;
        }
        const Path target = files_->CachedPath(bundle_);
        // A rename does not create folders, so the first bundle needs this.
        create_directories(target.parent_path());
        rename(partial_, target);
        return true;
    }

    // Members are initialized in this order, and `partial_` and `resumable_` are computed from
    // `files_` and `bundle_`, which must stay above them. The reference keeps the files alive
    // while the download exists.
    Ref<PackageFiles> files_;
    PackageBundle bundle_;
    DownloadOptions options_;
    Path partial_;
    bool resumable_;
};

PackageFiles::PackageFiles(std::string packageName, PackageParameters parameters)
    : name_(std::move(packageName)),
      parameters_(std::move(parameters)),
      builtIn_(parameters_.builtInRoot / name_),
      sandbox_(parameters_.sandboxRoot / name_) {
    // The name becomes a folder under both roots, so one with a slash or a leading dot, such as
    // "..", is refused.
    if (!IsPlainFileName(name_)) throw Error("\"{}\" is not a valid package name", name_);
}

std::optional<PackageManifest> PackageFiles::LoadActiveManifest() const {
    // The saved version goes before the app's. If its file is missing, holds no plain name or
    // names a manifest that cannot be loaded, the app's version is tried.
    for (const Path& folder : {sandbox_, builtIn_}) {
        const auto version = TryReadFile(folder / (name_ + ".version"));
        if (!version || !IsPlainFileName(*version)) continue;
        if (auto manifest = LoadManifest(*version)) return manifest;
    }
    return std::nullopt;
}

void PackageFiles::SaveActiveVersion(std::string_view version) const {
    const Path file = sandbox_ / (name_ + ".version");
    // An unchanged version costs no write; a missing file compares unequal and is written.
    if (TryReadFile(file) != version) WriteFileAtomically(file, version);
}

std::optional<PackageManifest> PackageFiles::LoadManifest(std::string_view version) const {
    // The app's own comes first: a cached one of that version may date from an older app.
    for (const Path& folder : {builtIn_, sandbox_}) {
        // Outside the try on purpose: a version that is no plain name throws to the caller, while
        // a damaged manifest is only logged and the next folder is tried.
        const Path file = folder / PackageManifest::FileName(name_, version);
        try {
            if (const auto bytes = TryReadFile(file)) return ParseManifest(version, *bytes);
        } catch (const Error& error) {
            Log::Warning("{}", error.what());
        }
    }
    return std::nullopt;
}

PackageManifest PackageFiles::StoreManifest(std::string_view version,
                                            std::string_view bytes) const {
    // Parsing goes first, so bytes that fail it are not written to the sandbox.
    PackageManifest manifest = ParseManifest(version, bytes);
    WriteFileAtomically(sandbox_ / PackageManifest::FileName(name_, version), bytes);
    return manifest;
}

PackageManifest PackageFiles::ParseManifest(std::string_view version,
                                            std::string_view bytes) const {
    try {
        PackageManifest manifest = PackageManifest::Parse(bytes);
        // A valid manifest under the wrong name is refused too, or one version could pass for
        // another.
        if (manifest.packageName != name_ || manifest.version != version) {
            throw Error("it is of version {} of {}", manifest.version, manifest.packageName);
        }
        return manifest;
    } catch (const Error& error) {
        throw Error("manifest {}: {}", PackageManifest::FileName(name_, version), error.what());
    }
}

WebRequest PackageFiles::Request(std::string_view fileName, int attempt, int timeout) const {
    const auto& remote = parameters_.remoteServices;
    if (!remote) throw Error("{} is not on the device, and {} has no server", fileName, name_);
    return {.url = attempt % 2 == 0 ? remote->GetRemoteMainURL(fileName)
                                    : remote->GetRemoteFallbackURL(fileName),
            .timeout = timeout};
}

Path PackageFiles::CachedPath(const PackageBundle& bundle) const {
    return sandbox_ / "bundles" / bundle.fileName;
}

BundleInfo PackageFiles::Locate(const PackageBundle& bundle) const {
    const Path shipped = builtIn_ / bundle.fileName;
    const auto& query = parameters_.buildinQueryServices;
    // The query service, if set, has the last word, and the folder is then not looked at.
    if (query ? query->Query(name_, bundle.fileName, CrcText(bundle.fileCrc))
              : SizeOf(shipped).has_value()) {
        return {BundleLoadMode::FromBuiltIn, shipped};
    }
    const Path cached = CachedPath(bundle);
    // Only the size is compared, which spares reading the whole file each time; Read deals with
    // wrong contents. An absent file equals no size.
    if (SizeOf(cached) == bundle.fileSize) return {BundleLoadMode::FromCache, cached};
    return {};
}

Ref<AsyncOperation> PackageFiles::Download(const PackageBundle& bundle, DownloadOptions options) {
    // The map holds weak references, so it keeps no download alive. Whoever joins a running one
    // gets the options of its first caller; a finished one, failed or not, is replaced by a new
    // download.
    Ref<AsyncOperation> download = downloads_[bundle.fileName];
    if (!download || download->IsDone()) {
        download = StartOperation<BundleDownload>(this, bundle, options);
        downloads_[bundle.fileName] = download;
    }
    return download;
}

std::string PackageFiles::Read(const PackageBundle& bundle, std::string_view address) {
    BundleInfo info = Locate(bundle);
    if (info.loadMode == BundleLoadMode::FromRemote) {
        const auto download = Download(bundle);
        download->WaitForAsyncComplete();
        if (!download->Succeeded()) throw Error(download->LastError());
        // Success means that Commit has put the file there, so there is no need to locate it
        // again.
        info = {BundleLoadMode::FromCache, CachedPath(bundle)};
    }
    try {
        if (!bundle.raw) return Open(bundle, info.path).Read(address);
        std::string bytes = ReadFile(info.path);
        // A raw file is checked whole on each read, against the manifest's size and checksum.
        if (!Matches(bundle, bytes)) throw Error("its size or checksum is wrong");
        return bytes;
    } catch (const Error& error) {
        // Forgotten first, so that the next read does not get the same open bundle. With the
        // cached file deleted, Locate reports the bundle as remote and it is downloaded anew. A
        // built-in file is left alone.
        open_.erase(bundle.fileName);
        if (info.loadMode == BundleLoadMode::FromCache) Delete(info.path);
        throw Error("bundle {} of {}: {}", bundle.fileName, name_, error.what());
    }
}

AssetBundle& PackageFiles::Open(const PackageBundle& bundle, const Path& path) {
    if (const auto found = open_.find(bundle.fileName); found != open_.end()) return *found->second;
    // At the limit all are closed, not just the oldest, which ends any reference returned before.
    // Read uses its own at once and keeps none.
    if (open_.size() >= kMaxOpenBundles) CloseBundles();

    const auto& decryption = parameters_.decryptionServices;
    auto opened = decryption ? decryption->LoadAssetBundle({path, bundle.contentCrc})
                             : std::make_unique<AssetBundle>(std::make_unique<FileStream>(path),
                                                             bundle.contentCrc);
    return *(open_[bundle.fileName] = std::move(opened));
}

}  // namespace engine
