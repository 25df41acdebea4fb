#pragma once

#include "engine/render/shader.h"

namespace engine {

/// The text of one of the files that are compiled into the library, such as "vertex.glsl".
std::optional<std::string_view> BuiltInShaderFile(std::string_view fileName);

/// GLSL with its includes put in, each once, and its `#pragma keywords` lines taken out.
struct ShaderSource {
    /// A name is tried among the built-in files before it is given to `readInclude`.
    ShaderSource(std::string_view text, const Shader::IncludeReader& readInclude,
                 int firstLine = 1);

    std::string code;
    std::vector<std::string> keywords;

private:
    void Append(std::string_view text, int firstLine, const Shader::IncludeReader& readInclude);
    void Include(const std::string& path, const Shader::IncludeReader& readInclude);

    std::vector<std::string> included_;
};

}  // namespace engine
