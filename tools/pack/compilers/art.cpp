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
void PrepareGltf(Job& job) {
    modeler::PreparedGltf prepared = modeler::PrepareGltf(job.Source(), ReaderOf(job));
    for (std::string& warning : prepared.warnings) job.Warn(std::move(warning));
    job.Emit(OutputOf(job, modeler::kGlbSuffix), std::move(prepared.glb));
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
