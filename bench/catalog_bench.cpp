#include <benchmark/benchmark.h>

#include <map>

#include "base/global.h"
#include "catalog/pavra_schema.pb.h"
#include "catalog/schema_tool.h"
#include "catalog/table_file.h"
#include "support/catalog/wire.h"

namespace diorama {
namespace {

/// A catalogue of the size that the figures are given for; the benchmarks also run at the bound on
/// a table's rows.
constexpr int kAssets = 20'000;

std::string AssetIdOf(int index) {
    return fmt::to_string(300'000'000'000'000'000 + index);
}

/// The three files of a catalogue of props, each with one model and one animation.
struct Files {
    explicit Files(int count) {
        ::Asset::AssetList assetList;
        ::Asset::AssetResourceList resourceList;
        ::Asset::PropList propList;
        for (int pid = 1; pid <= count; ++pid) {
            auto& asset = *assetList.add_data_list();
            asset.set_pid(pid);
            asset.set_asset_id(AssetIdOf(pid));

            auto& resource = *resourceList.add_data_list();
            resource.set_pid(pid);
            resource.add_keys("model");
            resource.add_levels()->add_path(
                fmt::format("Assets/ExportRemote/props/{}.prefab", pid));

            auto& prop = *propList.add_data_list();
            prop.set_pid(pid);
            prop.mutable_common_animation()
                ->add_animations()
                ->add_animation_graph()
                ->set_timeline_name("Idle");
            prop.mutable_prop_type_info()->set_prop_type(::Asset::PropTypeNew_Furniture);
            prop.mutable_prop_common_info()->mutable_size()->set_x(4);
            prop.mutable_prop_room_info()->set_thickness(1);
        }
        assets = assetList.SerializeAsString();
        resources = resourceList.SerializeAsString();
        props = propList.SerializeAsString();
    }

    std::string assets;
    std::string resources;
    std::string props;
};

const Files& TheFiles(int count) {
    static std::map<int, Files> files;
    return files.try_emplace(count, count).first->second;
}

class BenchSource : public TableSource {
public:
    explicit BenchSource(int count) : files_(TheFiles(count)) {}

private:
    std::optional<std::string> LoadBytesSync(const std::string& address) override {
        if (address == TableAddress("assetlist")) return files_.assets;
        if (address == TableAddress("assetresourcelist")) return files_.resources;
        return address == TableAddress("proplist") ? files_.props : "";
    }
    Task<std::optional<Handle>> LoadHandleAsync(std::string address) override {
        co_return Handle{LoadBytesSync(address)};
    }

    const Files& files_;
};

void LoadCatalog(int count) {
    SchemaTool::SetSource(New<BenchSource>(count));
    SchemaTool::OnInitConfTable();
}

// This and the next both include freeing what they made.
void CatalogBareParse(benchmark::State& state) {
    const Files& files = TheFiles(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ::Asset::AssetList assets;
        ::Asset::AssetResourceList resources;
        ::Asset::PropList props;
        benchmark::DoNotOptimize(assets.ParseFromString(files.assets) &&
                                 resources.ParseFromString(files.resources) &&
                                 props.ParseFromString(files.props));
    }
}
BENCHMARK(CatalogBareParse)->Unit(benchmark::kMillisecond)->Arg(kAssets)->Arg(kMaxTableRows);

void CatalogLoad(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    TheFiles(count);
    for (auto _ : state) {
        LoadCatalog(count);
        ResetGlobals();
    }
}
BENCHMARK(CatalogLoad)->Unit(benchmark::kMillisecond)->Arg(kAssets)->Arg(kMaxTableRows);

using ::test::Delimited;

/// A prop list of one row that holds `count` times `value`, or a map of `count` animations by
/// state, the costliest values to parse; as many as the bound on a table's memory lets it hold.
std::string AtMemoryBound(bool map) {
    const auto file = [map](std::size_t count) {
        std::string values;
        for (std::size_t index = 0; index < count; ++index) {
            values += map ? Delimited('\x22', Delimited('\x0A', fmt::format("{:08x}", index)))
                          : std::string("\x1A\x00", 2);
        }
        return Delimited('\x0A', map ? Delimited('\x12', values) : values);
    };
    const auto memoryOf = [&](std::size_t count) {
        return CheckTable(file(count), *::Asset::PropList::descriptor()).memory;
    };
    const std::size_t each = memoryOf(2) - memoryOf(1);
    return file((kMaxTableMemory - (memoryOf(1) - each)) / each);
}

// Parsing a table just under the bound on memory, and freeing it: of empty seats (arg 0), of
// animations by state (1).
void CatalogParseAtMemoryBound(benchmark::State& state) {
    const std::string bytes = AtMemoryBound(state.range(0) == 1);
    for (auto _ : state) {
        ::Asset::PropList props;
        ParseMessage(bytes, props);
        benchmark::DoNotOptimize(props.data_list_size());
    }
    state.counters["MB"] = static_cast<double>(bytes.size()) / 1e6;
}
BENCHMARK(CatalogParseAtMemoryBound)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1);

void CatalogLookUpPropByAssetId(benchmark::State& state) {
    LoadCatalog(kAssets);
    const std::string assetId = AssetIdOf(kAssets / 2);
    for (auto _ : state) {
        benchmark::DoNotOptimize(SchemaTool::GetTableItem<::Asset::PropList, std::int64_t>(
            SchemaTool::GetPropertyId(assetId)));
    }
    ResetGlobals();
}
BENCHMARK(CatalogLookUpPropByAssetId);

}  // namespace
}  // namespace diorama
