#pragma once

#include "modeler/gltf/glb_parts.h"

namespace modeler {

/// Gives each primitive of triangles whose material has a normal map, and that has normals and
/// the map's coordinates but no tangents, the tangents that glTF asks a viewer to make, so that
/// every viewer bends its light the same way and as the map was baked. Where mirrored halves of a
/// map meet, the primitive's vertices are doubled, with all they carry. Tells whether it added
/// any. Call it on a model that engine::CheckGltf passed.
bool AddTangents(GlbParts& parts);

}  // namespace modeler
