#pragma once

#include "modeler/gltf/glb_parts.h"

namespace modeler {

/// Gives each primitive of triangles whose material has a normal map, and that has normals and
/// the map's coordinates but no tangents, tangents along those coordinates, so that every viewer
/// bends its light the same way. Tells whether it added any. Call it on a model that CheckGltf
/// passed.
bool AddTangents(GlbParts& parts);

}  // namespace modeler
