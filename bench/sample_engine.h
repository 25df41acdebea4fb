#pragma once

#include "catalog/schema_tool.h"
#include "engine/scene/frame.h"
#include "services/assets/asset_loading.h"

namespace diorama {

/// Starts the engine on the sample pack's folders, with the rest of `options` as given, and
/// mounts its packages.
inline void StartOnSamplePack(engine::StartOptions options = {}) {
    options.platform.folders.resources = SAMPLE_RESOURCES;
    options.platform.folders.streaming = Path(SAMPLE_RESOURCES).parent_path();
    engine::Start(options);
    MountBuiltInPackages();
}

/// The engine with the sample pack, and no GL context: frames run, but draw nothing.
struct SampleEngine {
    SampleEngine() {
        StartOnSamplePack();
        SchemaTool::OnInitConfTable();
    }
    ~SampleEngine() { engine::Stop(); }
};

}  // namespace diorama
