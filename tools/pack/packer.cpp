/*
 * Runs the whole pack: reads the rules, compiles the content, lays out the result and updates the
 * cache. PackWriter first collects a map from each path in the pack to an object of the cache, and
 * touches the pack's own files only at the end, in Synchronize, so an error before that leaves the
 * earlier ones in place. The bundles it gathers on the way go into the records for the next run.
 * The objects it names are kept when the cache is pruned, along with the outputs of the jobs.
 */
#include "pack/packer.h"

#include "pack/compile_stage.h"
#include "pack/package_stage.h"

namespace pack {
namespace {

constexpr std::string_view kResources = "builtin/Resources/";
constexpr std::string_view kShippedPackages = "builtin/assetspack/";
constexpr std::string_view kServer = "server/PC/";

/// Works out the files of the pack, each an object of the cache, and then makes the folder match.
class PackWriter {
public:
    PackWriter(const PackOptions& options, const Rules& rules, const AssetTable& table,
               const BuildCache& cache)
        : options_(options), rules_(rules), table_(table), cache_(cache) {}

    // The order matters. AppVersion looks for AppConf.asset among the files that AddPlainFiles
    // adds, the built-in manifest lists the shippedFiles_ that AddPackage fills, and Synchronize
    // deletes what is not in files by then.
    void Write() {
        AddPlainFiles();
        AddPackage(kProjectPackage, std::string(diorama::kProjectPackageVersion), AppVersion());
        for (const std::string_view name : {kResourcePackage, kRawFilePackage}) {
            AddPackage(name, std::to_string(rules_.version), name);
            // With version 5 in the rules, the app ships 5 and the server offers both 5 and 6, the
            // second made from the updated assets.
            Serve(Build(name, std::to_string(rules_.version + 1), table_.updated), name);
        }
        AddStrapInfo();
        AddJson(fmt::format("{}BuildinFileManifest.asset", kResources),
                {{"type", "BuildinFileManifest"}, {"BuildinFiles", shippedFiles_}});
        AddListing();
        Synchronize();
    }

    std::vector<engine::PackageBundle> bundles;
    std::map<std::string, std::string> files;  // From a path below the pack's folder to an object.

private:
    void AddPlainFiles() {
        for (const auto& [address, asset] : table_.shipped) {
            if (!asset.place.file.empty()) files[asset.place.file] = asset.output->object;
        }
    }

    std::string AppVersion() const {
        const auto conf = files.find(fmt::format("{}AppConf.asset", kResources));
        if (conf == files.end()) throw Error("there is no built-in AppConf.asset");
        const Json json = ParseJson(ReadFile(cache_.PathOf(conf->second)));
        const std::string version = TextOf(Member(json, "AppVersion"));
        // The version becomes the name of a folder on the server, so it must be a plain file name.
        if (!engine::IsPlainFileName(version)) throw Error("AppConf.asset: no valid AppVersion");
        return version;
    }

    BuiltPackage Build(std::string_view name, std::string version,
                       const AssetTable::Version& assets) {
        BuiltPackage package = BuildPackage(name, std::move(version), assets, options_.key, cache_);
        // Bundles of every package and version are collected here, because Save replaces the old
        // records as a whole.
        bundles.insert(bundles.end(), package.manifest.bundles.begin(),
                       package.manifest.bundles.end());
        return package;
    }

    void AddPackage(std::string_view name, std::string version, std::string_view serverFolder) {
        const BuiltPackage package = Build(name, std::move(version), table_.shipped);
        Serve(package, serverFolder);

        const std::string folder = fmt::format("{}{}/", kShippedPackages, name);
        AddManifest(folder, package.manifest);
        files[folder + std::string(name) + ".version"] = cache_.Store(package.manifest.version);
        for (std::size_t index = 0; index < package.shipped.size(); ++index) {
            // A remote bundle stays in the manifest but is left out of the app's folder. Serve has
            // already added it for the server.
            if (!package.shipped[index]) continue;
            const engine::PackageBundle& bundle = package.manifest.bundles[index];
            files[folder + bundle.fileName] = bundle.fileName;
            shippedFiles_.push_back({{"PackageName", name},
                                     {"FileName", bundle.fileName},
                                     {"FileCRC32", engine::CrcText(bundle.fileCrc)}});
        }
    }

    void Serve(const BuiltPackage& package, std::string_view serverFolder) {
        const std::string folder = fmt::format("{}{}/", kServer, serverFolder);
        AddManifest(folder, package.manifest);
        for (const auto& bundle : package.manifest.bundles) {
            // The object has the bundle's own name. Two versions served from one folder share the
            // entry of a bundle that did not change, as it has the same name in both.
            files[folder + bundle.fileName] = bundle.fileName;
        }
    }

