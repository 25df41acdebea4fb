/*
 * Turns names into paths inside the cache or the shipped packages folder.
 */
#include "kit/dirs.h"

#include "engine/platform/platform.h"

namespace diorama {

Path Dirs::DataDir(std::string_view dir) {
    const Path& cache = engine::Platform::Get().folders.cache;
    return dir.empty() ? cache : PathInside(cache, dir);
}

Path Dirs::LocalToWWW(std::string_view name) {
    constexpr std::size_t kSchemeLength = 7;
    name.remove_prefix(std::min(name.size(), kSchemeLength));
    if (name.starts_with('/')) name.remove_prefix(1);
    return PathInside(
        engine::Platform::Get().folders.streaming / StreamingAssetsDefine::RootFolderName, name);
}

}  // namespace diorama
