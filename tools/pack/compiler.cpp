/*
 * Holds the list of compilers, which they join during static initialization, and the path and JSON
 * helpers that jobs share.
 */
#include "pack/compiler.h"

#include "base/files.h"

namespace pack {
namespace {

std::vector<Compiler>& Registry() {
    // Created on first use, because a registration in another file may run before this file's own
    // globals are set up.
    static std::vector<Compiler> compilers;
    return compilers;
}

}  // namespace

Json Job::ReadJson(std::string_view path) {
    try {
        return ParseJson(Read(path));
    } catch (const JsonError& error) {
        throw Error("{}: {}", path, error.what());
    }
}

std::string ResolvePath(std::string_view from, std::string_view reference) {
    const Path joined = reference.starts_with("~/") ? Path(reference.substr(2))
                                                    : Path(from).parent_path() / reference;
    // From "props/a.rows", "../ui/b.png" becomes "ui/b.png", while "../../b.png" becomes
    // "../b.png" and is refused below.
    const Path path = joined.lexically_normal();
    if (path.empty() || path.is_absolute() || *path.begin() == "..") {
        throw Error("\"{}\" leads out of the content", reference);
    }
    return path.string();
}

bool RegisterCompiler(Compiler compiler) {
    Registry().push_back(std::move(compiler));
    return true;
}

std::span<const Compiler> RegisteredCompilers() {
    return Registry();
}

}  // namespace pack
