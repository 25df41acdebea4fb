#pragma once

#include "modeler/gltf/glb_parts.h"

namespace modeler {

inline constexpr std::string_view kDracoExtension = "KHR_draco_mesh_compression";

/// Decodes every primitive that is compressed with Draco into plain accessors, in the component
/// types that they declare, and drops the extension. Throws base::Error, naming the mesh, for
/// data that does not decode or does not fit its accessors.
void DecodeDracoMeshes(GlbParts& parts);

}  // namespace modeler
