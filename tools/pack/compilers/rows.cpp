/*
 * Compiles the .rows sources together into one catalog, as they arrive in a single gathering job,
 * and emits its tables, its asset list and its warnings.
 */
#include "pack/compiler.h"
#include "tables/catalog_compiler.h"

namespace pack {
namespace {

void CompileRows(Job& job) {
    std::vector<tables::Source> sources;
    for (const std::string& path : job.Sources()) sources.push_back({path, job.ReadJson(path)});

    // A reference that starts with "Assets/" is an address already, while "~/ui/b.png" is first
    // resolved to "ui/b.png" and then placed by the rules. Either way it is required, so the pack
    // fails if no job emits it.
    const auto locate = [&job](const std::string& source, const std::string& reference) {
        const std::string address = reference.starts_with("Assets/")
                                        ? reference
                                        : job.AddressOf(ResolvePath(source, reference));
        job.Require(address, fmt::format("{}: {}", source, reference));
        return address;
    };
    tables::Catalog catalog = tables::CompileCatalog(sources, locate);

    for (auto& [name, bytes] : catalog.files)
        job.Emit("tables/" + name + ".bytes", std::move(bytes));
    job.Emit("host/assets.json", DumpJson(catalog.assets, 1));
    for (std::string& warning : catalog.warnings) job.Warn(std::move(warning));
}

const bool kRegistered = RegisterCompiler({.suffix = ".rows",
                                           .code = {"tools/tables", "src/catalog"},
                                           .gathers = true,
                                           .compile = CompileRows});

}  // namespace
}  // namespace pack
