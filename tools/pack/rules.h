#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/fields.h"
#include "pack/compiler.h"
#include "services/assets/package_names.h"

namespace pack {

/// What lies below this folder of the content replaces, or adds to, the rest in the next version.
inline constexpr std::string_view kUpdateFolder = "update/";

using diorama::kProjectPackage;
using diorama::kRawFilePackage;
using diorama::kResourcePackage;

/// Where the outputs below one folder of the content go.
struct FolderRule {
    std::string address;  ///< Takes the folder's place at the start of an address.
    std::string package = std::string(kResourcePackage);
    std::string files;  ///< If set, they are plain files in this folder of the pack instead.
    std::vector<std::string> tags;
    bool remote = false;  ///< Only on the content server, not built into the app.

    FIELDS(address, package, files, tags, remote)
};

/// Where one output goes.
struct Destination {
    const FolderRule* rule = nullptr;
    std::string address;
    std::string package;  ///< Empty for a plain file.
    std::string file;     ///< Of a plain file, below the pack's folder.
    bool update = false;
};

/// content/rules.json.
struct Rules {
    int version = 1;
    std::string cdnRoot;
    std::vector<std::string> documents;          ///< Suffixes of JSON files that hold references.
    std::vector<std::string> raw;                ///< Suffixes of files for the raw file package.
    std::map<std::string, FolderRule> folders;   ///< The deepest that fits holds; "" fits all.
    std::map<std::string, std::string> imports;  ///< Content path to a file of the system.

    FIELDS(version, cdnRoot, documents, raw, folders, imports)

    static Rules Parse(std::string_view text);

    bool IsDocument(std::string_view path) const;

    /// Throws Error if no folder fits.
    Destination Place(std::string_view path) const;
};

}  // namespace pack
