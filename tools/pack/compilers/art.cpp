#include "engine/gltf/gltf_check.h"
#include "modeler/modeler.h"
#include "pack/compiler.h"

namespace pack {
namespace {

modeler::FileReader ReaderOf(Job& job) {
    return [&job](const Path& file) { return job.Read(file.string()); };
}

std::string OutputOf(const Job& job, std::string_view suffix) {
    return Path(job.Source()).replace_extension(suffix);
}

void CompileModel(Job& job) {
    std::vector<std::string> needs;
    const auto addressOf = [&](const std::string& file) {
        return needs.emplace_back(job.AddressOf(file));
    };
    std::string glb = modeler::CompileModel(job.Source(), ReaderOf(job), addressOf);
    job.Emit(OutputOf(job, ".glb"), std::move(glb), needs);
}

/// A ready model: a .glb, or a .gltf with its side files, which becomes a .glb of the same name.
/// What its materials name must be in the pack, which loads it first.
void PrepareGltf(Job& job) {
    modeler::PreparedGltf prepared = modeler::PrepareGltf(job.Source(), ReaderOf(job));
    for (std::string& warning : prepared.warnings) job.Warn(std::move(warning));
    const std::string output = OutputOf(job, modeler::kGlbSuffix);
    const Path folder = Path(job.AddressOf(output)).parent_path();
    std::vector<std::string> needs;
    for (const auto& [address, place] :
         engine::ReferencesOf(engine::SplitGlb(prepared.glb).document)) {
        const bool relative = address.starts_with("./") || address.starts_with("../");
        needs.push_back(relative ? (folder / address).lexically_normal().generic_string()
                                 : address);
        job.Require(needs.back(), fmt::format("{}: {}", job.Source(), place));
    }
    job.Emit(output, std::move(prepared.glb), needs);
}

void CompilePicture(Job& job) {
    job.Emit(OutputOf(job, ".png"), modeler::CompilePicture(job.Source(), ReaderOf(job)));
}

const bool kRegistered =
    RegisterCompiler(
        {.suffix = modeler::kModelSuffix, .code = {"tools/modeler"}, .compile = CompileModel}) &&
    RegisterCompiler({.suffix = modeler::kPictureSuffix,
                      .code = {"tools/modeler"},
                      .compile = CompilePicture}) &&
    // A ready model is refused by the library's own checks.
    RegisterCompiler({.suffix = modeler::kGlbSuffix,
                      .code = {"tools/modeler", "src/engine/gltf"},
                      .compile = PrepareGltf}) &&
    RegisterCompiler({.suffix = modeler::kGltfSuffix,
                      .code = {"tools/modeler", "src/engine/gltf"},
                      .compile = PrepareGltf});

}  // namespace
}  // namespace pack
