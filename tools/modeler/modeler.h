#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/files.h"

// Turns descriptions of models and pictures into standard files. docs/modeling.md has the
// vocabulary. Both compilers may run on several threads at once, and throw base::Error with the
// file and the place of any mistake.

namespace modeler {

inline constexpr std::string_view kModelSuffix = ".model";
inline constexpr std::string_view kPictureSuffix = ".picture";
inline constexpr std::string_view kGlbSuffix = ".glb";
inline constexpr std::string_view kGltfSuffix = ".gltf";

/// Gives a file by its path below the content folder, or throws. Every file that a result depends
/// on is read through it.
using FileReader = std::function<std::string(const base::Path&)>;

/// Gives the address under which a file of the content is loaded.
using AddressBook = std::function<std::string(const std::string& file)>;

/// The bytes of a .glb. With no address book, a shader's address is its path.
std::string CompileModel(const base::Path& file, const FileReader& read,
                         const AddressBook& addressOf = {});

/// A ready glTF model, made into what the library reads.
struct PreparedGltf {
    std::string glb;
    /// What the library will leave out: "the extension KHR_materials_clearcoat is not applied".
    std::vector<std::string> warnings;
};

/// Takes a .glb, or a .gltf with the files that it names beside it, and gives one .glb with any
/// Draco compression decoded, written anew from what was read: one JSON chunk and at most one
/// binary chunk, aligned as glTF asks. Throws for what the library would refuse, and for an
/// extension that the model requires and the library cannot read; warns of each fault it mends.
PreparedGltf PrepareGltf(const base::Path& file, const FileReader& read);

/// The files beside a .gltf that it names, which its .glb takes in: its buffers and pictures.
/// Nothing for a document that cannot be read, whose preparation will say why.
std::vector<base::Path> SideFilesOf(const base::Path& file, std::string_view text);

/// The bytes of a .png.
std::string CompilePicture(const base::Path& file, const FileReader& read);

}  // namespace modeler
