/*
 * Points an engine's asset folders at a pack on disk and loads the catalog from it.
 */
#include "support/pack/sample_pack.h"

#include "catalog/schema_tool.h"
#include "services/assets/asset_loading.h"

namespace test {

base::Path SamplePackFolder() {
    // For a binary at out/tests/app_test this gives out/pack.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "pack";
}

void ShipPack(engine::StartOptions& options, const base::Path& folder) {
    engine::Folders& folders = options.platform.folders;
    folders.streaming = folder / "builtin";
    folders.resources = folders.streaming / "Resources";
    // The options serve later starts; this line serves the engine that already runs.
    engine::Platform::Get().folders = folders;
}

void MountSamplePack(engine::StartOptions& options) {
    ShipPack(options);
    diorama::MountBuiltInPackages();
    diorama::SchemaTool::OnInitConfTable();
}

}  // namespace test
