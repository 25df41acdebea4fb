/*
 * Lets assets be loaded by their pack addresses straight from the content folder, compiling each
 * source when it is first read. AddressOf leads from a file to its address and SourceOf leads
 * back, both by the same table of suffixes. ReadBytes keeps compiled bytes for later reads and
 * notes failures by source, where ProblemWith finds them.
 */
#include "preview/source_library.h"

#include "modeler/modeler.h"

namespace preview {
namespace {

// Source suffix, then the suffix of its output. Two sources share .glb, and SourceOf tries them in
// this order, so a model description comes before a .gltf of the same name.
constexpr std::pair<std::string_view, std::string_view> kOutputs[] = {
    {modeler::kModelSuffix, ".glb"},
    {modeler::kPictureSuffix, ".png"},
    {modeler::kGltfSuffix, ".glb"}};

}  // namespace

std::string SourceLibrary::AddressOf(std::string_view argument) const {
    // Without a "#" this is the full length, so the part is empty. "chair.model#Seat" splits into
    // "chair.model" and "#Seat", and becomes "chair.glb#Seat".
    const std::size_t mark = std::min(argument.find('#'), argument.size());
    // Made absolute first: a file that is not there has no canonical form to be relative by.
    Path file = std::filesystem::relative(absolute(Path(argument.substr(0, mark))), folder_);
    for (const auto& [source, output] : kOutputs) {
        if (file.extension() == source) file.replace_extension(output);
    }
    return file.string().append(argument.substr(mark));
}

bool SourceLibrary::IsFromOtherTool(std::string_view address) const {
    // The address cannot tell, since a .glb may come from any of three suffixes; the file on the
    // disk decides.
    const std::optional<Path> source = SourceOf(address.substr(0, address.find('#')));
    return source && (source->extension() == modeler::kGlbSuffix ||
                      source->extension() == modeler::kGltfSuffix);
}

std::optional<Path> SourceLibrary::SourceOf(std::string_view address) const {
    const Path file = address.substr(address.starts_with("~/") ? 2 : 0);
    // A file that exists under the address itself wins over one it could be made from.
    // "~/ui/a.png" is looked for as ui/a.png and then as the picture description beside it.
    if (is_regular_file(folder_ / file)) return file;
    for (const auto& [source, output] : kOutputs) {
        if (file.extension() != output) continue;
        if (Path described = Path(file).replace_extension(source);
            is_regular_file(folder_ / described)) {
            return described;
        }
    }
    return std::nullopt;
}

std::string SourceLibrary::ReadBytes(const std::string& file) {
    // With no source found, the name is tried as it stands, so that the error can name it.
    const Path source = SourceOf(file).value_or(file);
    try {
        return Compile(source);
    } catch (const Error& error) {
        // The compilers name the file in some of their errors and not in others.
        const std::string name = source.string() + ": ";
        std::string problem = error.what();
        if (!problem.starts_with(name)) problem.insert(0, name);
        problems_[source.string()] = problem;
        throw Error("{}", problem);
    }
}

std::string SourceLibrary::ProblemWith(std::string_view address) const {
    const std::optional<Path> source = SourceOf(address.substr(0, address.find('#')));
    // Both an address without a source and a source with no noted failure give an empty text.
    const auto found = source ? problems_.find(source->string()) : problems_.end();
    return found == problems_.end() ? std::string() : found->second;
}

std::string SourceLibrary::Compile(const Path& source) {
    // Paths are taken from the content folder. The compilers get this function too, for the files
    // that a source refers to.
    const auto read = [&](const Path& path) { return ReadFile(folder_ / path); };
    // The entry is made before compiling. If that throws, it stays empty, and empty counts as not
    // compiled, so the next read tries again.
    std::string& bytes = compiled_[source];
    if (!bytes.empty()) return bytes;
    const Path suffix = source.extension();
    if (suffix == modeler::kGlbSuffix || suffix == modeler::kGltfSuffix) {
        // As the packer makes it: Draco decoded, side files taken in, broken data refused.
        modeler::PreparedGltf prepared = modeler::PrepareGltf(source, read);
        for (const std::string& warning : prepared.warnings) {
            fmt::print(stderr, "warning: {}: {}\n", source.string(), warning);
        }
        bytes = std::move(prepared.glb);
    } else {
        // Other suffixes, such as .png, are passed on as they are.
        bytes = suffix == modeler::kModelSuffix     ? modeler::CompileModel(source, read)
                : suffix == modeler::kPictureSuffix ? modeler::CompilePicture(source, read)
                                                    : read(source);
    }
    return bytes;
}

Path ContentFolderOf(const Path& file) {
    const Path own = std::filesystem::weakly_canonical(absolute(file)).parent_path();
    // The nearest rules.json wins: content/props/chair.model gives content if the file lies there
    // and not in props. The walk stops short of the root of the file system, and the file's own
    // folder serves if none is found.
    for (Path folder = own; folder.has_relative_path(); folder = folder.parent_path()) {
        if (exists(folder / "rules.json")) return folder;
    }
    return own;
}

}  // namespace preview
