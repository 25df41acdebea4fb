#pragma once

#include <string>
#include <vector>

#include "modeler/gltf/glb_parts.h"

namespace modeler {

inline constexpr std::string_view kDracoExtension = "KHR_draco_mesh_compression";

/// Decodes every primitive that is compressed with Draco into plain accessors, in the component
/// types that they declare, and drops the extension. An accessor whose count differs from what
/// decodes takes the decoded count, with a warning. Throws base::Error, naming the mesh, for data
/// that does not decode or does not fit its accessors, and for two attributes that name one of
/// the compressed data's.
void DecodeDracoMeshes(GlbParts& parts, std::vector<std::string>& warnings);

}  // namespace modeler
