/*
 * Answers whether a file ships with the app, from a manifest resource that the first query turns
 * into a map of packages to files to checksums. The map and the checksum switch are in one global
 * object, which both classes use.
 */
#include "services/assets/game_query_services.h"

#include "base/global.h"
#include "engine/scene/assets.h"

namespace diorama {
namespace {

struct BuiltInFiles {
    void Load() {
        const auto manifest =
            engine::BuiltInResources().TryLoad<BuildinFileManifest>("BuildinFileManifest");
        if (!manifest) throw Error("没有找到BuildinFileManifest资源文件");
        for (const auto& [package, file, crc] : manifest->BuildinFiles) {
            // The same file name may occur in two packages, but not twice in one.
            if (crcs[package].try_emplace(file, crc).second) continue;
            throw Error("BuildinFileManifest lists {} of {} twice", file, package);
        }
    }

    bool isInit = false;
    bool compareFileCrc = false;
    StringMap<StringMap<std::string>> crcs;  // By package, then by file.
};

}  // namespace

REGISTER_TYPE(BuildinFileManifest);

bool StreamingAssetsHelper::FileExists(std::string_view packageName, std::string_view fileName,
                                       std::string_view fileCRC) {
    BuiltInFiles& files = Global<BuiltInFiles>::Get();
    if (!std::exchange(files.isInit, true)) files.Load();

    const auto package = files.crcs.find(packageName);
    if (package == files.crcs.end()) return false;
    const auto file = package->second.find(fileName);
    // With the switch on, checksums are compared as text, so a different letter case is a
    // mismatch.
    return file != package->second.end() && (!files.compareFileCrc || file->second == fileCRC);
}

// Returns the live switch: a change affects the next query without a reload, as the checksums are
// kept either way.
bool& GameQueryServices::CompareFileCRC() {
    return Global<BuiltInFiles>::Get().compareFileCrc;
}

}  // namespace diorama
