#include "pack/asset_table.h"

#include <set>

namespace pack {
namespace {

/// As when it is loaded, the address may leave out the extension.
bool Answers(const AssetTable::Version& version, const std::string& address) {
    if (version.contains(address)) return true;
    const auto next = version.lower_bound(address + '.');
    return next != version.end() && next->first.starts_with(address + '.');
}

}  // namespace

AssetTable::AssetTable(const std::vector<JobRecord>& jobs, const Rules& rules) {
    for (const JobRecord& job : jobs) {
        for (const Output& output : job.outputs) {
            const Destination place = rules.Place(output.path);
            if (place.update && (place.package.empty() || place.package == kProjectPackage)) {
                problems.push_back(fmt::format("{}: {} changes only with the app, not in an update",
                                               job.name, place.address));
            }
            Version& version = place.update ? updated : shipped;
            const auto [entry, fresh] = version.try_emplace(place.address, &job, &output, place);
            if (!fresh) {
                problems.push_back(fmt::format("{}: {} is also made by {}", job.name, place.address,
                                               entry->second.job->name));
            }
        }
    }
    updated.insert(shipped.begin(), shipped.end());

    for (const JobRecord& job : jobs) {
        const Version& version = job.name.starts_with(kUpdateFolder) ? updated : shipped;
        // A missing asset is told once a job, at the first place that names it.
        std::set<std::string_view> told;
        const auto check = [&](const std::vector<Reference>& references) {
            for (const auto& [address, place] : references) {
                if (Answers(version, address) || !told.insert(address).second) continue;
                // The one output that is named by its source's suffix, by those who know glTF.
                const bool gltf = address.ends_with(".gltf");
                problems.push_back(
                    fmt::format("{}: there is no asset {}{}", place, address,
                                gltf ? ": a .gltf is packed as a .glb, so name that" : ""));
            }
        };
        check(job.requirements);
        for (const Output& output : job.outputs) check(output.references);
    }
}

}  // namespace pack
