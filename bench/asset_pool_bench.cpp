/*
 * Times finding and using a handle by path in a pool of 100 or 10,000, with the engine started
 * first because its package system supplies the handles.
 */
#include <benchmark/benchmark.h>

#include "engine/packages/package_system.h"
#include "engine/scene/frame.h"
#include "services/assets/asset_handle_pool.h"

namespace diorama {
namespace {

void AssetPool_FindAndUse(benchmark::State& state) {
    engine::Start({});
    AssetHandlePool& pool = AssetHandlePool::Get();
    pool.Enable = true;
    std::vector<std::string> paths;
    for (int index = 0; index < state.range(); ++index) {
        paths.push_back(fmt::format("Assets/ExportRemote/props/{}.prefab", index));
        pool.Add(engine::PackageSystem::Get().LoadAssetAsync(paths.back()));
    }
    std::size_t next = 0;
    // The index wraps round, so each path comes up again only after all the others.
    for (auto _ : state) benchmark::DoNotOptimize(pool.FindAndUse(paths[next++ % paths.size()]));
    engine::Stop();
}
BENCHMARK(AssetPool_FindAndUse)->Arg(100)->Arg(10'000);

}  // namespace
}  // namespace diorama
