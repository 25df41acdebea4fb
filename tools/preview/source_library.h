#pragma once

#include "engine/scene/assets.h"

namespace preview {

using namespace engine;

/// A content folder as it stands, with no pack: an address is a path, and a .glb or a .png that is
/// not there is compiled from its description.
class SourceLibrary final : public AssetLibrary {
public:
    explicit SourceLibrary(Path folder) : folder_(std::move(folder)) {}

    /// The address of what a file, named as on a command line, becomes. "#part" is kept.
    std::string AddressOf(std::string_view argument) const;

    /// Whether the address is made from a .glb or .gltf, not from a description of ours.
    bool IsFromOtherTool(std::string_view address) const;

    bool HasFile(const std::string& file) override { return SourceOf(file).has_value(); }
    /// Throws Error, naming the source file once, if it cannot be read or compiled.
    std::string ReadBytes(const std::string& file) override;

    /// Why the source of an address could not be read or compiled, naming the source file as
    /// the user gave it, not the address that the pack has it at; empty if it could.
    std::string ProblemWith(std::string_view address) const;

private:
    std::optional<Path> SourceOf(std::string_view file) const;
    std::string Compile(const Path& source);

    Path folder_;
    StringMap<std::string> compiled_;
    StringMap<std::string> problems_;  ///< By source file.
};

/// The nearest folder above a file that has a rules.json; failing that, the file's own.
Path ContentFolderOf(const Path& file);

}  // namespace preview
