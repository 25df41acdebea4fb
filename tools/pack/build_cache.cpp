/*
 * Keeps the objects and records of an earlier run on disk. The constructor lists the objects and
 * loads the records once, and later lookups read only that snapshot, which no method changes.
 * Store therefore needs no lock, and Prune deletes only objects that were there at the start, not
 * those stored since.
 */
#include "pack/build_cache.h"

#include <unistd.h>

#include <fstream>

#include "base/digest.h"
#include "engine/packages/binary_format.h"

namespace pack {
namespace {

constexpr std::string_view kMagic = "DCACHE02";

}  // namespace

BuildCache::BuildCache(Path folder) : folder_(std::move(folder)) {
    create_directories(folder_ / "objects");
    for (const auto& entry : std::filesystem::directory_iterator(folder_ / "objects")) {
        present_.insert(entry.path().filename());
    }

    std::vector<JobRecord> jobs;
    std::vector<engine::PackageBundle> bundles;
    try {
        // An Error in this step comes before jobs_ or bundles_ is filled, so the cache then knows
        // no job and all of them run again.
        const std::string file = ReadFile(folder_ / "records");
        engine::BinaryReader(engine::Unseal(kMagic, file))(jobs, bundles);
    } catch (const Error&) {
        return;
    }
    for (JobRecord& job : jobs) jobs_.emplace(std::string(job.name), std::move(job));
    bundles_ = std::move(bundles);
    // The keys and pointers lead into bundles_, so the map is filled after the move, and bundles_
    // must not change afterwards.
    for (const auto& bundle : bundles_) bundlesByName_.emplace(bundle.fileName, &bundle);
}

const JobRecord* BuildCache::FindJob(const std::string& name) const {
    const auto found = jobs_.find(name);
    return found == jobs_.end() ? nullptr : &found->second;
}

const engine::PackageBundle* BuildCache::FindBundle(const std::string& fileName) const {
    const auto found = bundlesByName_.find(fileName);
    return found == bundlesByName_.end() || !Has(fileName) ? nullptr : found->second;
}

std::string BuildCache::Store(std::string_view bytes, std::string object) const {
    if (object.empty()) object = ToHex(Md5(bytes));
    if (Has(object)) return object;
    // Renamed into place but not synced: with a thousand objects, syncing would be most of the run.
    const Path temporary = PathOf(fmt::format("{}.tmp", gettid()));
    if (!std::ofstream(temporary).write(bytes.data(), std::ssize(bytes)).flush()) {
        throw Error("cannot write {}", temporary.string());
    }
    // Each thread writes to a file named for its own id, so two that store the same bytes do not
    // mix them, and the later rename just replaces an equal file.
    rename(temporary, PathOf(object));
    return object;
}

void BuildCache::Save(const std::vector<JobRecord>& jobs,
                      const std::vector<engine::PackageBundle>& bundles) const {
    engine::BinaryWriter writer;
    writer(jobs, bundles);
    const std::string records = engine::Seal(kMagic, writer.bytes);
    const Path file = folder_ / "records";
    if (TryReadFile(file) != records) WriteFileAtomically(file, records);
}

void BuildCache::Prune(const std::set<std::string>& kept) const {
    for (const std::string& object : present_) {
        if (!kept.contains(object)) remove(PathOf(object));
    }
}

}  // namespace pack