    void AddManifest(const std::string& folder, const engine::PackageManifest& manifest) {
        files[folder + engine::PackageManifest::FileName(manifest.packageName, manifest.version)] =
            cache_.Store(manifest.Serialize());
    }

    void AddStrapInfo() {
        const Json level = {{"version", std::to_string(rules_.version)},
                            {"CDNRoot", rules_.cdnRoot}};
        AddJson(fmt::format("{}AppBootStrapInfo/StrapInfo.json", kShippedPackages),
                {{"target_material_list", {{"pkgLevel", level}}}, {"version", rules_.version}});
    }

    void AddJson(const std::string& path, const Json& json) {
        files[path] = cache_.Store(DumpJson(json));
    }

    void AddListing() {
        std::string listing;
        for (const auto& [address, asset] : table_.shipped) {
            const Destination& place = asset.place;
            // The second column is the package, or the file for an asset that is in no package.
            listing += address + '\t' + (place.package.empty() ? place.file : place.package) +
                       '\t' + asset.job->name + '\n';
        }
        files["contents.tsv"] = cache_.Store(listing);
    }

    /// The files are hard links to the objects, so an unchanged one costs a look and no copy.
    void Synchronize() const {
        std::set<std::string> folders;
        for (const auto& [path, object] : files) {
            const Path target = options_.out / path;
            std::error_code absent;
            // With the error code, a missing target gives false instead of throwing. The test is
            // whether both names lead to one file, so a separate copy with equal bytes is replaced
            // by a link.
            if (!equivalent(target, cache_.PathOf(object), absent)) {
                create_directories(target.parent_path());
                // A hard link cannot be made over an existing name, so the old file has to go
                // first.
                remove(target);
                create_hard_link(cache_.PathOf(object), target);
            }
            // For a path such as "server/PC/x" this is "server". A top folder in which the pack
            // has no file is not searched for leftovers.
            folders.insert(path.substr(0, path.find('/')));
        }
        for (const std::string& folder : folders) {
            const SourceTree present(options_.out / folder);
            for (const auto& [path, file] : present.Files()) {
                if (!files.contains(folder + '/' + path)) remove(Path(file.location));
            }
        }
    }

    const PackOptions& options_;
    const Rules& rules_;
    const AssetTable& table_;
    const BuildCache& cache_;
    Json shippedFiles_ = Json::array();
};

PackReport PackOrThrow(const PackOptions& options) {
    SourceTree content(options.content);
    const Rules rules = Rules::Parse(content.Read("rules.json"));
    // Imports join the tree before Compile, which plans its jobs from the files that it finds
    // there.
    for (const auto& [path, location] : rules.imports) content.Import(path, location);

    const BuildCache cache(options.out / "cache");
    // The project is the folder above the content: "/work/game/content" gives "/work/game/".
    Compilation compilation =
        Compile(content, rules, cache, absolute(options.content / "..").lexically_normal());
    const AssetTable table(compilation.jobs, rules);

    // What a failed job would have made is missing from the table, which would only add noise.
    PackReport report{
        .problems = compilation.problems.empty() ? table.problems : compilation.problems,
        .compiled = compilation.ran,
        .assets = table.shipped.size()};
    // Records taken from the cache carry their warnings, so these are reported again although the
    // job did not run.
    for (const JobRecord& job : compilation.jobs) {
        report.warnings.insert(report.warnings.end(), job.warnings.begin(), job.warnings.end());
    }
    if (!report.problems.empty()) {
        // Jobs that succeeded are recorded even now and need not run again once the others are
        // mended. The old bundles stay on record, since none were built or pruned.
        cache.Save(compilation.jobs, cache.Bundles());
        return report;
    }

    PackWriter writer(options, rules, table, cache);
    writer.Write();
    // Saving comes before pruning, so a run stopped in between leaves records whose objects are
    // still there, and a later run deletes the surplus.
    cache.Save(compilation.jobs, writer.bundles);

    std::set<std::string> kept;
    for (const auto& [path, object] : writer.files) kept.insert(object);
    for (const JobRecord& job : compilation.jobs) {
        // An output that went into a bundle is not named in writer.files under its own object.
        // Were it pruned, IsCurrent would miss it in the next run and the job would run again.
        for (const Output& output : job.outputs) kept.insert(output.object);
    }
    cache.Prune(kept);
    return report;
}

}  // namespace

PackReport Pack(const PackOptions& options) {
    try {
        // Whatever exception ends the pack early becomes a single problem in the report, so the
        // caller learns of every such failure in one way.
        return PackOrThrow(options);
    } catch (const std::exception& error) {
        return {.problems = {error.what()}};
    }
}

}  // namespace pack
