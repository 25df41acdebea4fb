#pragma once

#include "engine/render/mesh.h"
#include "engine/scene/node.h"

namespace engine {

/// Each fills a unit box about the origin. The quad lies in the x-y plane and faces -z.
BOOST_DEFINE_ENUM_CLASS(PrimitiveType, Quad, Cube, Sphere)

/// A shared mesh with normals and texture coordinates. Templates name it "Quad", "Cube", "Sphere".
Ref<Mesh> PrimitiveMesh(PrimitiveType type);

/// A node, named for the type, that draws the mesh with the default material.
Ref<Node> CreatePrimitive(PrimitiveType type);

}  // namespace engine
