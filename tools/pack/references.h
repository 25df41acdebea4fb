#pragma once

#include <vector>

#include "pack/build_cache.h"
#include "pack/rules.h"

namespace pack {

/// Finds the texts of a document that name assets, and lists them. Those written as paths of the
/// content ("./a.png", "../a.glb#Seat", "~/ui/a.png") are rewritten as addresses.
///
/// `path` is where the document lies. Throws Error, naming the place, for a path that leads out.
std::vector<Reference> ResolveReferences(Json& document, std::string_view path, const Rules& rules);

}  // namespace pack
