/*
 * Lists a folder and those below it in a map from relative path to location and stamp. Stamps date
 * from the scan or import, but contents are read from the disk at each Read, so a file edited in
 * between gives new bytes under its old stamp.
 */
#include "pack/source_tree.h"

#include <sys/stat.h>

#include "base/digest.h"

namespace pack {

SourceTree::SourceTree(const Path& folder) {
    if (is_directory(folder)) Scan(folder, {});
}

void SourceTree::Scan(const Path& folder, const std::string& prefix) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename();
        if (name.starts_with('.')) continue;
        if (entry.is_directory()) {
            Scan(entry.path(), prefix + name + '/');
        } else {
            Import(prefix + name, entry.path());
        }
    }
}

void SourceTree::Import(const std::string& path, const Path& location) {
    struct stat status{};
    if (stat(location.c_str(), &status) != 0) {
        throw Error("{}: cannot read {}", path, location.string());
    }
    // Takes the place of an entry already at this path. Size and modification time make the stamp,
    // so no contents are read.
    files_[path] = {location, fmt::format("{} {}.{}", status.st_size, status.st_mtim.tv_sec,
                                          status.st_mtim.tv_nsec)};
}

std::string_view SourceTree::Stamp(std::string_view path) const {
    const auto found = files_.find(path);
    return found == files_.end() ? std::string_view() : found->second.stamp;
}

std::string SourceTree::Fingerprint() const {
    std::string listing;
    // The map is sorted, so the order in which the system lists a folder does not matter. Paths
    // are part of the listing, so a rename changes the result as well.
    for (const auto& [path, file] : files_) listing += path + ' ' + file.stamp + '\n';
    return ToHex(Md5(listing));
}

std::string SourceTree::Read(std::string_view path) const {
    const auto found = files_.find(path);
    if (found == files_.end()) throw Error("there is no file {}", path);
    return ReadFile(found->second.location);
}

}  // namespace pack
