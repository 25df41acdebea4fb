#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/peer/json.h"

namespace host {

/// The folder in which the development server keeps what users change between runs: one file
/// "<name>.json" a sample. Each file is written to "<name>.json.new" and renamed over the old one.
/// Several files written as one go through the journal "kept.journal", which names them once all
/// their new texts are complete: a run killed before the journal leaves the old files, and one
/// killed after it leaves the new ones, which the next run's renames finish. Files of other names
/// in the folder are left alone. A sample's name is a plain file name of letters, digits, "_" and
/// "-"; the journal's other names, such as "../x", are not the server's and are skipped.
class KeptFiles {
public:
    /// Finishes what a killed run left in `folder` and removes the rest of its new files. An empty
    /// folder keeps nothing.
    explicit KeptFiles(Path folder);

    bool Keeps() const { return !folder_.empty(); }

    /// The kept file of that sample, or none.
    std::optional<Path> Find(const std::string& name) const;

    /// Replaces the files of these samples, {name, text} each, all or none. Throws
    /// std::runtime_error if one cannot be written, or for a name that is no sample's; what was
    /// kept before then stays.
    void Write(const std::vector<std::pair<std::string, std::string>>& files);

    /// Moves the kept file of that sample out of the way, as "<name>.json.broken", replacing an
    /// earlier one of that name, so that the sample is read from the pack again. Returns where it
    /// went. Throws std::runtime_error if it cannot be moved.
    Path SetAside(const std::string& name);

    /// Whether `name` can name a sample's file: a plain name, which stays inside the folder.
    static bool IsSampleName(std::string_view name);

private:
    Path File(const std::string& name) const { return folder_ / (name + ".json"); }
    static Path Fresh(const Path& file) { return Path(file).concat(".new"); }
    void Recover();

    Path folder_;
};

}  // namespace host
