#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "modeler/gltf/glb_parts.h"

namespace modeler {

/// "image/png" or "image/jpeg", by what the bytes hold; empty for neither.
std::string MediaTypeOf(std::string_view bytes);

/// Gives each picture in a buffer view the media type of what it holds, with a warning naming the
/// image where it gave another or none, as glTF asks of one there. Call it on a model that
/// engine::CheckGltf passed, whose pictures decode.
void MendImageTypes(GlbParts& parts, std::vector<std::string>& warnings);

}  // namespace modeler
