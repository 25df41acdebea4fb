#pragma once

#include "catalog/schema_tool.h"
#include "engine/scene/frame.h"
#include "services/assets/asset_loading.h"

namespace diorama {

/// The engine with the sample pack, and no GL context: frames run, but draw nothing.
struct SampleEngine {
    SampleEngine() {
        engine::StartOptions options;
        options.platform.folders.resources = SAMPLE_RESOURCES;
        options.platform.folders.streaming = Path(SAMPLE_RESOURCES).parent_path();
        engine::Start(options);
        MountBuiltInPackages();
        SchemaTool::OnInitConfTable();
    }
    ~SampleEngine() { engine::Stop(); }
};

}  // namespace diorama
