#pragma once

#include <optional>

#include "base/namespaces.h"

namespace engine {

/// The kinds of vertex value, as a mesh's raw streams hold them.
BOOST_DEFINE_ENUM_CLASS(VertexAttribute, Position, Normal, Tangent, Color, TexCoord0, TexCoord1,
                        BlendWeight, BlendIndices)

/// How one component of a vertex value is stored, in the order in which devices list them.
BOOST_DEFINE_ENUM_CLASS(VertexAttributeFormat, Float32, Float16, UNorm8, SNorm8, UNorm16, SNorm16,
                        UInt8, SInt8, UInt16, SInt16, UInt32, SInt32)

/// Where a vertex value lies in a mesh's raw streams.
struct VertexAttributeDescriptor {
    VertexAttribute attribute = VertexAttribute::Position;
    VertexAttributeFormat format = VertexAttributeFormat::Float32;
    int dimension = 3;  ///< Components: 1 to 4.
    int stream = 0;
    int offset = 0;  ///< Bytes from the start of a vertex within its stream.
};

/// The raw streams of a mesh: 0 holds positions, normals and tangents; 1 colours and texture
/// coordinates; 2 bone weights and indices. Each stream interleaves what the mesh has of them.
inline constexpr int kVertexStreamCount = 3;

}  // namespace engine
