#include "modeler/modeler.h"
#include "pack/compiler.h"

namespace pack {
namespace {

void Compile(Job& job, std::string (*compile)(const Path&, const modeler::FileReader&),
             std::string_view outputSuffix) {
    const auto read = [&](const Path& file) { return job.Read(file.string()); };
    job.Emit(Path(job.Source()).replace_extension(outputSuffix).string(),
             compile(job.Source(), read));
}

const bool kModels =
    RegisterCompiler({.suffix = modeler::kModelSuffix,
                      .code = {"tools/modeler"},
                      .compile = [](Job& job) { Compile(job, modeler::CompileModel, ".glb"); }});

const bool kPictures =
    RegisterCompiler({.suffix = modeler::kPictureSuffix,
                      .code = {"tools/modeler"},
                      .compile = [](Job& job) { Compile(job, modeler::CompilePicture, ".png"); }});

}  // namespace
}  // namespace pack
