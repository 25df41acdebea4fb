/*
 * Flattens a shader's text into one string: Append copies it line by line, and Include calls
 * Append again for each new file, so nested includes land where they are named. Both share the
 * list of paths included so far, which drops repeats and gives each file its number. The
 * constructor does all of this, so an error thrown on the way leaves no object.
 */
#include "engine/render/shader_source.h"

#include <algorithm>

namespace engine {
namespace {

constexpr std::size_t kMaxIncludes = 64;

constexpr std::pair<std::string_view, std::string_view> kBuiltInFiles[] = {
#include "built_in_shaders.inc"
};

/// What follows `directive` on the line, if the line starts with it.
std::optional<std::string_view> ArgumentOf(std::string_view line, std::string_view directive) {
    line = Trim(line);
    if (!line.starts_with(directive)) return std::nullopt;
    return Trim(line.substr(directive.size()));
}

}  // namespace

std::optional<std::string_view> BuiltInShaderFile(std::string_view fileName) {
    for (const auto& [name, text] : kBuiltInFiles) {
        if (name == fileName) return text;
    }
    return std::nullopt;
}

ShaderSource::ShaderSource(std::string_view text, const Shader::IncludeReader& readInclude,
                           int firstLine) {
    Append(text, firstLine, readInclude);
}

// The compiler's messages give a line and a file number: 0, or the include's place in order.
void ShaderSource::Append(std::string_view text, int firstLine,
                          const Shader::IncludeReader& readInclude) {
    // Taken before nested includes lengthen the list: the outer text gets 0, the first include 1.
    const std::size_t file = included_.size();
    int number = firstLine;
    code += fmt::format("#line {} {}\n", number, file);
    for (const std::string& line : Split(text, '\n')) {
        ++number;
        if (const auto quoted = ArgumentOf(line, "#include")) {
            if (quoted->size() < 3 || quoted->front() != '"' || quoted->back() != '"') {
                throw Error("line {}: #include needs a name in quotes", number - 1);
            }
            Include(std::string(quoted->substr(1, quoted->size() - 2)), readInclude);
            code += fmt::format("#line {} {}", number, file);
        } else if (const auto names = ArgumentOf(line, "#pragma keywords")) {
            for (const std::string& name : Split(*names, ' ')) {
                if (!name.empty() && !std::ranges::count(keywords, name)) keywords.push_back(name);
            }
        } else {
            code += line;
        }
        // A keywords line still leaves an empty line, which keeps the numbering.
        code += '\n';
    }
}

void ShaderSource::Include(const std::string& path, const Shader::IncludeReader& readInclude) {
    if (std::ranges::count(included_, path)) return;
    if (included_.size() == kMaxIncludes) throw Error("more than {} includes", kMaxIncludes);
    // Noted before its text is read, so a file that includes itself, even through another, is
    // skipped the second time.
    included_.push_back(path);
    if (const auto builtIn = BuiltInShaderFile(path)) return Append(*builtIn, 1, readInclude);
    if (!readInclude) throw Error("there is no \"{}\" to include", path);
    Append(readInclude(path), 1, readInclude);
}

}  // namespace engine
