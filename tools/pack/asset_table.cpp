#include "pack/asset_table.h"

namespace pack {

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
        const auto check = [&](const std::vector<Reference>& references) {
            for (const auto& [address, place] : references) {
                if (version.contains(address)) continue;
                problems.push_back(fmt::format("{}: there is no asset {}", place, address));
            }
        };
        check(job.requirements);
        for (const Output& output : job.outputs) check(output.references);
    }
}

}  // namespace pack
