#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/files.h"

// Turns descriptions of models and pictures into standard files. docs/modeling.md has the
// vocabulary. Both compilers may run on several threads at once, and throw base::Error with the
// file and the place of any mistake.

namespace modeler {

inline constexpr std::string_view kModelSuffix = ".model";
inline constexpr std::string_view kPictureSuffix = ".picture";

/// Gives a file by its path below the content folder, or throws. Every file that a result depends
/// on is read through it.
using FileReader = std::function<std::string(const base::Path&)>;

/// Gives the address under which a file of the content is loaded.
using AddressBook = std::function<std::string(const std::string& file)>;

/// The bytes of a .glb. With no address book, a shader's address is its path.
std::string CompileModel(const base::Path& file, const FileReader& read,
                         const AddressBook& addressOf = {});

/// The bytes of a .png.
std::string CompilePicture(const base::Path& file, const FileReader& read);

}  // namespace modeler
