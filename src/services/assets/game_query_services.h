#pragma once

#include <vector>

#include "base/record.h"
#include "engine/packages/package_services.h"

namespace diorama {

/// The built-in resource of this name, which the packer writes: the files that ship with the app.
struct BuildinFileManifest final : Object {
    struct Element {
        std::string PackageName;
        std::string FileName;
        std::string FileCRC32;

        FIELDS(PackageName, FileName, FileCRC32)
    };

    std::vector<Element> BuildinFiles;

    FIELDS(BuildinFiles)
};

class StreamingAssetsHelper {
public:
    /// The first call reads the list, and throws Error if it is missing or repeats a file.
    static bool FileExists(std::string_view packageName, std::string_view fileName,
                           std::string_view fileCRC);
};

class GameQueryServices final : public engine::IBuildinQueryServices {
public:
    /// Whether a built-in file counts only if its checksum is the one asked for. Off at first.
    static bool& CompareFileCRC();

    bool Query(std::string_view packageName, std::string_view fileName,
               std::string_view fileCRC) override {
        return StreamingAssetsHelper::FileExists(packageName, fileName, fileCRC);
    }
};

}  // namespace diorama
