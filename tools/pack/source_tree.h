#pragma once

#include <map>
#include <string>

#include "base/files.h"
#include "pack/rules.h"

namespace pack {

/// The files below a folder, as they were when it was scanned.
class SourceTree {
public:
    struct File {
        std::string location;
        std::string stamp;  ///< Changes whenever the file does.
    };

    /// Hidden files are left out. A folder that does not exist is empty.
    explicit SourceTree(const Path& folder);

    /// Has a file from elsewhere appear at `path`. Throws Error if it does not exist.
    void Import(const std::string& path, const Path& location);

    /// By path below the folder.
    const std::map<std::string, File, std::less<>>& Files() const { return files_; }

    /// Empty if there is no such file.
    std::string_view Stamp(std::string_view path) const;

    /// Changes whenever any file does.
    std::string Fingerprint() const;

    std::string Read(std::string_view path) const;

private:
    void Scan(const Path& folder, const std::string& prefix);

    std::map<std::string, File, std::less<>> files_;
};

}  // namespace pack
