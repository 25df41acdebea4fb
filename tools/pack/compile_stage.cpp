/*
 * Decides which jobs must run and runs them in parallel. PlanJobs sorts the files of the content
 * into one job per source, or one per gathering compiler, and Compile compares each with the
 * record of the last run. A job whose fingerprint, input stamps and stored outputs still hold is
 * taken over as it is. The others run through a RecordingJob, which notes what they read and emit
 * in the record that the next run will check.
 */
#include "pack/compile_stage.h"

#include <algorithm>
#include <set>

#include "base/digest.h"
#include "base/text.h"
#include "modeler/modeler.h"
#include "pack/parallel_for.h"
#include "pack/references.h"

namespace pack {
namespace {

void Copy(Job& job) {
    job.Emit(job.Source(), job.Read(job.Source()));
}

/// Whether the file is for people, or only for other sources to include.
bool IsPassedOver(std::string_view path) {
    return path == "rules.json" || path == "CMakeLists.txt" || path.ends_with(".md") ||
           path.starts_with('_') || Contains(path, "/_");
}

/// The buffers and pictures that a .gltf names, which its .glb takes in, and "box.bin" beside
/// "box.gltf" whatever it names.
std::set<std::string, std::less<>> SideFilesOfGltfs(const SourceTree& content) {
    std::set<std::string, std::less<>> taken;
    for (const auto& [path, file] : content.Files()) {
        if (!path.ends_with(modeler::kGltfSuffix)) continue;
        taken.insert(Path(path).replace_extension(".bin"));
        for (const Path& side : modeler::SideFilesOf(path, content.Read(path))) {
            taken.insert(side.string());
        }
    }
    return taken;
}

const Compiler& CompilerFor(std::string_view path) {
    static const Compiler copier{.compile = Copy};
    // The copier's suffix is empty, so it fits every path and loses to any registered suffix that
    // fits: for "ui/shop.rows", ".rows" wins by 5 to 0. Of two equal suffixes the one registered
    // first stays.
    const Compiler* best = &copier;
    for (const Compiler& each : RegisteredCompilers()) {
        if (path.ends_with(each.suffix) && each.suffix.size() > best->suffix.size()) best = &each;
    }
    return *best;
}

struct Plan {
    const Compiler* compiler = nullptr;
    std::vector<std::string> sources;
};

class RecordingJob final : public Job {
public:
    RecordingJob(const Plan& plan, const SourceTree& content, const Rules& rules,
                 const BuildCache& cache, JobRecord& record)
        : plan_(plan), content_(content), rules_(rules), cache_(cache), record_(record) {}

    void Run() {
        try {
            plan_.compiler->compile(*this);
        } catch (const std::exception& error) {
            const std::string_view message = error.what();
            // A message that starts with a path of the content, such as "props/sofa.model: no such
            // part", passes unchanged, because its text up to the first colon has a stamp. Any
            // other message gets the job's name in front.
            if (!content_.Stamp(message.substr(0, message.find(':'))).empty()) throw;
            throw Error("{}: {}", record_.name, message);
        }
    }

    const std::vector<std::string>& Sources() const override { return plan_.sources; }

    std::string Read(std::string_view path) override {
        // The stamp taken here is what IsCurrent compares in the next run. A file that a compiler
        // read in some other way would not make its job run again.
        record_.inputs.push_back({std::string(path), std::string(content_.Stamp(path))});
        return content_.Read(path);
    }

    void Emit(std::string_view path, std::string bytes,
              std::span<const std::string> needs) override {
        // Equal paths get one spelling, "a/./b.png" becoming "a/b.png", and a path that leads out
        // of the content throws.
        Output output{.path = ResolvePath({}, path)};
        if (rules_.IsDocument(path)) {
            Json document = ParseJson(bytes);
            output.references = ResolveReferences(document, output.path, rules_);
            bytes = DumpJson(document);
        }
        for (const std::string& address : needs) output.references.push_back({address, Source()});
        output.object = cache_.Store(bytes);
        record_.outputs.push_back(std::move(output));
    }

