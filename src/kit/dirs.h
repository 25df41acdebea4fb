#pragma once

#include "base/files.h"

namespace diorama {

struct StreamingAssetsDefine {
    /// The folder of the shipped packages, inside the streaming folder.
    static constexpr std::string_view RootFolderName = "assetspack";
};

/// The app's well-known folders. None is made by asking for it.
class Dirs {
public:
    /// `dir` inside the temporary cache folder. Throws Error if it would lead out of it.
    static Path DataDir(std::string_view dir);
    static Path Cache() { return DataDir("Cache"); }
    static Path CacheDir(std::string_view dir) { return DataDir(fmt::format("Cache/{}", dir)); }

    /// The shipped copy of a package file that is named with a scheme of seven characters, as in
    /// "file:///x.bundle". Throws Error if no name follows, or it would lead out of the folder.
    static Path LocalToWWW(std::string_view name);
};

}  // namespace diorama
