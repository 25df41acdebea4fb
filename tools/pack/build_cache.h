#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/files.h"
#include "engine/packages/package_manifest.h"
#include "pack/compiler.h"

namespace pack {

/// An address that must exist, and the place in the content that says so.
struct Reference {
    std::string address;
    std::string place;

    void Transfer(auto& stream) { stream(address, place); }
};

struct Output {
    std::string path;
    std::string object;  ///< Its bytes, in the cache.
    std::vector<Reference> references;

    void Transfer(auto& stream) { stream(path, object, references); }
};

/// What a job read and what it made.
struct JobRecord {
    struct Input {
        std::string path;
        std::string stamp;

        void Transfer(auto& stream) { stream(path, stamp); }
    };

    std::string name;         ///< Its source, or "*" and the suffix for a gathering compiler.
    std::string fingerprint;  ///< Of the rules, the compiler's code and the list of sources.
    std::vector<Input> inputs;
    std::vector<Output> outputs;
    std::vector<Reference> requirements;
    std::vector<std::string> warnings;

    void Transfer(auto& stream) {
        stream(name, fingerprint, inputs, outputs, requirements, warnings);
    }
};

/// What one run of the packer leaves for the next: files named for their content ("objects"), and
/// the records of how they were made. Anything missing or damaged is simply made again.
class BuildCache {
public:
    explicit BuildCache(Path folder);

    const JobRecord* FindJob(const std::string& name) const;

    /// The bundle that the last run wrote under this name, whose object has the same name.
    const engine::PackageBundle* FindBundle(const std::string& fileName) const;

    const std::vector<engine::PackageBundle>& Bundles() const { return bundles_; }

    bool Has(const std::string& object) const { return present_.contains(object); }
    Path PathOf(const std::string& object) const { return folder_ / "objects" / object; }

    /// Stores the bytes, by default under their digest, and gives the name. Any thread may call it.
    std::string Store(std::string_view bytes, std::string object = {}) const;

    /// Replaces the records.
    void Save(const std::vector<JobRecord>& jobs,
              const std::vector<engine::PackageBundle>& bundles) const;

    /// Deletes every object but these.
    void Prune(const std::set<std::string>& kept) const;

private:
    Path folder_;
    std::set<std::string> present_;
    std::map<std::string, JobRecord> jobs_;
    std::vector<engine::PackageBundle> bundles_;
    std::map<std::string_view, const engine::PackageBundle*> bundlesByName_;
};

}  // namespace pack
