/*
 * Starts the engine on a built pack, mounts its packages and loads the assets that contents.tsv
 * lists, one after another. An exception from one asset becomes a problem under its source file,
 * and the loop goes on. Loaded nodes also pass through the registered template checks. The
 * footprints of props come last, since they need the tables and the full map of sources.
 */
#include "pack_check/pack_check.h"

#include "catalog/table_file.h"
#include "engine/gltf/gltf_check.h"
#include "engine/packages/package_system.h"
#include "engine/scene/frame.h"
#include "pack_check/prop_bounds_check.h"
#include "services/assets/asset_loading.h"
#include "services/assets/boot_strap_settings.h"
#include "services/assets/bundle_stream.h"
#include "services/assets/package_names.h"

namespace pack {
namespace {

using namespace base;
using engine::PackageSystem;

// A static inside the function is built at its first use, so initialisers in other files can
// register whatever order they run in.
std::vector<TemplateCheck>& TemplateChecks() {
    static std::vector<TemplateCheck> checks;
    return checks;
}

/// The resource package is read from the server's folder, which also has what is not built in.
void Mount(const Path& pack, const Path& scratch) {
    diorama::MountBuiltInPackages();
    const auto package = PackageSystem::Get().TryGetPackage(diorama::kResourcePackage);
    package->Initialize({.builtInRoot = pack / "server/PC",
                         .sandboxRoot = scratch,
                         .decryptionServices = New<diorama::FileStreamDecryption>()});
    const auto update = package->UpdatePackageManifestAsync(
        diorama::PackageVersionHelper::GetRecentVersion(package->Name()));
    // Waits here, since the loop looks up addresses straight afterwards. A failure is thrown
    // outside the loop's try, so it ends the whole check and not just one asset.
    update->WaitForAsyncComplete();
    if (!update->Succeeded()) throw Error(update->LastError());
}

/// A JSON file that is neither a template nor names its class can only be read by the field that
/// refers to it, and is checked with that.
bool StandsAlone(engine::AssetLibrary& library, const std::string& address) {
    if (!address.ends_with(".json") && !address.ends_with(".asset")) return true;
    const Json json = ParseJson(library.ReadBytes(address));
    // Keys at the top level are what counts: {"type": ...} stands alone, while {"size": 2} is left
    // to whatever refers to it. Broken JSON throws above and becomes a problem of this asset.
    return std::ranges::any_of(std::array{"type", "children", "components", "template"},
                               [&](const char* key) { return json.contains(key); });
}

/// `kept` spares a shared model from being imported again for each template that uses it. A
/// model is read whole, by the checks that the packer ran on it, which add to `warnings`.
void Check(engine::AssetLibrary& library, const std::string& address,
           std::vector<Ref<Object>>& kept, std::vector<std::string>& warnings) {
    if (!StandsAlone(library, address)) return;
    if (address.ends_with(".glb")) {
        std::ranges::move(engine::CheckGltf(library.ReadBytes(address)),
                          std::back_inserter(warnings));
    }
    kept.push_back(library.Load<Object>(address));
    // Gives null for an object that is not a node, such as a picture, so the checks run on nodes
    // alone. The first check to throw ends the rest for this asset.
    if (const auto root = kept.back().As<engine::Node>()) {
        for (const TemplateCheck check : TemplateChecks()) check(address, root);
    }
}

}  // namespace

std::vector<std::string> CheckPack(const Path& pack, std::vector<std::string>* warnings) {
    const Path scratch = pack / "cache/check";
    engine::Start(
        {.platform = {.folders = {pack / "builtin/Resources", pack / "builtin", scratch}}});
    // Locals go in reverse order, so the objects in `kept`, declared further down, are released
    // before this one.
    const Connection running(engine::Stop);
    Mount(pack, scratch);

    std::vector<std::string> problems, found;
    std::vector<Ref<Object>> kept;
    std::map<std::string, std::string> sources;
    for (const std::string& line : Split(Trim(ReadFile(pack / "contents.tsv")), '\n')) {
        const std::vector<std::string> columns = Split(line, '\t');
        const std::string &address = At(columns, 0), &home = At(columns, 1),
                          &source = At(columns, 2);
        // Filled even for assets that are not loaded below, because the prop check looks up
        // sources by address.
        sources[address] = source;
        std::vector<std::string> own;
        try {
            // The third kind of line, a raw file or one whose address the packages do not know, is
            // listed but not loaded.
            if (home.starts_with("builtin/Resources/")) {
                Check(engine::BuiltInResources(), address, kept, own);
            } else if (PackageSystem::Get().FullAddress(address) &&
                       home != diorama::kRawFilePackage) {
                Check(PackageSystem::Get(), address, kept, own);
            }
            // Reached when nothing was thrown: an asset that fails reports its problem without its
            // warnings.
            for (const std::string& warning : own) {
                found.push_back(fmt::format("{}: {}", source, warning));
            }
        } catch (const std::exception& error) {
            std::string_view message = error.what();
            // The source goes in front instead, so a message that already starts with the address
            // would name the asset twice.
            if (message.starts_with(address + ": ")) message.remove_prefix(address.size() + 2);
            problems.push_back(fmt::format("{}: {}", source, message));
        }
    }
    // A pack without the prop table is valid and skips the check of footprints.
    const bool catalogued =
        PackageSystem::Get().FullAddress(diorama::TableAddress("proplist")).has_value();
    if (warnings && catalogued) {
        std::ranges::move(CheckPropBounds(PackageSystem::Get(), sources),
                          std::back_inserter(found));
    }
    if (warnings) *warnings = std::move(found);
    return problems;
}

bool RegisterTemplateCheck(TemplateCheck check) {
    TemplateChecks().push_back(check);
    return true;
}

}  // namespace pack
