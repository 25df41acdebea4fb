#include "pack_check/prop_bounds_check.h"

#include "catalog/pavra_schema.pb.h"
#include "catalog/table_file.h"
#include "engine/render/renderer.h"

namespace pack {
namespace {

using namespace base;

constexpr float kGridUnit = 0.25;  ///< Metres.
/// How far a model may miss the floor, or reach past its footprint, before it shows: a twentieth
/// of a grid unit below or above, and half a grid unit beside.
constexpr float kGroundSlack = 0.0125, kFootprintSlack = 0.125;

template <class Table>
Table Read(engine::AssetLibrary& library, std::string_view name) {
    const std::string address = diorama::TableAddress(name);
    return diorama::ParseTable<Table>(
        std::make_shared<const std::string>(library.ReadBytes(address)));
}

std::optional<Bounds> BoundsOf(const Ref<engine::Node>& model) {
    std::optional<Bounds> all;
    const Ref<engine::Node> placed = model->Instantiate();
    for (const auto& renderer : placed->GetComponentsInChildren<engine::Renderer>()) {
        const Bounds bounds = renderer->WorldBounds();
        if (all) {
            all->Encapsulate(bounds);
        } else {
            all = bounds;
        }
    }
    placed->Destroy();
    return all;
}

/// What is wrong with where the model stands, or nothing. A room stands a floor prop's origin on
/// the floor in the middle of its footprint, whatever its row's root_at_foot says. x is given as
/// the model's tool shows it: `mirrored` for one from another tool, which the library mirrors.
std::string Misfit(const Bounds& bounds, const ::Asset::Prop& row, bool mirrored) {
    const auto& size = row.prop_common_info().size();
    const Vector3 low = bounds.Min(), high = bounds.Max();
    const auto range = [](float from, float to) {
        return fmt::format("{:.2f} to {:.2f}", from, to);
    };
    if (std::abs(low.y) > kGroundSlack) {
        return fmt::format(
            "its model reaches from y = {}, so it {} the floor by {:.2f}: its origin "
            "must be at its foot",
            range(low.y, high.y), low.y < 0 ? "sinks into" : "floats above", std::abs(low.y));
    }
    const float halfX = size.x() * kGridUnit / 2 + kFootprintSlack;
    const float halfZ = size.z() * kGridUnit / 2 + kFootprintSlack;
    if (low.x < -halfX || high.x > halfX || low.z < -halfZ || high.z > halfZ) {
        return fmt::format(
            "its model spans x = {} and z = {}, which leaves its footprint of {} by "
            "{} grid units",
            mirrored ? range(-high.x, -low.x) : range(low.x, high.x), range(low.z, high.z),
            size.x(), size.z());
    }
    return {};
}

}  // namespace

std::vector<std::string> CheckPropBounds(engine::AssetLibrary& library,
                                         const std::map<std::string, std::string>& sources) {
    const auto assets = Read<::Asset::AssetList>(library, "assetlist");
    const auto files = Read<::Asset::AssetResourceList>(library, "assetresourcelist");
    const auto props = Read<::Asset::PropList>(library, "proplist");
    std::map<std::int64_t, std::string> ids, models;
    for (const auto& asset : assets.data_list()) ids[asset.pid()] = asset.asset_id();
    for (const auto& resources : files.data_list()) {
        if (resources.levels_size() > 0 && resources.levels(0).path_size() > 0) {
            models[resources.pid()] = resources.levels(0).path(0);
        }
    }

    std::vector<std::string> warnings;
    for (const ::Asset::Prop& row : props.data_list()) {
        // The scenes' own props, such as the chat's campfire, are placed by their code.
        const bool onTheFloor = row.prop_room_info().face_direction() == ::Asset::YDirection &&
                                row.prop_room_info().can_rotation() &&
                                row.prop_type_info().prop_type() == ::Asset::PropTypeNew_Furniture;
        const auto model = models.find(row.pid());
        if (!onTheFloor || model == models.end()) continue;
        Ref<engine::Node> root;
        try {
            root = library.Load<engine::Node>(model->second);
        } catch (const std::exception&) {
            continue;  // Its load is an error of its own.
        }
        const std::optional<Bounds> bounds = root ? BoundsOf(root) : std::nullopt;
        if (!bounds) continue;
        const auto found = sources.find(model->second);
        const std::string& source = found == sources.end() ? model->second : found->second;
        const bool mirrored = source.ends_with(".glb") || source.ends_with(".gltf");
        if (const std::string misfit = Misfit(*bounds, row, mirrored); !misfit.empty()) {
            warnings.push_back(fmt::format("{}: prop {}: {}", source, ids[row.pid()], misfit));
        }
    }
    return warnings;
}

}  // namespace pack