    std::string AddressOf(std::string_view path) const override {
        // This is not recorded as an input: the answer rests on the rules, and rules.json is part
        // of every fingerprint.
        return rules_.Place(path).address;
    }

    void Warn(std::string message) override {
        const bool placed = std::ranges::any_of(plan_.sources, [&](const std::string& source) {
            return message.starts_with(source + ':');
        });
        record_.warnings.push_back(placed ? message : fmt::format("{}: {}", record_.name, message));
    }

    void Require(std::string_view address, std::string_view place) override {
        record_.requirements.push_back({std::string(address), std::string(place)});
    }

private:
    const Plan& plan_;
    const SourceTree& content_;
    const Rules& rules_;
    const BuildCache& cache_;
    JobRecord& record_;
};

std::map<std::string, Plan> PlanJobs(const SourceTree& content) {
    std::map<std::string, Plan> plans;
    const auto sideFiles = SideFilesOfGltfs(content);
    for (const auto& [path, file] : content.Files()) {
        if (IsPassedOver(path) || sideFiles.contains(path)) continue;
        const Compiler& compiler = CompilerFor(path);
        // All sources of a gathering compiler share one key, such as "*.rows", and so one plan.
        // Any other source has its path as the key.
        Plan& plan = plans[compiler.gathers ? fmt::format("*{}", compiler.suffix) : path];
        plan.compiler = &compiler;
        plan.sources.push_back(path);
    }
    return plans;
}

bool IsCurrent(const JobRecord& record, const SourceTree& content, const BuildCache& cache) {
    const auto unchanged = [&](const auto& input) {
        return content.Stamp(input.path) == input.stamp;
    };
    const auto stored = [&](const Output& output) { return cache.Has(output.object); };
    return std::ranges::all_of(record.inputs, unchanged) &&
           std::ranges::all_of(record.outputs, stored);
}

}  // namespace

Compilation Compile(const SourceTree& content, const Rules& rules, const BuildCache& cache,
                    const Path& project) {
    // The rules and the packer's own code count for every job, so a change to either runs all of
    // them again.
    const std::string shared =
        content.Read("rules.json") + SourceTree(project / "tools/pack").Fingerprint();
    std::map<const Compiler*, std::string> fingerprints;
    const auto fingerprintOf = [&](const Plan& plan) {
        std::string& fingerprint = fingerprints[plan.compiler];
        if (!fingerprint.empty()) return fingerprint;
        std::string facts = shared;
        for (const auto folder : plan.compiler->code)
            facts += SourceTree(project / folder).Fingerprint();
        // A new source changes no stamp among the recorded inputs, so for a gathering job the list
        // itself must count. Any other job is named for its one source.
        if (plan.compiler->gathers) facts += fmt::format("{}", fmt::join(plan.sources, "\n"));
        return fingerprint = ToHex(Md5(facts));
    };

    Compilation result;
    const auto plans = PlanJobs(content);
    std::vector<std::size_t> stale;
    for (const auto& [name, plan] : plans) {
        const std::string fingerprint = fingerprintOf(plan);
        const JobRecord* known = cache.FindJob(name);
        if (known && known->fingerprint == fingerprint && IsCurrent(*known, content, cache)) {
            result.jobs.push_back(*known);
        } else {
            // This is the index that the next line fills. With three jobs of which the second is
            // stale, stale holds just 1, and result.jobs keeps the order of the plans.
            stale.push_back(result.jobs.size());
            result.jobs.push_back({.name = name, .fingerprint = fingerprint});
        }
    }

    result.ran = stale.size();
    // The workers need no lock on result.jobs: each touches only the element at its own stale
    // index, and the vector does not grow until they are done.
    result.problems = ParallelFor(stale.size(), [&](std::size_t index) {
        // Its place stays empty if it fails.
        JobRecord record = std::exchange(result.jobs[stale[index]], {});
        RecordingJob(plans.at(record.name), content, rules, cache, record).Run();
        result.jobs[stale[index]] = std::move(record);
    });
    std::erase_if(result.jobs, [](const JobRecord& record) { return record.name.empty(); });
    return result;
}

}  // namespace pack
