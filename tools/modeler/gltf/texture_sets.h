#pragma once

#include <string>
#include <vector>

#include "base/json.h"

namespace modeler {

/// Warns of a material's texture that reads coordinates which a mesh that wears it lacks, as the
/// library then has it read the first set, and of what of a texture the library leaves out. Where
/// no mesh has the coordinates, the document is mended as the library draws it: the texture reads
/// TEXCOORD_0, or is left out if there is none. A texture on a set past TEXCOORD_1, which the
/// library does not read, reads TEXCOORD_0, with a warning. Tells whether it changed the document.
bool ReviewTextureSets(base::Json& document, std::vector<std::string>& warnings);

}  // namespace modeler
